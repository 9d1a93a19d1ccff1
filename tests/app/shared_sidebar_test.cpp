// The endless music list: taps that scroll the shorter way round, a capped fling that wraps and
// rests on the next item, settling half-way, the copies that make it endless, and the music that
// changes only when the list is at rest. Items are 100 high with 20 between them (a step of 120)
// in a viewport of 360 whose middle is the "SELECTEDBG" slot; one case takes the instruments
// scene's fractional step instead.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "app/content/UiKit.h"
#include "app/shared/SidebarManager.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputDriver.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/support/EngineFixture.h"

namespace pb::test {
namespace {

// Builds a scrolling list of musical items in a scene of its own, lets SidebarManager take it
// over, and checks where it comes to rest and which tune plays. Build has to come first in every
// test, as it loads the scene and sets the list pointer. Movement then starts from ChangeMusic,
// from taps and drags through InputDriver, or from the drag callbacks called directly, and frames
// are stepped until isResting. Results are read as the item in the slot, the source that is
// playing, and the content's offset from home in whole steps.
constexpr float kStep = 120, kItem = 100;
constexpr Rect kList{1500, 100, 300, 360};

class MusicList : public EngineTest {
  protected:
    // May be called several times in one test: it registers and loads the List scene afresh, so
    // list and pointers taken from the earlier scene must not be used afterwards. The loader
    // copies the arguments, since it is registered beyond this call, but reads grid through this,
    // so grid must be set before Build.
    void Build(int items = 6, int bands = 2, float item = kItem, float step = kStep) {
        itemHeight = item;
        itemStep = step;
        engine.scenes().Register("List", [=, this] {
            SceneNode* canvas = UiKit::MainCanvas();
            SceneNode* frame = UiKit::Node(canvas, "List", kList);
            auto* scroll = frame->AddComponent<ScrollView>();
            SceneNode* viewport = UiKit::FillNode(frame, "Viewport");
            viewport->AddComponent<RectMask>();
            viewport->AddComponent<Image>()->color = Color::Clear();
            scroll->viewport = &viewport->UseTransform<RectTransform>();
            if (!grid)
                UiKit::Panel(viewport, "SELECTEDBG", {0, kList.height / 2 - 60, kList.width, 120},
                             Color::White(), 0);
            SceneNode* content = SceneNode::Create("Content", viewport);
            auto& rt = content->UseTransform<RectTransform>();
            // Anchored along the viewport's top edge with the pivot at its own top, so a width
            // delta of 0 means the viewport's full width and the height grows downwards.
            rt.SetAnchors({0, 1}, {1, 1});
            rt.SetPivot({0.5f, 1});
            scroll->content = &rt;
            if (grid) {
                // Three columns of 90 fit in 300 with 15 between them; rows of 100 with 20 between.
                auto* cells = content->AddComponent<GridLayoutGroup>();
                cells->cellSize = {90, item};
                cells->spacing = {15, step - item};
                cells->padding.top = 10;
                rt.SetSizeDelta({0, 10 + items * step});
            } else {
                auto* layout = content->AddComponent<VerticalLayoutGroup>();
                layout->spacing = step - item;
                // With items of 100, 180 - 50 = 130, and the remainder by 120 is 10. The first
                // item covers 10 to 110 and the second 130 to 230, so the second one's middle is
                // at 180, the slot line. With items of 145.5 the padding is 107.25, and the first
                // item is centred instead.
                layout->padding.top = std::fmod(kList.height / 2 - item / 2,
                                                step);  // an item's middle on the slot line at home
                rt.SetSizeDelta({0, layout->padding.top + items * step});
            }
            list = content->AddComponent<SidebarManager>();
            // A grid has no marker node to take the slot's place from, so the viewport's middle
            // serves.
            list->slotAtViewportCentre = grid;
            list->cloneBandsPerSide = bands;
            for (int i = 0; i < items; ++i) {
                // This local hides Build's parameter of the same name, so the height is taken from
                // the itemHeight member.
                Image* item = UiKit::Panel(content, "Item " + std::to_string(i),
                                           {0, 0, kList.width, itemHeight}, Color::White(), 0);
                auto* size = item->node()->AddComponent<LayoutElement>();
                size->preferredWidth = kList.width;
                size->preferredHeight = itemHeight;
                // The handler gets the manager as its argument and holds the index by value. The
                // button in a copy of item 3 therefore still asks for music 3, although the copy's
                // place among the children is different.
                item->node()->AddComponent<Button>()->onClick.AddBinding<SidebarManager>(
                    list,
                    std::function<void(SidebarManager*)>([i](SidebarManager* s) { s->ChangeMusic(i); }));
                auto* source = item->node()->AddComponent<AudioSource>();
                // Not played on awake, so a source that is heard was started by the manager.
                // Looping keeps the four-second tune from running out during a test.
                source->SetPlayOnAwake(false);
                source->SetLoop(true);
                auto clip = AudioClip::Create("Tune " + std::to_string(i), 48000 * 4, 1, 48000);
                std::vector<float> hum(48000 * 4, 0.1f);
                clip->SetData(hum.data(), hum.size(), 0);
                source->SetClip(clip);
                item->node()->AddComponent<Animator>();
                // The position in this list is the music index used by ChangeMusic,
                // MusicIndexInSlot and audioSource.
                list->sidebarButtons.emplace_back(item->node());
            }
        });
        engine.scenes().LoadSceneNow("List");
        // Gives the components a few frames to start, lay out the items and make the copies before
        // a test looks at them.
        runner.Step(3);
    }
    // Waits up to five seconds. The assertion leaves just this helper when it fails, and the
    // calling test carries on with its next line.
    void Rest() {
        ASSERT_TRUE(runner.RunUntil([&] { return list->isResting(); }, 5));
    }
    // The item whose music plays, -1 for none, -2 for more than one.
    int Tune() const {
        // The first playing source sets the index, a second turns it into -2, and further ones
        // leave it at -2. Empty entries are skipped.
        int playing = -1;
        for (size_t i = 0; i < list->audioSource.size(); ++i)
            if (list->audioSource[i] && list->audioSource[i]->isPlaying())
                playing = playing == -1 ? int(i) : -2;
        return playing;
    }
    // Content y as whole steps from home.
    float Steps() const { return (list->contentY() - list->homeY()) / itemStep; }
    // Looked up on each call, because every Build replaces the scene and its nodes.
    ScrollView* Scroll() const { return SceneNode::Find("List")->GetComponent<ScrollView>(); }

