// The composer's small controls: the endless snapping list, the hold-or-tap button, the slider
// that comes to the front when pressed, and the equalizer's bars.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "app/composer/EqualizerBar.h"
#include "app/composer/HoldableButton.h"
#include "app/composer/SliderZOrder.h"
#include "tests/app/composer_fixture.h"

namespace pb::test {
namespace {

// Checks the composer's small controls through simulated touches and stepped frames. The first
// fixture builds the tile list with its snapper and follows the content's position through swipes,
// flings and releases, where the content may jump by a whole cycle and so has to be compared with
// that in mind. A second group gives the snapper lists it cannot loop and expects ordinary
// scrolling. The last fixture needs only a canvas and covers the button, the slider and the
// equalizer bar.
class Snapper : public ComposerTest {
  protected:
    void SetUp() override {
        ComposerTest::SetUp();
        Build({.snapper = true, .ads = false});
        // The snapper needs frames to measure the items and make its copies; the tests below read
        // those measures at once, so the set-up insists that it is ready.
        runner.Step(2);
        ASSERT_TRUE(snapper->isReady());
    }
    float Y() const { return scroll->content->anchoredPosition().y; }
    // Where the content rests relative to the item boundaries: 0 on a boundary.
    float OffBoundary() const {
        // The remainder can fall just short of a whole step as well as just above 0, so the nearer
        // boundary counts: with a step of 100, remainders of 98 and -2 both give 2.
        const float d = std::fmod(Y() - snapper->centerAnchoredY(), snapper->itemStep());
        return std::min(std::fabs(d), snapper->itemStep() - std::fabs(d));
    }
    // Both parts are needed: a list can stand still with a snap pending, or still be moving after
    // the request is gone.
    bool Settled() const { return !snapper->snapRequested() && scroll->velocity().y == 0; }
};

TEST_F(Snapper, FourItemsGetTwoBandsOfCopiesOnEachSideInOrder) {
    // One step is a tile plus the gap after it, so four tiles make a cycle of four steps,
    // including one gap at the seam.
    const float step = kTileH + kTileGap;
    EXPECT_FLOAT_EQ(snapper->itemStep(), step);
    EXPECT_FLOAT_EQ(snapper->cycleHeight(), 4 * step);
    SceneNode* content = scroll->content->node();
    // Two bands of four copies above and two below make 16, besides the four real tiles.
    ASSERT_EQ(content->childCount(), 4 + 16);
    std::vector<std::string> names;
    for (SceneNode* c : content->children()) names.push_back(c->name());
    const std::vector<std::string> top = {"Tile 0_TopBand2", "Tile 1_TopBand2", "Tile 2_TopBand2",
                                          "Tile 3_TopBand2", "Tile 0_TopBand1", "Tile 1_TopBand1",
                                          "Tile 2_TopBand1", "Tile 3_TopBand1", "Tile 0",
                                          "Tile 1",          "Tile 2",          "Tile 3"};
    // The first twelve children are the two upper bands, the outer one first, and then the real
    // tiles, which therefore start at index 8.
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 12), top);
    EXPECT_EQ(names[12], "Tile 0_BottomBand1");
    EXPECT_EQ(names.back(), "Tile 3_BottomBand2");
    // The real items are where they were before the copies came.
    Rect r;
    content->GetChild(8)->transform().ScreenRect(r);
    EXPECT_NEAR(r.center().y, TileCenter(0).y, 0.5);
}

TEST_F(Snapper, ALongSwipeNeverTakesTheContentMoreThanOneCycleFromItsCentre) {
    const float centre = snapper->centerAnchoredY(), cycle = snapper->cycleHeight();
    Vec2 at = TileCenter(3);
    input.Press(at);
    // Forty moves of 60 add up to 2400, all in one direction and without lifting the finger.
    for (int i = 0; i < 40; ++i) {
        input.MoveTo(at = at + Vec2{0, 60});
        // The content stays in range by jumping a whole cycle, which the eye cannot notice because
        // the copies repeat the same items. The 0.01 allows for rounding.
        EXPECT_GE(Y(), centre - 0.01f) << i;
        EXPECT_LE(Y(), centre + cycle + 0.01f) << i;
    }
    input.Release(at);
    runner.RunFor(4);
    EXPECT_TRUE(Settled());
    EXPECT_NEAR(OffBoundary(), 0, 0.01);
    EXPECT_EQ(Copies(), 0) << "a vertical swipe lifts no tile";
}

