// Scroll views dragged and flung like a finger does.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/DrawList.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventRelay.h"
#include "engine/ui/ScrollView.h"
#include "tests/ui/UiFixture.h"

namespace pb::test {
namespace {

// A 400 x 400 vertical list at (100, 100) whose 400 x 2000 content hangs from the top.
class ScrollViews : public UiTest {
  protected:
    // The base set-up comes first; everything below hangs off the fixture's canvasNode.
    void SetUp() override {
        UiTest::SetUp();
        SceneNode* n = Panel("Scroll", canvasNode, {100, 100, 400, 400});
        scroll = n->AddComponent<ScrollView>();
        SceneNode* vp = Box("Viewport", n, {0, 0, 0, 0});
        auto& vrt = vp->UseTransform<RectTransform>();
        // Stretched anchors with no size delta make the viewport cover exactly the panel, so its
        // screen rectangle is (100, 100, 400, 400).
        vrt.SetAnchors({0, 0}, {1, 1});
        vrt.SetSizeDelta({0, 0});
        vrt.SetAnchoredPosition({0, 0});
        SceneNode* c = SceneNode::Create("Content", vp);
        content = &c->UseTransform<RectTransform>();
        // Content spans the viewport's width and hangs by its top edge. That makes y() the
        // distance scrolled: 0 shows the top, 2000 - 400 = 1600 shows the bottom, and a negative
        // value leaves a gap above.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 2000});
        content->SetAnchoredPosition({0, 0});
        scroll->viewport = &vrt;
        scroll->content = content;
        scroll->horizontal = false;
    }
    float y() const { return content->anchoredPosition().y; }

    ScrollView* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollViews, AFlingKeepsMovingAndSlowsByTheDecelerationRatePerSecond) {
    input.Drag({300, 200}, {300, 400}, 0.1);
    float released = y();
    EXPECT_GT(released, 150);
    float v0 = scroll->velocity().y;
    EXPECT_GT(v0, 500) << "measured from the finger: about 200 px in 0.1 s";
    EXPECT_EQ(scroll->velocity().x, 0);

    input.Frames(30);  // half a second
    EXPECT_GT(y(), released + 100) << "coasting after the release";
    // The ratio of speeds removes the exact release speed from the check. With a rate of 0.135 per
    // second, half a second leaves 0.135^0.5, about 37 percent.
    EXPECT_NEAR(scroll->velocity().y / v0, std::pow(0.135f, 0.5f), 0.01);

    // A known speed makes a single frame checkable: 300 * 0.135^(1/60) is about 290.
    scroll->SetVelocity({0, 300});
    input.Frames(1);
    EXPECT_NEAR(scroll->velocity().y, 300 * std::pow(0.135f, 1.0f / 60), 0.01);
    // Decay alone takes 300 below 1 in about 2.9 seconds but never reaches zero, so the exact
    // comparison after ten seconds proves the cut-off.
    input.Frames(600);
    EXPECT_EQ(scroll->velocity().y, 0) << "below 1 unit per second it stops";
}

TEST_F(ScrollViews, APressStopsTheCoastingList) {
    scroll->SetVelocity({0, 1000});
    input.Press({300, 300});
    EXPECT_EQ(scroll->velocity().y, 0);
    // Read after the press, so only movement while the finger rests is caught.
    float held = y();
    input.Frames(10);
    EXPECT_EQ(y(), held);
    input.Release({300, 300});
}

TEST_F(ScrollViews, ElasticContentPulledPastTheEdgeGivesWayLessAndSpringsBack) {
    input.Press({300, 400});
    // Without resistance the content would follow the finger all the way to y = -200.
    input.Glide({300, 400}, {300, 200}, 10);  // pull the top edge down by 200
    float pulled = y();
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -200) << "rubber-band resistance";
    input.Release({300, 200});
    input.Frames(60);
    EXPECT_NEAR(y(), 0, 0.5);
}

TEST_F(ScrollViews, ClampedContentStopsAtTheEdges) {
    scroll->movementType = ScrollView::MovementType::Clamped;
    input.Drag({300, 400}, {300, 200}, 0.1);
    EXPECT_EQ(y(), 0);
    // Far more speed than the 1600 units of travel need, so only the clamp can stop the content at
    // the bottom.
    scroll->SetVelocity({0, 100000});
    input.Frames(120);
    EXPECT_NEAR(y(), 1600, 1e-2) << "content bottom at the viewport bottom";
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4);
}

TEST_F(ScrollViews, UnrestrictedContentGoesAnywhere) {
    scroll->movementType = ScrollView::MovementType::Unrestricted;
    // With inertia off nothing moves the list after the release, so still being below -150 half a
    // second later shows that no spring pulls it back.
    scroll->inertia = false;
    input.Drag({300, 400}, {300, 200}, 0.1);
    input.Frames(30);
    EXPECT_LT(y(), -150);
    EXPECT_EQ(scroll->velocity().y, 0) << "no inertia";
}

