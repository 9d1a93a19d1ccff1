// The composer's band: tiles dragged into slots, loops kept in step with the master, taps that
// switch loops, the recorder panel silencing the band, and the periodic interstitial.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/services/LocalRemoteConfig.h"
#include "tests/app/composer_fixture.h"

namespace pb::test {
namespace {

// Plays the composer as a user would and reads back what sounds. Build sets up the scene, drags
// and taps place or switch tiles, and the tests then look at the copy in the slot and at the
// slot's audio source. Volumes and the equalizer follow the state of the band, so a frame is
// stepped between an action and most checks of them. The second half moves the clock forward and
// counts the requests for interstitials under different remote configurations.
class Band : public ComposerTest {};

TEST_F(Band, ATileDroppedOnASlotPlaysItsFirstLoopThereInStepWithTheMaster) {
    Build();
    // Tiles are counted from 0 and slots from 1, so this carries the first tile to the second
    // slot.
    DragTile(TileCenter(0), SlotCenter(2));
    ComposerInstrument* placed = Placed(2);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->currentIndex, 2);
    EXPECT_TRUE(placed->isClonedInstance);
    EXPECT_EQ(Playing(placed), "playing1");
    EXPECT_EQ(Slot(2)->clip()->name(), "T0 a");
    EXPECT_TRUE(Slot(2)->isPlaying());
    // A new loop has to start within the drift that the manager tolerates, because smaller offsets
    // are not corrected later.
    EXPECT_LE(std::abs(Slot(2)->timeSamples() - master->timeSamples()), ComposerManager::MaxDriftSamples);
    EXPECT_TRUE(log.Contains("Dropping onto Droppable: Slot 2"));
    runner.Step();
    // The occupied slot is audible and the empty one is silent.
    EXPECT_EQ(Slot(2)->volume(), 1);
    EXPECT_EQ(Slot(1)->volume(), 0);
    EXPECT_TRUE(manager->playingEqualizer->activeSelf());
    runner.RunFor(0.25);
    EXPECT_TRUE(log.Contains("DelayedPlay"));
}

TEST_F(Band, ATileDroppedBetweenSlotsDisappearsAndNothingPlays) {
    Build();
    // Half a slot's width plus 20 from the centre is 20 beyond the slot's right edge, so the drop
    // misses it.
    DragTile(TileCenter(1), {SlotCenter(1).x + kSlotW / 2 + 20, SlotCenter(1).y});
    runner.Step();
    EXPECT_TRUE(log.Contains("Dropped in wild, destroying if cloned."));
    // The copy made for the drag must be destroyed too, or it would stay on the canvas without a
    // slot.
    EXPECT_EQ(Copies(), 0);
    for (int n = 1; n <= kSlots; ++n) EXPECT_FALSE(Slot(n)->isPlaying()) << n;
    EXPECT_FALSE(manager->playingEqualizer->activeSelf());
}

TEST_F(Band, ADropOnAPlacedTileReplacesItAndMutesTheLeaverBeforeTheNewLoopTakesOver) {
    Build();
    DragTile(TileCenter(0), SlotCenter(1));
    // Onto the first tile's character: a child of the slot counts as the slot.
    DragTile(TileCenter(2), SlotCenter(1));
    runner.Step();
    EXPECT_TRUE(log.Contains("Mute"));
    ComposerInstrument* placed = Placed(1);
    ASSERT_NE(placed, nullptr);
    // One child means that the first tile has really left the slot and does not lie hidden under
    // the second.
    EXPECT_EQ(SlotNode(1)->childCount(), 1);
    EXPECT_EQ(placed->instrumentClips[0]->name(), "T2 a");
    EXPECT_EQ(Slot(1)->clip()->name(), "T2 a");
    // Both tiles use the same audio source, so muting the leaver after the new loop took over
    // would leave this at 0.
    EXPECT_EQ(Slot(1)->volume(), 1);
    EXPECT_TRUE(log.Contains("Hit Object: Tile 0(Clone)")) << "the drop landed on the tile already there";
}

TEST_F(Band, TapsOnAPlacedTileAlternateItsLoopsAndDancesAndTapsInThePanelDoNothing) {
    Build();
    DragTile(TileCenter(3), SlotCenter(3));
    input.Tap(TileCenter(3));
    runner.Step();
    EXPECT_EQ(Copies(), 1) << "a tap in the panel makes no copy";
    // The drop itself has started the first loop, so the first tap leads to the second one. With
    // two loops the third tap is back at the second.
    const struct {
        const char* animation;
        const char* clip;
    } expected[] = {{"playing2", "T3 b"}, {"playing1", "T3 a"}, {"playing2", "T3 b"}};
    for (auto& e : expected) {
        input.Tap(SlotCenter(3));
        runner.Step();
        EXPECT_EQ(Playing(Placed(3)), e.animation);
        EXPECT_EQ(Slot(3)->clip()->name(), e.clip);
        EXPECT_TRUE(Slot(3)->isPlaying());
    }
}

TEST_F(Band, AVerticalSwipeOnAPanelTileScrollsThePanelAndMakesNoCopy) {
    Build();
    // The panel's resting position need not be 0, so the movement is measured from here.
    const float before = scroll->content->anchoredPosition().y;
    DragTile(TileCenter(2), TileCenter(0));
    EXPECT_EQ(Copies(), 0);
    EXPECT_GT(scroll->content->anchoredPosition().y, before + 100);
}

TEST_F(Band, APlacedTileDraggedOutOfItsSlotLeavesTheBand) {
    Build();
    DragTile(TileCenter(0), SlotCenter(1));
    runner.Step();
    // This point lies outside the slots, so the tile is dropped in the open and its slot falls
    // silent.
    DragTile(SlotCenter(1), {1300, 300});
    runner.Step(2);
    EXPECT_EQ(Placed(1), nullptr);
    EXPECT_EQ(Slot(1)->volume(), 0);
    EXPECT_TRUE(log.Contains("Mute"));
}

TEST_F(Band, SlotLoopsAreMovedBackInStepOnlyWhenTheyDriftMoreThan512Samples) {
    Build();
    DragTile(TileCenter(0), SlotCenter(1));
    runner.Step();
    // Offsets on both sides of the limit and in both directions: 600 and -600 are pulled back to
    // 0, while 500 and -500 stay as they are. Correcting each small offset would mean a jump in
    // the sound each time.
    for (int drift : {500, 600, -600, -500}) {
        runner.Step();  // both advance by the same frame, so the offset survives unless corrected
        Slot(1)->SetTimeSamples(master->timeSamples() + drift);
        // One frame gives the manager the chance to compare the slot with the master.
        runner.Step();
        const int offset = Slot(1)->timeSamples() - master->timeSamples();
        if (std::abs(drift) > 512)
            EXPECT_EQ(offset, 0) << drift;
        else
            EXPECT_EQ(offset, drift) << drift;
    }
}

TEST_F(Band, TheRecorderPanelSilencesEverySlotAndHidesTheEqualizerUntilItCloses) {
    Build();
    DragTile(TileCenter(0), SlotCenter(1));
    DragTile(TileCenter(1), SlotCenter(2));
    runner.Step();
    ASSERT_TRUE(manager->playingEqualizer->activeSelf());
    manager->ShowRecordingModal();
    // The volumes are read a frame after the panel opens, and again a frame after it closes.
    runner.Step();
    EXPECT_TRUE(manager->recordingModal->activeSelf());
    EXPECT_EQ(Slot(1)->volume(), 0);
    EXPECT_EQ(Slot(2)->volume(), 0);
    EXPECT_FALSE(manager->playingEqualizer->activeSelf());
    manager->HideRecordingModal();
    runner.Step();
    EXPECT_EQ(Slot(1)->volume(), 1);
    EXPECT_EQ(Slot(2)->volume(), 1);
    // Closing the panel brings back only the slots that hold a tile; the third was empty and stays
    // silent.
    EXPECT_EQ(Slot(3)->volume(), 0);
    EXPECT_TRUE(manager->playingEqualizer->activeSelf());
}

TEST_F(Band, EachRecordingAddsOneButtonAtTheRightEndOfTheStripAndScrollsToIt) {
    Build();
    for (int i = 0; i < 6; ++i) {
        manager->AddRecordedClip(Tone("Take " + std::to_string(i), 0.5f));
        runner.Step(2);
        SceneNode* wrapper = manager->soundsWrapper.Get();
        // Read after each take, so the button just added is the last child, at index i.
        ASSERT_EQ(wrapper->childCount(), i + 1);
        auto* last = wrapper->GetChild(i)->GetComponent<RecordedAudioButton>();
        EXPECT_EQ(last->audioClip->name(), "Take " + std::to_string(i));
        EXPECT_TRUE(last->isRecordedClip);
        EXPECT_EQ(manager->recordedClips.size(), size_t(i + 1));
    }
    // A normalized position of 1 is the right end of the strip.
    EXPECT_FLOAT_EQ(strip->horizontalNormalizedPosition(), 1);
    Rect r;
    // The tap works only because the strip has scrolled: the sixth button must be on screen to be
    // hit at its centre.
    manager->soundsWrapper->GetChild(5)->transform().ScreenRect(r);
    input.Tap(r.center());
    runner.Step();
    EXPECT_EQ(Sounding()["Take 5"], 1) << "a sound button plays its take";
}

TEST_F(Band, TheHomeButtonLoadsTheHomeSceneAndLeavingStopsEveryLoop) {
    Build();
    // An empty scene under this name is enough for the button to have something to load.
    engine.scenes().Register("HomeScene", [] {});
    DragTile(TileCenter(0), SlotCenter(1));
    input.Tap({1775, 975});
    runner.Step(3);
    EXPECT_EQ(engine.scenes().activeSceneName(), "HomeScene");
    // The loop was playing when the scene changed, so a source that outlived its scene would show
    // up here.
    EXPECT_TRUE(Sounding().empty());
}

// The periodic interstitial: the interval from remote configuration, read anew before each wait.
struct IntervalCase {
    const char* name;
    const char* remote;  // JSON, or "" for none
    float defaultMins;
    float seconds;     // the interval once configuration has answered
    const char* line;  // what the manager says about it
};

class Interval : public ComposerTest, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(Interval, AnInterstitialIsAskedForEveryIntervalWhileTheRecorderIsClosed) {
    const IntervalCase& c = GetParam();
    if (*c.remote) {
        // The file and the service that reads it are in place before the composer is built, so
        // that the manager meets this value on its first read.
        std::ofstream(dataDir / "remote.json") << c.remote;
        Services::Get().Use(std::make_unique<LocalRemoteConfig>((dataDir / "remote.json").string()));
    }
    Build({.defaultComposerAdMins = c.defaultMins});
    Settle();
    auto said = [&] {
        // Compares only the start of each line, because the failure message goes on after "Error:
        // " with a text that the table leaves open.
        for (const std::string& t : log.texts())
            if (t.rfind(c.line, 0) == 0) return true;
        return false;
    };
    // The answer may take some frames to arrive, so this waits for the line, and the check after
    // it reports a case where it never came.
    runner.RunUntil(said, 2);
    EXPECT_TRUE(said()) << c.name;
    EXPECT_FLOAT_EQ(manager->composerAdIntervalSeconds, c.seconds);
    // Stops just short of the due time and then steps over it: for 120 seconds, nothing at 119.9
    // and one request at 120.1.
    FastForward(c.seconds - 0.1);
    EXPECT_EQ(AdRequests(), 0);
    runner.RunFor(0.2);
    EXPECT_EQ(AdRequests(), 1);
    // A request that falls while the recorder is open is skipped; the next comes a full interval later.
    manager->ShowRecordingModal();
    // With 120 seconds, the request due at 240 falls in this stretch and is dropped. The one at
    // 360 comes after the panel has closed and brings the count to 2.
    FastForward(c.seconds);
    EXPECT_EQ(AdRequests(), 1);
    manager->HideRecordingModal();
    FastForward(c.seconds);
    EXPECT_EQ(AdRequests(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Composer, Interval,
    ::testing::Values(
        IntervalCase{"no remote value", "", 2, 120,
                     "[ComposerManager] Interstitial interval set to 2 minutes (120 seconds)."},
        IntervalCase{"half a minute", R"({"COMPOSER_AD_MINS": 0.5})", 2, 30,
                     "[ComposerManager] Interstitial interval set to 0.5 minutes (30 seconds)."},
        IntervalCase{"zero", R"({"COMPOSER_AD_MINS": 0})", 2, 120,
                     "[ComposerManager] Invalid COMPOSER_AD_MINS: 0. Using default 2 minutes."},
        IntervalCase{"negative", R"({"COMPOSER_AD_MINS": -1})", 2, 120,
                     "[ComposerManager] Invalid COMPOSER_AD_MINS: -1. Using default 2 minutes."},
        IntervalCase{
            "a default of half a minute, answered by nothing", R"({"COMPOSER_AD_MINS": "soon"})", 0.5f, 60,
            "[ComposerManager] Failed to fetch COMPOSER_AD_MINS. Using default 0.5 minutes. Error: "}),
    [](const auto& info) {
        std::string n = info.param.name;
        // Test names may not contain spaces, so "half a minute" becomes "half_a_minute". The cast
        // is needed because isalnum is undefined for negative char values.
        for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return n;
    });

}  // namespace
}  // namespace pb::test
