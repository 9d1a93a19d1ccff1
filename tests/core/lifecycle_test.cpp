// Lifecycle order, activation, destruction and handles, driven frame by frame.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/EngineFixture.h"

namespace pb::test {
namespace {

using ::testing::ElementsAre;

// One log shared by all probes, so a test can compare the order of calls across components and not
// just within one.
std::vector<std::string> g_calls;

// Logs each lifecycle call as "id.Call".
class Probe : public Component {
    PB_COMPONENT(Probe)
  public:
    explicit Probe(std::string i = "p") : id(std::move(i)) {}
    std::string id;
    // Runs after the Update entry is logged, so whatever it creates or destroys shows up in the
    // log behind that entry.
    std::function<void(Probe*)> onUpdate;

  protected:
    void Awake() override { g_calls.push_back(id + ".Awake"); }
    void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
    void Start() override { g_calls.push_back(id + ".Start"); }
    void Update() override {
        g_calls.push_back(id + ".Update");
        if (onUpdate) onUpdate(this);
    }
    void LateUpdate() override { g_calls.push_back(id + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(id + ".OnDestroy"); }
    void OnApplicationFocus(bool on) override { g_calls.push_back(id + ".Focus " + (on ? "True" : "False")); }
    void OnApplicationPause(bool on) override { g_calls.push_back(id + ".Pause " + (on ? "True" : "False")); }
};

class Lifecycle : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The log is global and outlives a test, so each test has to start by emptying it.
        g_calls.clear();
    }
    // The node is active, so Awake and OnEnable are logged before this returns. Tests that look
    // only at later calls run a frame and clear the log first.
    Probe* Make(const std::string& id, SceneNode* parent = nullptr) {
        return SceneNode::Create(id, parent)->AddComponent<Probe>(id);
    }
};

TEST_F(Lifecycle, AwakeAndEnableAtOnceStartBeforeFirstUpdate) {
    auto* n = SceneNode::Create("n");
    auto* p = n->AddComponent<Probe>();
    EXPECT_THAT(g_calls, ElementsAre("p.Awake", "p.OnEnable"));
    runner.Step(2);
    EXPECT_THAT(g_calls, ElementsAre("p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.LateUpdate",
                                     "p.Update", "p.LateUpdate"));
    g_calls.clear();
    Destroy(n);
    EXPECT_TRUE(g_calls.empty()) << "destruction waits for the end of the frame";
    // The node still exists until the frame ends, so a handle can be taken even after Destroy.
    // After the Step, p dangles and only the handle may be asked.
    Handle<Probe> h(p);
    runner.Step();
    EXPECT_THAT(g_calls, ElementsAre("p.Update", "p.LateUpdate", "p.OnDisable", "p.OnDestroy"));
    EXPECT_FALSE(h);
}

TEST_F(Lifecycle, CreatedDuringUpdateStartsNextFrame) {
    Probe* a = Make("a");
    a->onUpdate = [this](Probe* self) {
        if (Time::frameCount() == 1) Make("b");
        self->onUpdate = nullptr;
    };
    runner.Step();
    // b awakes in the middle of a's Update, but gets neither Start nor LateUpdate in this frame,
    // although the LateUpdate pass is still to come.
    EXPECT_THAT(g_calls, ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.Update", "b.Awake", "b.OnEnable",
                                     "a.LateUpdate"));
    g_calls.clear();
    runner.Step();
    // The pending Start runs ahead of every Update of the frame, even that of a, which is older.
    EXPECT_THAT(g_calls, ElementsAre("b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"));
}

TEST_F(Lifecycle, DestroyedDuringUpdateIsGoneAtFrameEndAndSkipsNothingElse) {
    Probe* a = Make("a");
    Probe* b = Make("b");
    Probe* c = Make("c");
    runner.Step();
    g_calls.clear();
    Handle<Probe> hb(b);
    // Destroy only marks the node: b still gets its own Update and LateUpdate in this frame, and
    // goes after them.
    a->onUpdate = [b](Probe*) { Destroy(b->node()); };
    runner.Step();
    EXPECT_THAT(g_calls, ElementsAre("a.Update", "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate",
                                     "c.LateUpdate", "b.OnDisable", "b.OnDestroy"));
    EXPECT_FALSE(hb);
    g_calls.clear();
    // DestroyImmediate takes c out on the spot, while the Update pass is under way, so c.Update
    // and c.LateUpdate are missing from the log. The pointer c is dead after this one frame, so
    // the hook must not run in a second one.
    a->onUpdate = [c](Probe*) { DestroyImmediate(c->node()); };
    runner.Step();
    EXPECT_THAT(g_calls, ElementsAre("a.Update", "c.OnDisable", "c.OnDestroy", "a.LateUpdate"));
}