    SidebarManager* list = nullptr;
    InputDriver input{engine};
    float itemHeight = kItem, itemStep = kStep;
    bool grid = false;  // a grid without a slot marker
};

TEST_F(MusicList, StartsAtRestWithTheSlotItemPlaying) {
    Build();
    ASSERT_TRUE(list->isInitialized());
    Rest();
    EXPECT_GE(list->MusicIndexInSlot(), 0);
    EXPECT_EQ(Tune(), list->MusicIndexInSlot());
    // A whole number of steps from home is what puts an item exactly on the slot line.
    EXPECT_FLOAT_EQ(Steps(), std::round(Steps())) << "an item sits exactly in the slot";
}

TEST_F(MusicList, ATapScrollsTheShorterWayRoundOneStepAtATime) {
    struct Case {
        int from, to;
        std::vector<int> passes;  // items in the slot along the way
    };
    // The direction follows to - from and is turned round only when that is more than 3 either
    // way. 4 to 1 is -3, so it goes back through 3 and 2. 1 to 5 is +4, which becomes -2, and 5 to
    // 0 is -5, which becomes +1.
    const Case cases[] = {
        {1, 5, {1, 0, 5}},     // 4 steps forward is longer than 2 back
        {0, 3, {0, 1, 2, 3}},  // 3 is not more than half of 6: forward
        {4, 1, {4, 3, 2, 1}},
        {5, 0, {5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        Build();
        // Brings the starting item into the slot and waits for rest, so that the scroll being
        // measured begins from a known place with the right tune.
        list->ChangeMusic(c.from);
        Rest();
        ASSERT_EQ(list->MusicIndexInSlot(), c.from);
        ASSERT_EQ(Tune(), c.from);

        list->ChangeMusic(c.to);
        std::vector<int> seen{list->MusicIndexInSlot()};
        int frames = 0, restarts = 0;
        SceneNode* visual = list->lastSelectedVisual();
        // The frame limit ends the loop if the scroll does not stop. A step lasts nearly ten
        // frames, so looking once a frame does not miss an item passing the slot.
        while (list->isAutoScrolling() && frames < 200) {
            EXPECT_EQ(Tune(), c.from) << "the music waits for the list to stop";
            runner.Step();
            ++frames;
            if (list->MusicIndexInSlot() != seen.back()) seen.push_back(list->MusicIndexInSlot());
            if (list->lastSelectedVisual() != visual) ++restarts, visual = list->lastSelectedVisual();
        }
        const int steps = int(c.passes.size()) - 1;
        EXPECT_EQ(seen, c.passes);
        // Three steps should take 0.48 s, or 28.8 frames; the allowance of 2.5 frames covers the
        // rounding to whole frames at both ends.
        EXPECT_NEAR(frames / 60.0, steps * 0.16, 2.5 / 60) << "0.16 s a step";
        EXPECT_EQ(restarts, steps) << "each item crossing the slot restarts its animation";
        EXPECT_EQ(Tune(), c.to);
        EXPECT_FLOAT_EQ(Steps(), std::round(Steps()));
    }
}

TEST_F(MusicList, TappingTheSlotItemKeepsItsMusicGoingAndANeighbourIsOneStepAway) {
    Build();
    list->ChangeMusic(2);
    Rest();
    AudioSource* music = list->audioSource[2].Get();
    // Plays far enough for a restart to show as a smaller time, yet far from the four-second loop
    // point, where the time would fall back by itself.
    runner.RunFor(0.5);
    const float before = music->time();
    ASSERT_GT(before, 0.3f);
    // The middle of the viewport, at 1650, 280.
    const Vec2 slot{kList.x + kList.width / 2, kList.y + kList.height / 2};
    input.Tap(slot);
    Rest();
    EXPECT_EQ(list->MusicIndexInSlot(), 2);
    EXPECT_GT(music->time(), before) << "not restarted";

    input.Tap(slot + Vec2{0, kStep});  // the item above: one step back, through a copy's binding
    Rest();
    EXPECT_EQ(list->MusicIndexInSlot(), 1);
    EXPECT_EQ(Tune(), 1);
}

TEST_F(MusicList, AFastFlingIsCappedWrapsAndRestsOnTheNextItemInItsDirection) {
    Build();
    list->ChangeMusic(0);
    Rest();
    const Vec2 slot{kList.x + kList.width / 2, kList.y + kList.height / 2};
    // 300 units in 0.08 s is 3750 a second, well over the limit of 1200 checked in every frame
    // below.
    input.Drag(slot + Vec2{0, -150}, slot + Vec2{0, 150}, 0.08);  // thousands of units a second

    float last = list->contentY(), snapFrom = 0, snapSpeed = 0;
    int wraps = 0, frames = 0;
    bool snapping = false;
    while (!list->isResting() && frames++ < 600) {
        runner.Step();
        EXPECT_LE(std::fabs(Scroll()->velocity().y), 1200.0f);
        // Wrapped in Update; the scroll view moves on by one frame's travel in LateUpdate.
        EXPECT_LE(std::fabs(list->contentY() - list->homeY()), list->cycleHeight() / 2 + 1200.0f / 60)
            << "stays near home";
        // A frame's travel is at most 20 units, so a change of more than half the 720 cycle can
        // only be the wrap.
        if (std::fabs(list->contentY() - last) > list->cycleHeight() / 2) ++wraps;
        if (list->isSnapping() && !snapping) {
            snapping = true;
            // The position from before the frame in which snapping began, so that frame's movement
            // counts as part of the snap.
            snapFrom = last;
            snapSpeed = Scroll()->velocity().y;
        }
        // Updated last, since the wrap check and the snap start both need the previous frame's
        // position.
        last = list->contentY();
        if (!list->isResting()) {
            EXPECT_EQ(Tune(), 0) << "the music waits for rest";
        }
    }
    ASSERT_TRUE(list->isResting());
    EXPECT_GE(wraps, 1);
    // The snap takes over while the fling is still moving, at more than 25 and no more than 80
    // units a second.
    EXPECT_GT(snapSpeed, 25.0f);
    EXPECT_LE(snapSpeed, 80.0f);
    // Adding one cycle before the remainder undoes a wrap during the snap: a difference of -660
    // becomes 60 ahead. No movement at all gives 0 and fails the next check.
    float ahead = std::fmod(list->contentY() - snapFrom + list->cycleHeight(), list->cycleHeight());
    EXPECT_GT(ahead, 0.0f) << "on upwards, to the next item";
    EXPECT_LT(ahead, kStep);
    EXPECT_FLOAT_EQ(Steps(), std::round(Steps()));
    EXPECT_EQ(Tune(), list->MusicIndexInSlot());
}

// The instruments scene's items are 145.5 high with 18 between them: a step of 163.5, so half a
// list is three steps and a fling can end with its target right on the wrap line.
TEST_F(MusicList, AFlingRestingHalfAListAwayGoesOnOneItemWithoutSpinningRound) {
    Build(6, 2, 145.5f, 163.5f);
    const Vec2 slot{kList.x + kList.width / 2, kList.y + kList.height / 2};
    // Collects the resting places of all twelve flings, to show at the end that the half-way case
    // really came up.
    std::set<float> restedAt;
    for (int start = 0; start < 6; ++start) {
        for (float direction : {1.0f, -1.0f}) {
            SCOPED_TRACE("from item " + std::to_string(start) + (direction > 0 ? " up" : " down"));
            list->ChangeMusic(start);
            Rest();
            input.Drag(slot - Vec2{0, 150 * direction}, slot + Vec2{0, 150 * direction}, 0.08);
            int frames = 0, passedInSnap = 0, item = list->MusicIndexInSlot();
            while (!list->isResting() && frames++ < 600) {
                runner.Step();
                if (list->MusicIndexInSlot() != item) {
                    item = list->MusicIndexInSlot();
                    // The frame that comes to rest counts too, because the last item may cross
                    // into the slot just as the snap ends.
                    passedInSnap += list->isSnapping() || list->isResting();
                }
            }
            ASSERT_TRUE(list->isResting());
            EXPECT_LE(passedInSnap, 1) << "the snap goes on to the next item only";
            EXPECT_NEAR(Steps(), std::round(Steps()), 1e-3);
            restedAt.insert(std::round(Steps()));
        }
    }
    // Either sign will do: 3 and -3 steps are a whole list of six apart and show the same item.
    EXPECT_TRUE(restedAt.count(3) || restedAt.count(-3)) << "some fling ends half a list from home";
}

TEST_F(MusicList, AReleaseWithoutSpeedSettlesOnTheNearestItemHalvesToEven) {
    // Pairs of the release position and the place to settle, in steps from home. 1.5 and 2.5 both
    // go to 2 and 0.5 goes to 0, while 1.3 and -0.7 simply go to the nearest.
    const std::pair<float, float> cases[] = {{1.5f, 2},   {2.5f, 2}, {0.5f, 0},
                                             {-1.5f, -2}, {1.3f, 1}, {-0.7f, -1}};
    for (auto [at, settles] : cases) {
        SCOPED_TRACE(at);
        Build();
        Rest();
        PointerEventData e;
        // The callbacks are called directly and the content is placed by hand between them, so the
        // release carries no speed. For 1.5 steps the content is put 180 beyond home. No frame
        // runs before the drag ends.
        list->OnBeginScrollDrag(e);
        auto* content = SceneNode::Find("Content");
        auto& rt = static_cast<RectTransform&>(content->transform());
        rt.SetAnchoredPosition({rt.anchoredPosition().x, list->homeY() + at * kStep});
        list->OnEndScrollDrag(e);
        Rest();
        EXPECT_NEAR(Steps(), settles, 1e-3);
    }
}

TEST_F(MusicList, FourItemsWithOneBandAskedStillGetTwoBandsASide) {
    Build(4, 1);
    SceneNode* content = SceneNode::Find("Content");
    // Two bands on either side of the four items make 4 * 5 children. The furthest top band comes
    // first, the originals sit at 8 to 11, and the bottom bands follow, nearest first.
    ASSERT_EQ(content->childCount(), 20);
    EXPECT_EQ(content->GetChild(0)->name(), "Item 0_TopBand2");
    EXPECT_EQ(content->GetChild(4)->name(), "Item 0_TopBand1");
    EXPECT_EQ(content->GetChild(8)->name(), "Item 0");
    EXPECT_EQ(content->GetChild(12)->name(), "Item 0_BottomBand1");
    EXPECT_EQ(content->GetChild(19)->name(), "Item 3_BottomBand2");
    // The cycle is the length of the original items, 480, not of all twenty children.
    EXPECT_FLOAT_EQ(list->cycleHeight(), 4 * kStep);
    EXPECT_FALSE(content->GetComponent<VerticalLayoutGroup>()->enabled()) << "moving never reflows";
}

TEST_F(MusicList, ASingleItemIsAPlainListThatPlaysIt) {
    // There is nothing to go round with one item, so the endless list is not set up, but its tune
    // must play and choosing it again must not stop it.
    Build(1);
    EXPECT_FALSE(list->isInitialized());
    EXPECT_EQ(Tune(), 0);
    list->ChangeMusic(0);
    EXPECT_EQ(Tune(), 0);
}

// A grid steps by rows: seven items in three flexible columns fill three rows, so one list
// length is three rows; without a marker the item nearest the viewport's middle is selected.
TEST_F(MusicList, AGridOfThreeColumnsCyclesByRowsAndSelectsAtTheViewportMiddle) {
    grid = true;
    Build(7);
    ASSERT_TRUE(list->isInitialized());
    EXPECT_EQ(list->Rows(7), 3);
    EXPECT_FLOAT_EQ(list->itemStep(), kStep);
    EXPECT_FLOAT_EQ(list->cycleHeight(), 3 * kStep);
    SceneNode* content = SceneNode::Find("Content");
    // Seven items and two bands a side make 7 * 5 = 35 cells, which fill eleven rows of three and
    // leave two cells in a twelfth.
    ASSERT_EQ(content->childCount(), 35);
    Rect area;
    ASSERT_TRUE(content->transform().ScreenRect(area));
    // 1200 for the rows, 220 for the gaps and 10 of padding: 1430.
    EXPECT_FLOAT_EQ(area.height, 12 * kItem + 11 * (kStep - kItem) + 10) << "twelve rows of copies and items";

    const float middle = kList.y + kList.height / 2;
    // The smallest distance is worked out here from all the children, independently of the
    // manager. Distances are compared, not nodes, because the items of one row are equally near
    // the middle.
    float nearest = 1e9f;
    for (SceneNode* child : content->children()) {
        Rect r;
        ASSERT_TRUE(child->transform().ScreenRect(r));
        nearest = std::min(nearest, std::fabs(r.center().y - middle));
    }
    Rect chosen;
    ASSERT_TRUE(list->ItemInSlot()->transform().ScreenRect(chosen));
    EXPECT_FLOAT_EQ(std::fabs(chosen.center().y - middle), nearest);
    EXPECT_EQ(Tune(), list->MusicIndexInSlot());
}

}  // namespace
}  // namespace pb::test