TEST_F(Snapper, AReleaseExactlyOnABoundaryStillAdvancesOneItemTheWayOfTheDrag) {
    const float step = snapper->itemStep();
    // The distance already moved is measured from here, so it must be taken before the press.
    const float start = Y();
    Vec2 from = TileCenter(2), to = from + Vec2{0, step};
    input.Press(from);
    input.Glide(from, to, 10);
    // The drag threshold ate the first pixels: the finger goes on until the list moved one item.
    to = to + Vec2{0, step - std::fmod(Y() - start + snapper->cycleHeight(), snapper->cycleHeight())};
    // Adding a cycle before taking the remainder undoes a jump on the way: with a step of 100 and
    // a cycle of 400, a move of 90 that reads as -310 becomes 90 again, and the finger goes 10
    // further.
    input.MoveTo(to);
    runner.Step(40);  // held still: no fling left
    // The test depends on this: released anywhere else, the list would have an ordinary reason to
    // move.
    ASSERT_NEAR(std::fmod(Y() - start, step), 0, 0.01) << "on a boundary";
    const float released = Y();
    input.Release(to);
    runner.RunFor(2);
    EXPECT_TRUE(Settled());
    // Direction 1 is the way of this drag, in which the content's position grows.
    EXPECT_EQ(snapper->snapDirection(), 1);
    float moved = Y() - released;
    if (moved < 0) moved += snapper->cycleHeight();  // re-centred by a whole cycle on the way
    EXPECT_NEAR(moved, step, 0.01);
}

TEST_F(Snapper, AFastFlingPicksItsItemOnlyOnceItHasSlowedDown) {
    Vec2 from = TileCenter(3);
    input.Press(from);
    // A distance of 400 in only four moves leaves the list fast enough at release to coast.
    input.Glide(from, from + Vec2{0, 400}, 4);
    input.Release(from + Vec2{0, 400});
    EXPECT_GT(std::fabs(scroll->velocity().y), snapper->snapVelocityThreshold);
    // The speed of a fling is capped, however quick the finger was.
    EXPECT_LE(std::fabs(scroll->velocity().y), snapper->maxInertiaVelocity);
    int frames = 0;
    // The frame limit ends the loop if the list never slows down.
    while (std::fabs(scroll->velocity().y) > snapper->snapVelocityThreshold && frames < 300) {
        // The snap stays pending for as long as the list coasts above the threshold.
        EXPECT_TRUE(snapper->snapRequested());
        runner.Step();
        ++frames;
    }
    EXPECT_GT(frames, 2) << "it coasts first";
    runner.RunFor(4);
    EXPECT_TRUE(Settled());
    EXPECT_NEAR(OffBoundary(), 0, 0.01);
}

class PlainList : public ComposerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PlainList, OneItemOrFlatItemsLeaveAPlainScrollViewWithAWarning) {
    const bool oneItem = GetParam();
    Build({.ads = false});
    SceneNode* content = scroll->content->node();
    if (oneItem) {
        // Removal is immediate and the later siblings move up, so index 1 is the next tile each
        // time and the first one stays.
        for (int i = 1; i < 4; ++i) DestroyImmediate(content->GetChild(1));
    } else {
        for (SceneNode* c : content->children()) {
            c->GetComponent<LayoutElement>()->preferredHeight = 0;
            c->UseTransform<RectTransform>().SetSizeDelta({kTileW, 0});
        }
        // A step is height plus gap, so the spacing must go as well for the items to have no
        // extent at all.
        content->GetComponent<VerticalLayoutGroup>()->spacing = 0;
    }
    // Added only after the list has been changed, so that the snapper measures the changed list.
    auto* s = panel->AddComponent<InfiniteScrollSnapper>();
    runner.Step(3);
    EXPECT_TRUE(log.Contains("InfiniteScrollSnapper requires at least 2 same-sized children."));
    EXPECT_FALSE(s->isReady());
    // An unchanged number of children shows that no copies were made.
    EXPECT_EQ(content->childCount(), oneItem ? 1 : 4);
    // Still a scroll list.
    const float before = scroll->content->anchoredPosition().y;
    // The drag covers 200, but only 100 is demanded, since part of it goes to the drag threshold.
    DragTile(TileCenter(0) - Vec2{0, 100}, TileCenter(0) + Vec2{0, 100});
    EXPECT_GT(scroll->content->anchoredPosition().y, before + 100);
}

INSTANTIATE_TEST_SUITE_P(Composer, PlainList, ::testing::Bool(), [](const auto& info) {
    return info.param ? std::string("OneItem") : std::string("FlatItems");
});