TEST_F(Lifecycle, DeactivationDisablesChildrenAndReactivationDoesNotAwakeAgain) {
    Probe* parent = Make("parent");
    Probe* child = Make("child", parent->node());
    runner.Step();
    g_calls.clear();
    parent->node()->SetActive(false);
    EXPECT_FALSE(child->node()->activeInHierarchy());
    // The child keeps its own flag and is inactive only through its parent, which is why it comes
    // back when the parent does.
    EXPECT_TRUE(child->node()->activeSelf());
    EXPECT_EQ(SceneNode::Find("child"), nullptr);
    // A frame with both inactive: it adds nothing to the log checked below.
    runner.Step();
    parent->node()->SetActive(true);
    runner.Step();
    EXPECT_THAT(g_calls,
                ElementsAre("parent.OnDisable", "child.OnDisable", "parent.OnEnable", "child.OnEnable",
                            "parent.Update", "child.Update", "parent.LateUpdate", "child.LateUpdate"));
}

TEST_F(Lifecycle, InactiveNodeAwakesWhenFirstActivatedAndDisabledComponentStartsWhenEnabled) {
    auto* n = SceneNode::Create("n");
    // The node is switched off before the component is added, so Awake is held back until the node
    // is first active.
    n->SetActive(false);
    auto* p = n->AddComponent<Probe>();
    EXPECT_TRUE(g_calls.empty());
    n->SetActive(true);
    // Disabled before any frame has run: Awake and OnEnable are already done, but Start stays
    // pending and comes in the first frame after the component is enabled again.
    p->SetEnabled(false);
    runner.Step();
    EXPECT_THAT(g_calls, ElementsAre("p.Awake", "p.OnEnable", "p.OnDisable"));
    g_calls.clear();
    p->SetEnabled(true);
    runner.Step();
    EXPECT_THAT(g_calls, ElementsAre("p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"));
}

TEST_F(Lifecycle, FocusAndPauseChangesReachEnabledComponentsBeforeTheNextFrameInput) {
    Probe* a = Make("a");
    // One probe is off by its own switch and one through its node; neither may appear in the calls
    // expected below.
    Make("off")->SetEnabled(false);
    Make("hidden")->node()->SetActive(false);
    runner.Step();
    g_calls.clear();

    engine.SetApplicationFocus(false);
    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(true);  // no change: dropped
    EXPECT_TRUE(g_calls.empty()) << "delivered in the next frame";
    bool inputSawPause = false;
    // Runs in the Input phase and looks whether the pause is already in the log, which proves that
    // notices go out before input is handled.
    auto input = engine.AddPhaseHandler(Phase::Input, [&] {
        inputSawPause = std::find(g_calls.begin(), g_calls.end(), "a.Pause True") != g_calls.end();
    });
    Probe* late = nullptr;
    a->onUpdate = [&](Probe*) {
        // late is made after this frame's notices have gone out, so it awakes without hearing of
        // the focus and pause changes. The check keeps later frames from making another.
        if (!late) late = Make("late");
    };
    runner.Step();
    EXPECT_THAT(g_calls, ElementsAre("a.Focus False", "a.Pause True", "a.Update", "late.Awake",
                                     "late.OnEnable", "a.LateUpdate"));
    EXPECT_TRUE(inputSawPause);
    EXPECT_TRUE(engine.applicationPaused());
    EXPECT_FALSE(engine.applicationFocused());
    // The handler writes to a local variable by reference, so it is taken off once its frame has
    // been checked.
    engine.RemovePhaseHandler(Phase::Input, input);
    a->onUpdate = nullptr;

    g_calls.clear();
    engine.SetApplicationPaused(false);
    engine.SetApplicationFocus(true);
    engine.SetApplicationFocus(false);  // a blink is delivered whole, in order
    runner.Step();
    // Changes go out one after the other, each to all components before the next one. late hears
    // them even though its Start is still to come.
    EXPECT_THAT(g_calls, ElementsAre("a.Pause False", "late.Pause False", "a.Focus True", "late.Focus True",
                                     "a.Focus False", "late.Focus False", "late.Start", "a.Update",
                                     "late.Update", "a.LateUpdate", "late.LateUpdate"));

    g_calls.clear();
    // Focus was last set to false, so this is a real change and not one dropped as a repeat. It is
    // still waiting when Quit comes, and is never delivered.
    engine.SetApplicationFocus(true);
    engine.Quit();
    runner.Step();
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "a.Focus True"), 0)
        << "a quitting app hears no more";
}

