// Rectangle geometry and the screen <-> rectangle <-> world conversions.
#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/ui/UiFixture.h"

namespace pb::test {
namespace {

// Adds nothing to UiTest; its own name groups these tests.
class RectTransforms : public UiTest {};

// Compares field by field with EXPECT, so one failure reports every field that is off by more than
// 0.001, each labelled with the case name.
void ExpectRect(Rect actual, Rect expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3) << what;
}

TEST_F(RectTransforms, AnchorsPivotAndOffsetsPlaceTheRectangleInItsParent) {
    SceneNode* parent = Box("Parent", canvasNode, {100, 100, 400, 200});
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect screen;
    };
    // The rectangle's size is the anchor span plus sizeDelta, and its pivot lands on the anchor
    // point plus anchoredPosition. For "offset from the centre" the parent's middle is (300, 200),
    // the offset moves the pivot to (310, 180), and half of 100 x 50 back from there gives (260,
    // 155). For the margin case the anchors span 400 x 200, so a delta of (-20, -40) leaves 380 x
    // 160.
    const Case cases[] = {
        {"centred box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {250, 175, 100, 50}},
        {"offset from the centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, -20},
         {100, 50},
         {260, 155, 100, 50}},
        {"pivot at the upper right",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {1, 1},
         {0, 0},
         {100, 50},
         {200, 150, 100, 50}},
        {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {110, 120, 380, 160}},
        {"stretched across the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}, {100, 270, 400, 30}},
        {"upper-left corner", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {50, 50}, {105, 245, 50, 50}},
    };
    for (const Case& c : cases) {
        SceneNode* n = SceneNode::Create(c.what, parent);
        auto& rt = n->UseTransform<RectTransform>();
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.SetPivot(c.pivot);
        rt.SetSizeDelta(c.sizeDelta);
        rt.SetAnchoredPosition(c.anchoredPosition);
        ExpectRect(ScreenRectOf(n), c.screen, c.what);
        Vec3 corners[4];
        // Corner 0 is the lower left and corner 2 the upper right. Comparing them with screen
        // numbers works because one world unit of this canvas is one screen pixel here.
        rt.GetWorldCorners(corners);
        EXPECT_NEAR(corners[0].x, c.screen.x, 1e-3) << c.what;
        EXPECT_NEAR(corners[2].y, c.screen.y + c.screen.height, 1e-3) << c.what;
    }
}

TEST_F(RectTransforms, OffsetsAndEdgeInsetsAreAnotherViewOfTheSameValues) {
    SceneNode* parent = Box("Parent", canvasNode, {0, 0, 400, 200});
    auto& rt = SceneNode::Create("Child", parent)->UseTransform<RectTransform>();
    // With the anchors on the parent's corners, offsetMin is measured from its lower left and
    // offsetMax from its upper right. The corners land on (10, 20) and (400 - 30, 200 - 40) =
    // (370, 160), which makes the rectangle 360 x 140.
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetOffsetMin({10, 20});
    rt.SetOffsetMax({-30, -40});
    ExpectRect(ScreenRectOf(rt.node()), {10, 20, 360, 140}, "offsets");
    EXPECT_EQ(rt.offsetMin(), (Vec2{10, 20}));
    EXPECT_EQ(rt.offsetMax(), (Vec2{-30, -40}));

    // The inset counts down from the parent's top at 200, so the upper edge must be at 185 and the
    // lower one at 135.
    rt.SetInsetAndSizeFromParentEdge(RectEdge::Top, 15, 50);
    EXPECT_NEAR(rt.rect().height, 50, 1e-4);
    EXPECT_NEAR(ScreenRectOf(rt.node()).y + 50, 200 - 15, 1e-3);
    // The child is still stretched over the 400 wide parent, so the width asked for is not the
    // size delta: a width of 100 takes a delta of 100 - 400 = -300.
    rt.SetSizeWithCurrentAnchors(RectAxis::Horizontal, 100);
    EXPECT_NEAR(rt.rect().width, 100, 1e-4);
}

TEST_F(RectTransforms, ChildrenFollowWhenTheParentMovesOrResizes) {
    SceneNode* parent = Box("Parent", canvasNode, {0, 0, 400, 200});
    auto& child = SceneNode::Create("Child", parent)->UseTransform<RectTransform>();
    // Both anchors sit on the parent's upper-right corner, (400, 200). The offset puts the child's
    // centre at (390, 190), and half its size back from there is (380, 180).
    child.SetAnchors({1, 1}, {1, 1});
    child.SetSizeDelta({20, 20});
    child.SetAnchoredPosition({-10, -10});
    ExpectRect(ScreenRectOf(child.node()), {380, 180, 20, 20}, "in the corner");

    auto& prt = parent->UseTransform<RectTransform>();
    // The parent grows up and to the right from its lower-left pivot, so its corner moves to (600,
    // 300) and the child moves by (200, 100) without being touched. The test steps no frame before
    // reading the rectangle, so the new layout must show at once.
    prt.SetSizeDelta({600, 300});
    ExpectRect(ScreenRectOf(child.node()), {580, 280, 20, 20}, "corner of the bigger parent");
    prt.SetAnchoredPosition({100, 50});
    ExpectRect(ScreenRectOf(child.node()), {680, 330, 20, 20}, "parent moved");
    // Scaling keeps the pivot at (100, 50) and doubles distances from it: the child's corner was
    // (580, 280) away, so it lands on (100 + 1160, 50 + 560), and its side grows from 20 to 40.
    prt.SetLocalScale({2, 2, 1});
    ExpectRect(ScreenRectOf(child.node()), {1260, 610, 40, 40}, "parent scaled about its lower-left pivot");
}

TEST_F(RectTransforms, LocalPositionAndWorldPositionMoveTheAnchoredPosition) {
    auto& rt = Box("Box", canvasNode, {0, 0, 100, 100})->UseTransform<RectTransform>();
    // World position places the pivot, which is the lower left for this box, so the left edge
    // itself must be at 500.
    rt.SetPosition({500, 400, 0});
    EXPECT_NEAR(ScreenRectOf(rt.node()).x, 500, 1e-3);
    // The anchored position is compared with its earlier value, not with fixed numbers, because
    // its origin depends on the anchors the box was given.
    Vec2 before = rt.anchoredPosition();
    rt.Translate({10, 5, 0});
    EXPECT_NEAR(rt.anchoredPosition().x, before.x + 10, 1e-3);
    EXPECT_NEAR(rt.anchoredPosition().y, before.y + 5, 1e-3);
    rt.SetAsFirstSibling();
    EXPECT_EQ(rt.node()->GetSiblingIndex(), 0);
}

TEST_F(RectTransforms, TheCanvasScalesToTheReferenceForAnyScreenSize) {
    struct Case {
        int w, h;
        float scale;
    };
    // All three sizes are 16:9, so width and height give the same factor: 1280 / 1920 = 720 / 1080
    // = 2/3. The canvas's own width stays 1920 units throughout, since 1280 / (2/3) = 1920.
    for (Case c : {Case{1920, 1080, 1}, Case{1280, 720, 2.0f / 3}, Case{3840, 2160, 2}}) {
        Screen::SetSize(c.w, c.h);
        // Applies the new screen size right away, without running a frame.
        Canvas::ForceUpdateCanvases();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5) << c.w;
        EXPECT_NEAR(canvas->rectTransform().rect().width, 1920, 1e-2) << c.w;
        ExpectRect(ScreenRectOf(canvasNode), {0, 0, float(c.w), float(c.h)}, "canvas covers the screen");
    }
    // A box at reference (960, 540), 192 x 108, on a 1280 x 720 screen.
    Screen::SetSize(1280, 720);
    SceneNode* box = Box("Box", canvasNode, {960, 540, 192, 108});
    Canvas::ForceUpdateCanvases();
    ExpectRect(ScreenRectOf(box), {640, 360, 128, 72}, "scaled box");

    // With a constant factor of 1, a unit is a pixel whatever the screen size, so the box takes
    // its reference numbers unchanged on the same 1280 x 720 screen.
    auto* scaler = canvasNode->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler->scaleFactor = 1;
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(canvas->scaleFactor(), 1);
    ExpectRect(ScreenRectOf(box), {960, 540, 192, 108}, "constant pixel size");
}

TEST_F(RectTransforms, ScreenRectangleAndWorldConversionsRoundTrip) {
    Screen::SetSize(1280, 720);
    Canvas::ForceUpdateCanvases();
    SceneNode* box = Box("Box", canvasNode, {300, 200, 400, 300});
    auto& rt = box->UseTransform<RectTransform>();
    // The turn makes the rectangle's axes differ from the screen's, so a conversion that only
    // shifts and scales would not pass.
    rt.SetLocalRotation(30);
    auto* cam = SceneNode::Create("Main Camera")->AddComponent<Camera>();
    cam->node()->SetTag("MainCamera");

    // The point (0, 0) lies outside the rectangle. The conversion must still succeed there,
    // because it answers where the point is in local coordinates, not whether the rectangle holds
    // it.
    for (Vec2 screen : {Vec2{250, 200}, Vec2{400, 300}, Vec2{0, 0}}) {
        Vec2 local;
        ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, screen, local));
        Vec3 world = rt.TransformPoint(local);
        Vec2 back = RectTransformUtility::WorldToScreenPoint(rt, world);
        EXPECT_NEAR(back.x, screen.x, 1e-2);
        EXPECT_NEAR(back.y, screen.y, 1e-2);
        // The same screen point through the main camera's world and back.
        Vec3 w = Camera::ScreenToWorld(Vec3{screen.x, screen.y, 0});
        Vec3 s = Camera::WorldToScreen(w);
        EXPECT_NEAR(s.x, screen.x, 1e-2);
        EXPECT_NEAR(s.y, screen.y, 1e-2);
    }
    // A world object under the rectangle: world -> screen -> rectangle -> screen -> world.
    cam->orthographicSize = 4;
    cam->transform().SetPosition({1, -2, 0});
    // The first point is the camera's own position. The second lies 4.5 to the left and 2.25 up,
    // where a scale that differs between the two directions would show.
    for (Vec3 world : {Vec3{1, -2, 0}, Vec3{-3.5f, 0.25f, 0}}) {
        Vec3 screen = Camera::WorldToScreen(world);
        Vec2 local;
        ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, screen.xy(), local));
        Vec2 again = RectTransformUtility::WorldToScreenPoint(rt, rt.TransformPoint(local));
        Vec3 back = Camera::ScreenToWorld(Vec3{again.x, again.y, 0});
        EXPECT_NEAR(back.x, world.x, 1e-4);
        EXPECT_NEAR(back.y, world.y, 1e-4);
    }
    // The pivot (lower left, the rotation centre) sits at reference (300, 200) = screen (200, 133.3).
    Vec2 local;
    RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {200, 200.0f / 1.5f}, local);
    EXPECT_NEAR(local.x, 0, 1e-2);
    EXPECT_NEAR(local.y, 0, 1e-2);
    // Offsets from the pivot are turned back by 30 degrees to test them. (20, 16.7) becomes about
    // (25.7, 4.4), inside; (-10, 16.7) becomes about (-0.3, 19.4), just past the left edge.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rt, {220, 150}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rt, {190, 150}));

    // A zero scale squeezes the rectangle into a point, so no inverse exists and the conversion
    // has to report failure instead of dividing by zero.
    rt.SetLocalScale({0, 0, 1});
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {1, 1}, local));
}

TEST_F(RectTransforms, CopiesKeepTheRectangleAndHandlesFollowTheCopy) {
    SceneNode* list = Box("List", canvasNode, {0, 0, 400, 400});
    SceneNode* item = Box("Item", list, {10, 20, 30, 40});
    // The copy goes under the same canvas as the list, so its child must cover the same screen
    // rectangle as the original item.
    SceneNode* copy = Instantiate(*list, canvasNode);
    ExpectRect(ScreenRectOf(copy->FindChild("Item")), ScreenRectOf(item), "copied child");
    Handle<RectTransform> h(&item->UseTransform<RectTransform>());
    EXPECT_TRUE(h);
    // UseTransform hands out the node's own transform, so the handle and transform() must name the
    // same object.
    EXPECT_EQ(h.Get(), &item->transform());
    // From here the item pointer is dangling, while the handle may still be asked and must read as
    // empty.
    DestroyImmediate(item);
    EXPECT_FALSE(h);
}

}  // namespace
}  // namespace pb::test