TEST_F(ScrollViews, NormalisedPositionsReadAndWriteTheContentAndRaiseValueChanged) {
    std::vector<float> seen;
    scroll->onValueChanged.AddListener([&](Vec2 p) { seen.push_back(p.y); });
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4) << "showing the top";
    // The normalised position runs from 1 at the top to 0 at the bottom: (1 - 0.25) * 1600 = 1200.
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(y(), 1200, 1e-2);
    input.Frames(1);
    // One write gives exactly one event by the end of the next frame. ASSERT guards the read of
    // seen[0].
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NEAR(seen[0], 0.25f, 1e-4);
    input.Frames(2);
    EXPECT_EQ(seen.size(), 1u) << "raised only when something moved";
}

TEST_F(ScrollViews, DragEventsForwardedFromAChildMoveTheList) {
    // The tile fills the top 200 units of the content, which is 300 to 500 on the screen, so the
    // drag below starts on it.
    SceneNode* tile = Panel("Tile", content->node(), {0, 1800, 400, 200});
    auto* relay = tile->AddComponent<PointerEventRelay>();
    input.Drag({300, 300}, {300, 450}, 0.1);
    EXPECT_EQ(y(), 0) << "the relay takes the drag: nothing reaches the list";

    // The whole drag is forwarded, begin, move and end; the isDragging check after the release
    // depends on the end arriving too.
    relay->Add(PointerEventType::BeginDrag).AddListener([this](PointerEventData& e) {
        scroll->OnBeginDrag(e);
    });
    relay->Add(PointerEventType::Drag).AddListener([this](PointerEventData& e) { scroll->OnDrag(e); });
    relay->Add(PointerEventType::EndDrag).AddListener([this](PointerEventData& e) { scroll->OnEndDrag(e); });
    input.Drag({300, 300}, {300, 450}, 0.1);
    EXPECT_GT(y(), 100);
    EXPECT_FALSE(scroll->isDragging());
}

TEST_F(ScrollViews, ADragThatStartsOnAButtonScrollsAndCancelsTheClick) {
    SceneNode* b = Panel("Item", content->node(), {0, 1800, 400, 200});
    int clicks = 0;
    b->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    // The button travels with the finger, so press and release both land on it. Only the drag
    // itself can cancel the click.
    input.Drag({300, 420}, {300, 460}, 0.1);
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(y(), 20);
    // Brings the button back to its starting place and drops the leftover fling speed, so the tap
    // meets a resting list.
    scroll->SetVerticalNormalizedPosition(1);
    scroll->StopMovement();
    input.Tap({300, 450});
    EXPECT_EQ(clicks, 1) << "a tap without a drag still clicks";
}

TEST_F(ScrollViews, TheViewportClipsDrawingAndRaycastsOfTheContent) {
    SceneNode* item = Panel("Item", content->node(), {0, 0, 400, 2000});
    std::vector<RaycastResult> hits;
    EventSystem::Current().RaycastAll({300, 600}, hits);  // above the viewport, over the content
    EXPECT_TRUE(hits.empty());
    EventSystem::Current().RaycastAll({300, 300}, hits);
    ASSERT_FALSE(hits.empty());
    // The item is drawn over the scroll panel, so it must come first among the hits.
    EXPECT_EQ(hits[0].gameObject(), item);

    // Emptied first, so the search below sees only what this one step draws.
    engine.Service<DrawList>().Clear();
    runner.Step();
    const DrawItem* drawn = nullptr;
    // The item is recognised as a quad starting below the screen: its lower edge is at 500 - 2000
    // = -1500, while the panel starts at 100. The vertices stay uncut; the clip rectangle does the
    // trimming.
    for (const DrawItem& d : engine.Service<DrawList>().items())
        if (auto* m = std::get_if<DrawMesh>(&d.shape);
            m && m->vertices.size() == 4 && m->vertices[0].position.y < 0)
            drawn = &d;
    ASSERT_NE(drawn, nullptr);
    EXPECT_TRUE(drawn->clipped);
    EXPECT_EQ(drawn->clip, (Rect{100, 100, 400, 400}));
}

TEST_F(ScrollViews, MotionUsesUnscaledTime) {
    // Scaled time stands still from here, so a list driven by it would not coast after the
    // release.
    Time::SetTimeScale(0);
    input.Drag({300, 200}, {300, 400}, 0.1);
    float released = y();
    input.Frames(10);
    EXPECT_GT(y(), released);
}

TEST_F(ScrollViews, TheMouseWheelScrollsBySensitivity) {
    // Starts halfway, at 800, so that a step of 3 * 20 = 60 meets no edge.
    scroll->SetVerticalNormalizedPosition(0.5f);
    float before = y();
    scroll->scrollSensitivity = 20;
    // The pointer has to be over the list for the wheel to reach it.
    input.Hover({300, 300});
    input.Wheel({0, -3});  // wheel down shows what is below: content moves up
    EXPECT_NEAR(y(), before + 60, 1e-3);
}

}  // namespace
}  // namespace pb::test
