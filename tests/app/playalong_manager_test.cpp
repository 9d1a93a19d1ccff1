// The play-along controller: the song and theme it opens on, the fallback without an endless
// list, choosing themes, and the header carousel that rotates the chosen theme into the middle.
#include <gtest/gtest.h>

#include <cmath>

#include "app/ads/AdManager.h"
#include "app/ads/InterstitialAdManager.h"
#include "app/haptics/HapticButtonOnClick.h"
#include "tests/app/playalong_fixture.h"
#include "tests/support/AdFixture.h"

namespace pb::test {
namespace {

using Manager = PlayAlongGameManager;

// Drives the play-along controller through a scene built in code and checks its map from theme to
// slot against where the buttons really stand. Build loads the scene and runs three frames, so a
// test usually starts with the opening theme chosen and the header still turning. Tests that need
// a known layout call ResetHeader, then ChangeTheme, and wait for isHeaderMoving to clear before
// ExpectAllOnSlots, which holds only at rest. One suite adds ad services to the scene, and a plain
// test covers the circular arithmetic without an engine.
class PlayAlongManager : public PlayAlongTest {
  protected:
    // Every header button stands exactly on its slot and none is hidden.
    void ExpectAllOnSlots() {
        // After the opening turn theme 3 is mapped to slot 4, so its button must stand at x = 200
        // + 150 * 4 = 800, which SlotOf turns back into 4. Entries are used without a null check,
        // so every header button has to exist.
        for (size_t i = 0; i < game->headerButtons.size(); ++i) {
            SCOPED_TRACE("header button " + std::to_string(i));
            EXPECT_TRUE(game->headerButtons[i]->node()->activeSelf());
            EXPECT_FLOAT_EQ(SlotOf(int(i)), float(game->themeIndexToSlot()[i]));
        }
    }

