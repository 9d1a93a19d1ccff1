// Deep copies of node trees: names, remapped references, and the two kinds of event handlers.
#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

namespace pb::test {
namespace {

// The target of the event: its count tells whether the template's lamp or the copy's was lit.
class Lamp : public Component {
    PB_COMPONENT(Lamp)
  public:
    int lit = 0;
    void Light() { ++lit; }
};

class Switch : public Component {
    PB_COMPONENT(Switch)
  public:
    Handle<Lamp> lamp;        // inside the copied tree
    Handle<SceneNode> world;  // outside it
    // Holds one node from inside the tree and one from outside, so a copy has to decide for each
    // element of the list and not for the list as a whole.
    std::vector<Handle<SceneNode>> parts;
    Event<> pressed;
    int awakes = 0;

  protected:
    void Awake() override { ++awakes; }
};

class Copies : public EngineTest {
  protected:
    // A template: Button (Switch) with a child Bulb (Lamp); the switch's event lights the bulb.
    void SetUp() override {
        EngineTest::SetUp();
        outside = SceneNode::Create("World");
        // A detached node is owned by the fixture and not by the scene, which is why Find does not
        // see it and its components do not awake.
        tmpl = SceneNode::CreateDetached("Button");
        auto* bulbNode = SceneNode::Create("Bulb", tmpl.get());
        bulb = bulbNode->AddComponent<Lamp>();
        sw = tmpl->AddComponent<Switch>();
        sw->lamp = bulb;
        sw->world = outside;
        sw->parts = {bulbNode, outside};
        // The binding names a target and a method instead of hiding them in a lambda, so copying
        // can point it at the copy's own Lamp.
        sw->pressed.AddBinding(bulb, &Lamp::Light);
    }

    SceneNode* outside = nullptr;
    std::unique_ptr<SceneNode> tmpl;
    // Both point into the tree that tmpl owns and are valid only as long as it is.
    Lamp* bulb = nullptr;
    Switch* sw = nullptr;
};

TEST_F(Copies, TemplateIsDormantUntilCopied) {
    EXPECT_EQ(sw->awakes, 0);
    EXPECT_FALSE(tmpl->activeInHierarchy());
    EXPECT_EQ(SceneNode::Find("Button"), nullptr);
}

TEST_F(Copies, CopyRemapsInsideReferencesAndKeepsOutsideOnes) {
    auto* parent = SceneNode::Create("Canvas");
    SceneNode* copy = Instantiate(*tmpl, {5, 6, 0}, 0, parent);
    EXPECT_EQ(copy->name(), "Button(Clone)");
    EXPECT_EQ(copy->GetChild(0)->name(), "Bulb");
    EXPECT_EQ(copy->parent(), parent);
    EXPECT_FLOAT_EQ(copy->transform().position().x, 5);
    auto* s = copy->GetComponent<Switch>();
    auto* l = copy->GetChild(0)->GetComponent<Lamp>();
    ASSERT_TRUE(s && l);
    EXPECT_EQ(s->awakes, 1);
    EXPECT_EQ(s->lamp.Get(), l);
    EXPECT_EQ(s->world.Get(), outside);
    ASSERT_EQ(s->parts.size(), 2u);
    EXPECT_EQ(s->parts[0].Get(), copy->GetChild(0));
    EXPECT_EQ(s->parts[1].Get(), outside);

    s->pressed.Invoke();
    EXPECT_EQ(l->lit, 1) << "the builder binding follows the copy";
    EXPECT_EQ(bulb->lit, 0);
}

TEST_F(Copies, RunTimeListenersAreNotCopiedAndRemoveAllKeepsBindings) {
    int heard = 0;
    // Added to the template before the copy is made; otherwise its absence from the copy would
    // prove nothing.
    sw->pressed.AddListener([&] { ++heard; });
    SceneNode* copy = Instantiate(*tmpl);
    auto* s = copy->GetComponent<Switch>();
    auto* l = copy->GetChild(0)->GetComponent<Lamp>();
    s->pressed.Invoke();
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(l->lit, 1);

    sw->pressed.Invoke();
    EXPECT_EQ(heard, 1);
    sw->pressed.RemoveAllListeners();
    sw->pressed.Invoke();
    EXPECT_EQ(heard, 1);
    // Two of the three Invoke calls were on the template's event, one before and one after the
    // removal. The copy's call lit its own lamp.
    EXPECT_EQ(bulb->lit, 2) << "builder bindings survive RemoveAllListeners";
}

TEST_F(Copies, CopyOfALiveNodeIsTheSameOperation) {
    SceneNode* first = Instantiate(*tmpl);
    // The references in the first copy already point at its own Bulb, so they have to be remapped
    // again and not traced back to the template.
    SceneNode* second = Instantiate(*first);
    EXPECT_EQ(second->name(), "Button(Clone)(Clone)");
    auto* s = second->GetComponent<Switch>();
    EXPECT_EQ(s->lamp.Get(), second->GetChild(0)->GetComponent<Lamp>());
    // Destruction waits for the end of the frame, hence the Step. Had the second copy kept the
    // first one's lamp, its handle would now be empty.
    Destroy(first);
    runner.Step();
    EXPECT_TRUE(s->lamp);
}

TEST(Events, HandlersMayUnsubscribeThemselvesAndOthersWhileRaised) {
    Event<int> e;
    std::vector<int> seen;
    // The lambda reads both tokens by reference when the event is raised, so the 0 here is
    // replaced by the real token before the first Invoke.
    ListenerToken second = 0;
    ListenerToken first = e.AddListener([&](int v) {
        seen.push_back(v);
        e.RemoveListener(first);
        e.RemoveListener(second);
        e.AddListener([&](int w) { seen.push_back(w * 100); });
    });
    second = e.AddListener([&](int v) { seen.push_back(-v); });
    e.Invoke(1);
    e.Invoke(2);
    // In the first raise the second handler is removed before its turn, so no -1 appears, and the
    // handler just added waits for the next raise, so no 100 does. The second raise reaches only
    // the new one: 2 * 100.
    EXPECT_EQ(seen, (std::vector<int>{1, 200}));
}

}  // namespace
}  // namespace pb::test
