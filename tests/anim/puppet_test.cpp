// The Puppet component: when it updates within a frame, what it draws, and how it copies.
#include <gmock/gmock.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/anim/AnimFixture.h"
#include "tests/anim/SoftRaster.h"

namespace pb::test {
namespace {

using PuppetTest = AnimTest;

// Logs its own callbacks into a vector that the test owns. Both methods dereference out without a
// null check, so it must be set before the first frame runs, and the vector must outlive the
// stepping.
struct FrameRecorder : Component {
    PB_COMPONENT(FrameRecorder)
  public:
    std::vector<std::string>* out = nullptr;
    void Update() override { out->push_back("update"); }
    void LateUpdate() override { out->push_back("late"); }
};

TEST_F(PuppetTest, UpdatesAfterLateUpdateAndRaisesEventsThereOnTheMainThread) {
    std::vector<std::string> order;
    Puppet* p = MakePuppet();
    p->node()->AddComponent<FrameRecorder>()->out = &order;
    auto e = p->animationState()->SetAnimation(0, "spin", true);
    // Only one loop end falls inside the two frames stepped below: the first frame crosses it, and
    // the next is almost a whole second away.
    e->SetTrackTime(1 - 0.5f / 60);  // the loop ends during the next frame
    e->complete.AddListener([&](TrackEntry&) { order.push_back("complete"); });
    runner.Step(2);
    // "complete" sits after the first "late" and before the second "update", which places the
    // puppet's own update behind every LateUpdate of the same frame. The listener appends to a
    // plain vector without a lock, so it relies on being called on this thread.
    EXPECT_THAT(order, ::testing::ElementsAre("update", "late", "complete", "update", "late"));
}

TEST_F(PuppetTest, StartingAnimationPlaysFromTheFirstUpdate) {
    Puppet* p = MakePuppet();
    // The name is set after the puppet already exists, so it must be read no earlier than the
    // first frame.
    p->startingAnimation = "pose90";
    runner.Step();
    EXPECT_FLOAT_EQ(ArmRotation(p), 90);
    ASSERT_NE(p->animationState()->GetCurrent(0), nullptr);
    EXPECT_TRUE(p->animationState()->GetCurrent(0)->loop());

    Puppet* q = MakePuppet("Typo");
    // An unknown name is not fatal: the puppet logs it together with its node's name, so the
    // faulty object can be found in a scene.
    q->startingAnimation = "pose91";
    runner.Step();
    EXPECT_TRUE(log.Contains("Puppet 'Typo': starting animation 'pose91' not found"));
}

TEST_F(PuppetTest, DrawsOneWorldMeshWithItsSortingAndColours) {
    Puppet* p = MakePuppet();
    p->meshRenderer().sortingLayer = 2;
    p->meshRenderer().sortingOrder = 7;
    p->color = Color(1, 1, 1, 0.5f);
    std::vector<DrawItem> items = RenderFrame();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].space, DrawSpace::World);
    EXPECT_EQ(items[0].sortingLayer, 2);
    EXPECT_EQ(items[0].sortingOrder, 7);
    // std::get throws if the item holds any other shape, so this line also checks the kind of
    // shape.
    const auto& mesh = std::get<DrawMesh>(items[0].shape);
    EXPECT_EQ(mesh.indices.size() % 3, 0u);
    // The arm's fill is (255, 128, 0). Multiplied by the tint (1, 1, 1, 0.5) it keeps its colour
    // channels and takes alpha 0.5. The first vertex must belong to the solid part, not to the
    // faded edge.
    EXPECT_EQ(mesh.vertices.front().color, Color(1, 128 / 255.0f, 0, 0.5f)) << "fill times the tint";
    // The start values are the opposite ends of the range, so the first vertex already replaces
    // them where it differs.
    float maxAlpha = 0, minAlpha = 1;
    for (const Vertex& v : mesh.vertices)
        maxAlpha = std::max(maxAlpha, v.color.a), minAlpha = std::min(minAlpha, v.color.a);
    EXPECT_FLOAT_EQ(maxAlpha, 0.5f);
    EXPECT_FLOAT_EQ(minAlpha, 0) << "the soft edge fades out";
}