    // The header as laid out: theme i in slot i.
    void ResetHeader() {
        // The opening turn must finish first, or it would go on moving buttons after the reset. A
        // failed ASSERT here ends only this helper, not the calling test.
        ASSERT_TRUE(runner.RunUntil([&] { return !game->isHeaderMoving(); }, 3));
        std::vector<int> identity(game->headerButtons.size());
        for (size_t i = 0; i < identity.size(); ++i) identity[i] = int(i);
        game->ApplyThemeToSlotMap(identity);
        // The snap comes after the map because it places the buttons by the slots assigned there.
        game->SnapHeaderButtonsToAssignedSlots();
    }
    // Runs until the rotation ends; returns the times (from now) at which a step completed.
    std::vector<double> StepTimes() {
        std::vector<double> times;
        std::vector<int> before = game->themeIndexToSlot();
        double t = 0;
        while (game->isHeaderMoving() && t < 3) {
            runner.Step();
            t += 1.0 / 60;
            // The map changes when a step completes, not while the buttons slide, so each
            // difference from the previous map marks one step. Time is added before the check: a
            // step completed in the first frame is recorded at 1/60.
            if (game->themeIndexToSlot() != before) times.push_back(t), before = game->themeIndexToSlot();
        }
        return times;
    }
};

TEST_F(PlayAlongManager, SevenSongsSevenThemesAndNineButtonsOpenOnSongAndThemeThreeWithOneHeaderStep) {
    Build();
    ASSERT_TRUE(list->isInitialized());
    EXPECT_EQ(list->MusicIndexInSlot(), 3);
    EXPECT_EQ(Song(), 3);
    EXPECT_EQ(Stage(), "Theme 3(Clone)");

    // One step in the + direction: the button in the last slot is hidden on its way round.
    ASSERT_TRUE(game->isHeaderMoving());
    EXPECT_FALSE(game->headerButtons[8]->node()->activeSelf());
    // The turn began during Build's three frames, so two frames are taken off the half second.
    runner.RunFor(0.5 - 2.0 / 60);
    EXPECT_NEAR(SlotOf(3), 3.5f, 0.05f) << "half-way, eased";
    EXPECT_FALSE(game->headerButtons[8]->node()->activeSelf());
    ASSERT_TRUE(runner.RunUntil([&] { return !game->isHeaderMoving(); }, 1));
    EXPECT_EQ(game->themeIndexToSlot()[3], 4);
    EXPECT_EQ(game->themeIndexToSlot()[8], 0) << "came round to the first slot";
    ExpectAllOnSlots();
}

TEST_F(PlayAlongManager, TwoSongsOpenOnTheSecondAndOneSongPlaysWithoutTheEndlessList) {
    // The opening index is the smaller of 3 and the last index that themes, songs and buttons
    // share: min(3, min(7, 2, 9) - 1) = 1.
    Build({.songs = 2});
    EXPECT_TRUE(list->isInitialized());
    EXPECT_EQ(Song(), 1);
    EXPECT_EQ(Stage(), "Theme 1(Clone)");
}

TEST_F(PlayAlongManager, OneSongIsAPlainListWhoseOnlyItemPlaysAndAnimates) {
    Build({.songs = 1});
    EXPECT_FALSE(list->isInitialized());
    EXPECT_EQ(Song(), 0);
    EXPECT_TRUE(list->sidebarButtons[0]->GetComponent<Animator>()->enabled());
    EXPECT_EQ(Stage(), "Theme 0(Clone)") << "min(3, min(7 themes, 1 song, 9 buttons) - 1)";
}

TEST_F(PlayAlongManager, WithoutAMarkerTheSongInTheViewportsMiddleIsChosen) {
    Build({.marker = false});
    Rect item;
    ASSERT_TRUE(list->ItemInSlot()->transform().ScreenRect(item));
    // The list starts at y 100 and is 360 high, so the middle is 100 + 180 = 280.
    EXPECT_NEAR(item.center().y, kList.y + kList.height / 2, 0.5);
    EXPECT_EQ(Song(), 3);
}

TEST_F(PlayAlongManager, ChoosingThemesQuicklyLeavesOnlyTheLastOnTheStageWithHapticButtons) {
    Build();
    Rect r;
    ASSERT_TRUE(game->headerButtons[1]->transform().ScreenRect(r));
    input.Tap(r.center());
    // The rectangle is read only after the first tap, since buttons change place while the header
    // turns.
    ASSERT_TRUE(game->headerButtons[5]->transform().ScreenRect(r));
    input.Tap(r.center());
    runner.Step();
    EXPECT_EQ(Stage(), "Theme 5(Clone)");
    EXPECT_EQ(game->spawnedTemplates.size(), 1u);
    SceneNode* button = SceneNode::Find("Stage")->GetChild(0)->FindChild("Theme Button");
    EXPECT_NE(button->GetComponent<HapticButtonOnClick>(), nullptr);
    EXPECT_EQ(Song(), 3) << "songs and themes are separate choices";
}

TEST_F(PlayAlongManager, AMissingHeaderButtonKeepsTheHeaderStillButThemesStillChange) {
    Build({.missingHeader = 6});
    EXPECT_EQ(Stage(), "Theme 3(Clone)");
    EXPECT_FALSE(game->isHeaderMoving()) << "the carousel never set itself up";
    game->ChangeTheme(5);
    runner.RunFor(1.1);
    EXPECT_EQ(Stage(), "Theme 5(Clone)");
    for (int i : {3, 5, 8})
        EXPECT_FLOAT_EQ(SlotOf(i), float(i)) << "button " << i << " where the scene put it";
}

TEST_F(PlayAlongManager, ThemeEightFromTheLastSlotGoesBackFourQuarterSecondSteps) {
    // The default seven themes would leave no theme 8 to choose.
    Build({.themes = 9});
    ResetHeader();
    game->ChangeTheme(8);
    // From slot 8 to the middle slot 4 is -4, against +5 the other way, so the one second splits
    // into four steps of 0.25. Theme 0 passes through slots 8, 7, 6 and 5.
    auto times = StepTimes();
    ASSERT_EQ(times.size(), 4u);
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(times[k], 0.25 * (k + 1), 1.5 / 60) << "step " << k;
    EXPECT_EQ(game->themeIndexToSlot()[8], 4);
    EXPECT_EQ(game->themeIndexToSlot()[0], 5) << "the first theme went round to the end";
    ExpectAllOnSlots();
}

TEST_F(PlayAlongManager, EightButtonsShiftedExactlyHalfWayGoForwards) {
    Build({.themes = 8, .header = 8});
    ResetHeader();
    game->ChangeTheme(0);  // slot 0 to slot 4: four either way
    // One step of 1 s / 4, plus a frame of slack. Going backwards would have put theme 0 in slot 7
    // by now.
    runner.RunFor(0.25 + 1.0 / 60);
    EXPECT_EQ(game->themeIndexToSlot()[0], 1) << "the first step went +";
    ASSERT_TRUE(runner.RunUntil([&] { return !game->isHeaderMoving(); }, 2));
    EXPECT_EQ(game->themeIndexToSlot()[0], 4);
    ExpectAllOnSlots();
}

TEST_F(PlayAlongManager, AZeroDurationRotationEndsInTheFrameItStarts) {
    Build({.themes = 9, .headerShiftDuration = 0});
    ResetHeader();
    game->ChangeTheme(7);
    // No frame runs between the choice and this check, so all three steps from slot 7 to 4 must
    // end inside ChangeTheme.
    EXPECT_FALSE(game->isHeaderMoving());
    EXPECT_EQ(game->themeIndexToSlot()[7], 4);
    ExpectAllOnSlots();
}

TEST_F(PlayAlongManager, ANewChoiceMidRotationLeavesNoButtonHiddenOrBetweenSlots) {
    Build({.themes = 9});
    ResetHeader();
    game->ChangeTheme(8);
    runner.RunFor(0.4);  // in the second step
    // A copy, taken with one backward step complete: theme 2 is in slot 1 here, and the new
    // rotation has to carry it on to 4.
    const std::vector<int> done = game->themeIndexToSlot();
    game->ChangeTheme(2);
    int hidden = 0;
    for (int i = 0; i < 9; ++i) hidden += !game->headerButtons[i]->node()->activeSelf();
    // The two rotations turn opposite ways and so hide different buttons; a count of two would
    // mean the abandoned one left its button hidden.
    EXPECT_LE(hidden, 1) << "only the new rotation's button coming round";
    ASSERT_TRUE(runner.RunUntil([&] { return !game->isHeaderMoving(); }, 3));
    EXPECT_EQ(game->themeIndexToSlot()[2], 4);
    ExpectAllOnSlots();
    EXPECT_NE(done, game->themeIndexToSlot());
}

// With the ad services: a theme chosen when an interstitial is due waits for it with an empty
// stage; a second choice meanwhile (the ad no longer ready) comes at once, and the first is
// created when the ad closes, the last to complete.
class PlayAlongWithAds : public PlayAlongTestOn<AdTest> {};

TEST_F(PlayAlongWithAds, AThemeChosenWhileAnAdIsDueWaitsForItWithAnEmptyStage) {
    AdManager* manager = nullptr;
    Build({.themes = 9, .services = [&] {
               auto* node = SceneNode::Create("Services");
               manager = node->AddComponent<AdManager>();
               node->AddComponent<InterstitialAdManager>();
           }});
    Settle(4);
    ASSERT_TRUE(manager->IsInterstitialAdReady());
    ASSERT_TRUE(runner.RunUntil([&] { return Stage() == "Theme 3(Clone)"; }, 1))
        << "the first theme, before any ad is due";
    // Build and Settle have already used some of the time, so only the rest up to 91 is run.
    runner.RunFor(91 - engine.clock().time());  // past the first-ad delay

    game->ChangeTheme(6);
    runner.Step();
    EXPECT_EQ(Stage(), "") << "nothing on the stage while the ad shows";
    Settle();
    ASSERT_NE(ads->showingInterstitial(), nullptr);
    game->ChangeTheme(7);
    runner.Step();
    EXPECT_EQ(Stage(), "Theme 7(Clone)");
    ads->CloseInterstitial();
    Settle();
    EXPECT_EQ(Stage(), "Theme 6(Clone)") << "the request that completed last";
    EXPECT_EQ(game->spawnedTemplates.size(), 1u);
}

TEST(PlayAlongCarousel, ShiftsAreTakenRoundTheCircleTheShortWay) {
    struct Case {
        int shift, count, mod, normalized;
    };
    // For -4 of 9 the modulus is 5, which is over half the circle, so 5 - 9 = -4. For 4 of 8 it is
    // exactly half and stays +4. A count of zero or less gives 0 for both results.
    const Case cases[] = {{4, 8, 4, 4},   {5, 8, 5, -3}, {-4, 9, 5, -4}, {1, 9, 1, 1},
                          {-1, 9, 8, -1}, {12, 9, 3, 3}, {3, 0, 0, 0},   {7, -2, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.shift) + " of " + std::to_string(c.count));
        EXPECT_EQ(Manager::PositiveMod(c.shift, c.count), c.mod);
        EXPECT_EQ(Manager::NormalizeCircularShift(c.shift, c.count), c.normalized);
    }
}

}  // namespace
}  // namespace pb::test