TEST_F(Lifecycle, DestroyingANodeTakesItsChildrenAndDelayedDestroyWaitsGameTime) {
    Probe* root = Make("root");
    Probe* kid = Make("kid", root->node());
    Handle<SceneNode> hr(root->node()), hk(kid->node());
    Destroy(root->node(), 0.5f);
    // 0.45 s is short of the half second, and the next 0.1 s brings it to 0.55. From then on root
    // and kid dangle, so the checks use handles and the log.
    runner.RunFor(0.45);
    EXPECT_TRUE(hr && hk);
    runner.RunFor(0.1);
    EXPECT_FALSE(hr);
    EXPECT_FALSE(hk);
    // The child goes along with its parent and is told so once, not once for each of them.
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "kid.OnDestroy"), 1);
}

TEST_F(Lifecycle, FindsByNameTagAndTypeAndSiblingOrder) {
    auto* canvas = SceneNode::Create("Main Canvas");
    canvas->SetTag("MainCanvas");
    auto* a = SceneNode::Create("a", canvas);
    auto* b = SceneNode::Create("b", canvas);
    auto* c = SceneNode::Create("c", canvas);
    c->AddComponent<Probe>();
    c->SetActive(false);
    EXPECT_EQ(SceneNode::Find("Main Canvas"), canvas);
    EXPECT_EQ(SceneNode::FindWithTag("MainCanvas"), canvas);
    // Searches skip inactive nodes unless the flag asks for them; the only Probe sits on the
    // inactive c.
    EXPECT_EQ(SceneNode::FindObjectOfType<Probe>(), nullptr);
    EXPECT_NE(SceneNode::FindObjectOfType<Probe>(true), nullptr);
    EXPECT_EQ(canvas->GetComponentInChildren<Probe>(), nullptr);
    EXPECT_NE(canvas->GetComponentInChildren<Probe>(true), nullptr);
    EXPECT_EQ(canvas->FindChild("b"), b);
    // The order goes from a, b, c to c, a, b, then c, b, a once a is last, and b, c, a once b is
    // at index 0.
    c->SetAsFirstSibling();
    EXPECT_EQ(canvas->GetChild(0), c);
    a->SetAsLastSibling();
    EXPECT_EQ(canvas->GetChild(2), a);
    b->SetSiblingIndex(0);
    EXPECT_THAT(canvas->children(), ElementsAre(b, c, a));
    EXPECT_EQ(b->GetSiblingIndex(), 0);
}

TEST_F(Lifecycle, TransformsComposeAndReparentKeepsWorldPositionWhenAsked) {
    auto* parent = SceneNode::Create("parent");
    parent->transform().SetLocalPosition({10, 0});
    parent->transform().SetLocalRotation(90);
    parent->transform().SetLocalScale({2, 2, 1});
    auto* child = SceneNode::Create("child", parent);
    child->transform().SetLocalPosition({1, 0});
    // Scale first, then rotation, then translation: (1, 0) becomes (2, 0), turned by 90 degrees
    // (0, 2), and moved by the parent (10, 2).
    Vec3 w = child->transform().position();
    EXPECT_NEAR(w.x, 10, 1e-4);
    EXPECT_NEAR(w.y, 2, 1e-4);
    EXPECT_NEAR(child->transform().rotation(), 90, 1e-4);

    auto* other = SceneNode::Create("other");
    // With true the world placement stays and the local values are worked out anew: under an
    // untouched parent the local position becomes (10, 2) and the scale 2.
    child->SetParent(other, true);
    EXPECT_NEAR(child->transform().position().x, 10, 1e-4);
    EXPECT_NEAR(child->transform().position().y, 2, 1e-4);
    EXPECT_NEAR(child->transform().lossyScale().x, 2, 1e-4);
    // With false the local values stay as they are, so local x is still 10 while the child moves
    // in the world, to (6, 20).
    child->SetParent(parent, false);
    EXPECT_NEAR(child->transform().localPosition().x, 10, 1e-4);
    // There and back through scale, rotation and translation: (3, 4) goes to (2, 6) in the world
    // and has to return as (3, 4).
    Vec3 back = parent->transform().InverseTransformPoint(parent->transform().TransformPoint({3, 4}));
    EXPECT_NEAR(back.x, 3, 1e-4);
    EXPECT_NEAR(back.y, 4, 1e-4);
}

}  // namespace
}  // namespace pb::test