TEST_F(PuppetTest, BoundsFollowThePoseAndTheNode) {
    struct Case {
        const char* animation;  // null: setup pose
        Vec3 position;
        float rotation, scale;
        Rect expected;
    };
    // In the setup pose the arm is a box 1 wide and 0.2 high, centred on (0, 1), hence x -0.5 and
    // y 0.9. Scale 2 doubles all four numbers. "pose90" turns the arm about its own centre, so
    // only the sides swap: (-0.1, 0.5, 0.2, 1). Turning the node by 90 instead swings the centre
    // to (-1, 0), giving (-1.1, -0.5, 0.2, 1).
    const Case cases[] = {
        {nullptr, {0, 0, 0}, 0, 1, {-0.5f, 0.9f, 1, 0.2f}},
        {nullptr, {2, -1, 0}, 0, 1, {1.5f, -0.1f, 1, 0.2f}},
        {nullptr, {0, 0, 0}, 0, 2, {-1, 1.8f, 2, 0.4f}},
        {"pose90", {0, 0, 0}, 0, 1, {-0.1f, 0.5f, 0.2f, 1}},
        {nullptr, {0, 0, 0}, 90, 1, {-1.1f, -0.5f, 0.2f, 1}},
        {"lift", {0, 0, 0}, 0, 1, {-0.5f, 1.9f, 1, 0.2f}},  // halfway: one unit up
    };
    for (const Case& c : cases) {
        Puppet* p = MakePuppet();
        p->transform().SetPosition(c.position);
        p->transform().SetRotation(c.rotation);
        p->transform().SetLocalScale({c.scale, c.scale, 1});
        if (c.animation) p->animationState()->SetAnimation(0, c.animation, true)->SetTrackTime(1);
        // A tick of zero length applies the animation at the track time just set without moving
        // past it.
        p->Tick(0);
        Rect b;
        // The assertion ends the test on failure, so the rectangle is never compared unless it was
        // filled in.
        ASSERT_TRUE(p->GetBounds(b));
        EXPECT_NEAR(b.x, c.expected.x, 1e-4) << (c.animation ? c.animation : "setup") << " r" << c.rotation;
        EXPECT_NEAR(b.y, c.expected.y, 1e-4) << (c.animation ? c.animation : "setup") << " r" << c.rotation;
        EXPECT_NEAR(b.width, c.expected.width, 1e-4);
        EXPECT_NEAR(b.height, c.expected.height, 1e-4);
        DestroyImmediate(p->node());
    }
}

TEST_F(PuppetTest, HigherSortingOrderDrawsOnTop) {
    Puppet* red = MakePuppet("Red");
    red->color = Color(1, 0, 0);
    // Red is created first but gets the higher order, so drawing in creation order would put green
    // on top and fail the test.
    red->meshRenderer().sortingOrder = 3;
    Puppet* green = MakePuppet("Green");
    green->color = Color(0, 1, 0);
    green->meshRenderer().sortingOrder = 1;
    // Red covers x from -0.5 to 0.5 and green from -0.2 to 0.8. The sample at 0.1 therefore lies
    // in the overlap, and the one at 0.7 on green alone.
    green->transform().SetPosition({0.3f, 0, 0});
    std::vector<DrawItem> items = RenderFrame();
    DrawList list;
    for (DrawItem& i : items) list.Add(std::move(i));
    SoftRaster raster(192, 108, Color::White(), 1);
    raster.Draw(list.Sorted());
    EXPECT_EQ(raster.AtWorld({0.1f, 1.0f}), Color(1, 0, 0)) << "overlap shows the higher order";
    Color g = raster.AtWorld({0.7f, 1.0f});
    // The tint multiplies the fill, so pure green leaves only the fill's own green channel, 128 of
    // 255.
    EXPECT_NEAR(g.g, 128 / 255.0f, 1e-3);
    // This point lies below the arm, whose lower edge is at y 0.9, so the background shows.
    EXPECT_EQ(raster.AtWorld({0, 0.5f}), Color::White());
}

TEST_F(PuppetTest, NothingIsDrawnWhenHiddenOrOff) {
    struct Case {
        const char* what;
        std::function<void(Puppet*)> hide;
    };
    const Case cases[] = {
        {"transparent slot",
         [](Puppet* p) { p->animationState()->SetAnimation(0, "fade", false)->SetTrackTime(1); }},
        {"tint alpha 0", [](Puppet* p) { p->color.a = 0; }},
        {"renderer off", [](Puppet* p) { p->meshRenderer().enabled = false; }},
        {"component off", [](Puppet* p) { p->SetEnabled(false); }},
        {"node inactive", [](Puppet* p) { p->node()->SetActive(false); }},
        {"no skeleton", [](Puppet* p) { p->SetSkeletonData(nullptr); }},
    };
    for (const Case& c : cases) {
        Puppet* p = MakePuppet();
        c.hide(p);
        // The list itself must be empty: an item that is present but fully transparent would fail
        // here.
        EXPECT_TRUE(RenderFrame().empty()) << c.what;
        // RenderFrame returns the items of the whole scene, so this puppet has to be gone before
        // the next case is judged.
        DestroyImmediate(p->node());
    }
}