class Controls : public SectionTest {
  protected:
    void SetUp() override {
        SectionTest::SetUp();
        canvas = UiKit::MainCanvas();
        Button* b = UiKit::BigButton(canvas, "Hold", "", {100, 100, 200, 200}, Color::White());
        hold = b->node()->AddComponent<HoldableButton>();
        hold->OnClick.AddListener([this] { events += "click "; });
        // Notes the time since the press in rounded tenths of a second, so a hold that starts
        // about 0.5 seconds in reads "start@5" even if the frame falls slightly later.
        hold->OnHoldStart.AddListener(
            [this] { events += "start@" + std::to_string(int(std::lround(Held() * 10))) + " "; });
        hold->OnHoldStop.AddListener([this] { events += "stop "; });
        runner.Step();
    }
    double Held() { return engine.clock().time() - pressedAt; }
    // Clears the record first, so each press is judged alone. The moment of the press is stored
    // before time runs on, because the hold listener measures from it.
    void PressFor(double seconds) {
        events.clear();
        input.Press({200, 200});
        pressedAt = engine.clock().time();
        runner.RunFor(seconds);
        input.Release({200, 200});
        runner.Step();
    }

    SceneNode* canvas = nullptr;
    HoldableButton* hold = nullptr;
    std::string events;
    double pressedAt = 0;
    InputDriver input{engine};
};

TEST_F(Controls, AShortPressIsATapAndALongOneAHoldWithoutATap) {
    PressFor(0.3);
    // The stop event comes even when no hold has begun, and it comes before the click.
    EXPECT_EQ(events, "stop click ");
    PressFor(0.8);
    // The hold starts half a second in, and the release at 0.8 then ends it without a click.
    EXPECT_EQ(events, "start@5 stop ");
    // The switch sits on the ordinary button beside the holdable one, which has to respect it.
    hold->GetComponent<Button>()->interactable = false;
    PressFor(0.8);
    EXPECT_EQ(events, "") << "a grey button does nothing";
}

TEST_F(Controls, APressedSliderComesToTheFrontOfItsSiblings) {
    // A covers 500 to 800 and B covers 700 to 1000, so they share 700 to 800. B is added later and
    // so lies in front at first.
    SceneNode* a = UiKit::Panel(canvas, "A", {500, 500, 300, 60}, Color::White(), 0)->node();
    SceneNode* b = UiKit::Panel(canvas, "B", {700, 500, 300, 60}, Color::White(), 0)->node();
    a->AddComponent<SliderZOrder>();
    b->AddComponent<SliderZOrder>();
    input.Tap({550, 530});  // A's own part: A comes over B
    // The last sibling is drawn on top, so being in front means having the highest index.
    EXPECT_EQ(a->GetSiblingIndex(), canvas->childCount() - 1);
    input.Tap({750, 530});  // the overlap is A's now
    EXPECT_EQ(a->GetSiblingIndex(), canvas->childCount() - 1);
    input.Tap({950, 530});
    EXPECT_EQ(b->GetSiblingIndex(), canvas->childCount() - 1);
}

TEST_F(Controls, EqualizerBarsWanderBetweenNothingAndTheirTallestKeepingTheirWidth) {
    Image* bar = UiKit::Panel(canvas, "Bar", {900, 100, 24, 0}, Color::White(), 0);
    auto* eq = bar->node()->AddComponent<EqualizerBar>();
    auto& rt = bar->node()->UseTransform<RectTransform>();
    // Both start beyond the possible range, so the first frame already replaces them or leaves a
    // true bound.
    float lowest = 1e9f, highest = 0;
    std::set<float> targets;
    for (int i = 0; i < 600; ++i) {
        runner.Step();
        lowest = std::min(lowest, rt.sizeDelta().y);
        highest = std::max(highest, rt.sizeDelta().y);
        // The set keeps each height once, so its size counts different targets and not frames.
        targets.insert(eq->targetHeight());
        ASSERT_FLOAT_EQ(rt.sizeDelta().x, 24);
        ASSERT_LE(eq->targetHeight(), eq->maxHeight);
    }
    EXPECT_GE(lowest, 0);
    EXPECT_LE(highest, eq->maxHeight);
    // Without this a bar that hardly moves would pass the range checks.
    EXPECT_GT(highest, eq->maxHeight * 0.6f);
    EXPECT_GE(targets.size(), 50u) << "a new height every tenth of a second";
}

}  // namespace
}  // namespace pb::test