TEST_F(PuppetTest, UnderACanvasAPuppetDrawsInScreenPixelsThroughItsNodeMatrix) {
    SceneNode* canvas = SceneNode::Create("Canvas");
    canvas->AddComponent<Canvas>();
    Puppet* p = MakePuppet();
    p->node()->SetParent(canvas);
    p->transform().SetPosition({960, 540, 0});
    // One unit becomes 100 pixels. The arm's left edge is then 960 - 0.5 * 100 = 910 and its lower
    // edge 540 + 0.9 * 100 = 630.
    p->transform().SetLocalScale({100, 100, 1});
    std::vector<DrawItem> items = RenderFrame();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].space, DrawSpace::Screen);
    Rect b;
    ASSERT_TRUE(p->GetBounds(b));
    EXPECT_NEAR(b.x, 910, 1e-2);
    EXPECT_NEAR(b.y, 630, 1e-2);
    EXPECT_NEAR(b.width, 100, 1e-2);
}

TEST_F(PuppetTest, AHeldStateReadsAbsentOnceItsPuppetIsGone) {
    Puppet* p = MakePuppet();
    Handle<AnimationState> state = p->animationState();
    ASSERT_TRUE(state);
    state->SetAnimation(0, "spin", true);
    Destroy(p->node());
    // Destroy takes effect as frames run, so the handle is tested after a step.
    runner.Step();
    EXPECT_FALSE(state);
    Puppet* q = MakePuppet();
    Handle<AnimationState> old = q->animationState();
    // The state is replaced even though the puppet is given the same arm skeleton again, and it
    // happens at once, with no frame in between.
    q->SetSkeletonData(ArmSkeleton());
    EXPECT_FALSE(old) << "a new skeleton brings a new state";
}

TEST_F(PuppetTest, FittedToARectangleItStandsOnItsBottomEdgeFillingItsHeight) {
    SceneNode* canvas = SceneNode::Create("Canvas");
    canvas->AddComponent<Canvas>();
    Puppet* p = MakePuppet();
    p->node()->SetParent(canvas);
    auto& rt = p->node()->UseTransform<RectTransform>();
    rt.SetAnchors({0, 0}, {0, 0});
    // With the anchors and the pivot all at the lower left corner, the anchored position is that
    // corner: the rectangle spans x 100 to 400 and y 200 to 600.
    rt.SetPivot({0, 0});
    rt.SetSizeDelta({300, 400});
    rt.SetAnchoredPosition({100, 200});
    p->fitToRect = true;
    p->rectUnitHeight = 2;  // 200 pixels a unit
    Rect b;
    ASSERT_TRUE(p->GetBounds(b));
    // The puppet is centred across the rectangle at x 250, and half the arm is 0.5 * 200 = 100
    // pixels. Its feet stand at y 200, so the arm starts 0.9 * 200 = 180 above that.
    EXPECT_NEAR(b.x, 250 - 100, 1e-2);
    EXPECT_NEAR(b.y, 200 + 0.9f * 200, 1e-2);
    EXPECT_NEAR(b.width, 200, 1e-2);
    EXPECT_NEAR(b.height, 40, 1e-2);
}

TEST_F(PuppetTest, CopiesPlayWhatTheSourcePlaysAndThenGoTheirOwnWay) {
    Puppet* p = MakePuppet();
    p->meshRenderer().sortingOrder = 4;
    p->animationState()->SetAnimation(0, "spin", true)->SetTrackTime(0.25f);
    p->animationState()->SetAnimation(1, "lift", false)->SetTrackTime(0.5f);
    SceneNode* copy = Instantiate(*p->node());
    Puppet* q = copy->GetComponent<Puppet>();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->meshRenderer().sortingOrder, 4);
    // The assertion stops the test if the states are shared, since the checks below would then
    // compare a state with itself.
    ASSERT_NE(q->animationState(), p->animationState());
    EXPECT_EQ(q->animationState()->GetCurrent(0)->animation().name, "spin");
    EXPECT_FLOAT_EQ(q->animationState()->GetCurrent(0)->trackTime(), 0.25f);
    EXPECT_FLOAT_EQ(q->animationState()->GetCurrent(1)->trackTime(), 0.5f);
    // Clearing the copy must leave the source's tracks playing, and the copy's arm must fall back
    // to the setup rotation of 0, not stay where "spin" had turned it.
    q->animationState()->ClearTracks();
    runner.Step();
    EXPECT_NE(p->animationState()->GetCurrent(0), nullptr);
    EXPECT_FLOAT_EQ(ArmRotation(q), 0);
}

}  // namespace
}  // namespace pb::test
