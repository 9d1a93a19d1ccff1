// The composer as a child meets it: opened from its home tile, a band of two characters, a loop
// switched by a tap, a song sung into the recorder and saved, and home again.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/ads/AdManager.h"
#include "app/composer/ComposerInstrument.h"
#include "app/composer/ComposerManager.h"
#include "app/content/ComposerSounds.h"
#include "app/shell/SceneNavigator.h"
#include "engine/audio/HeadlessMicrophone.h"
#include "engine/audio/Synthesizer.h"
#include "engine/midi/SynthService.h"
#include "tests/support/AppFixture.h"
#include "tests/support/SectionFixture.h"

namespace pb::test {
namespace {

// Plays through the app's real composer scene, reached from the home screen by tapping its tile.
// SetUp launches the app, switches to the built-in voices, opens the scene and waits for its
// sounds before it looks up the manager. Tests then act on nodes by name, and judge the result by
// which clips are sounding, how loud the output is and what has been saved. Nodes are looked up
// afresh for each action, as panels and buttons come and go.
class ComposerScene : public SectionTestOn<AppTest> {
  protected:
    void SetUp() override {
        SectionTestOn<AppTest>::SetUp();
        Launch();
        // The built-in voices render the loops in a blink; the app itself uses the sound font.
        engine.settings().SetString(SynthService::SoundFontKey, kBuiltInSoundFont);
        SceneNavigator::NavigateTo("HomeScene");
        runner.Step(3);
        ASSERT_TRUE(TapNode("Composer Tile"));
        // RunUntil also ends when its five seconds are up, so the scene name is asserted
        // afterwards.
        runner.RunUntil([&] { return engine.scenes().activeSceneName() == "Composer"; }, 5);
        ASSERT_EQ(engine.scenes().activeSceneName(), "Composer");
        // The loops must be ready before a test checks what is sounding.
        ComposerSounds::WaitUntilReady();
        Settle();
        runner.Step(3);
        manager = SceneNode::FindObjectOfType<ComposerManager>();
        ASSERT_NE(manager, nullptr);
    }
    // Uses EXPECT because an ASSERT can't be used in a function that returns a value. A missing
    // node therefore fails the test, but the calling test carries on.
    Vec2 Center(const std::string& name) {
        Rect r;
        SceneNode* n = SceneNode::Find(name);
        EXPECT_TRUE(n && n->transform().ScreenRect(r)) << name;
        return r.center();
    }
    void Drag(Vec2 from, Vec2 to) {
        input.Press(from);
        input.Glide(from, to, 15);
        input.Release(to);
        runner.Step();
    }
    double Loudness(double seconds) {
        // Marks how much has been heard so far, so the level covers only the time that follows and
        // not earlier sound.
        const int64_t mark = HeardFrames();
        runner.RunFor(seconds);
        return HeardRms(mark);
    }

    ComposerManager* manager = nullptr;
};

TEST_F(ComposerScene, AChildBuildsABandSingsASongKeepsItAndGoesHome) {
    EXPECT_EQ(AdManager::Instance()->currentScene, "Composer");
    EXPECT_TRUE(AdManager::Instance()->IsBannerAdShowing());
    // Measured before a character is placed, as the base line for the band's level below.
    const double masterAlone = Loudness(1);
    EXPECT_GT(masterAlone, 0.001) << "the master pad plays from the start";
    EXPECT_EQ(Sounding()["master_pad"], 1);

    Drag(Center("Drummer"), Center("Slot 1"));
    // The double bass belongs to the second panel, which has to be shown before its tile can be
    // dragged.
    ASSERT_TRUE(TapNode("Bass Group"));
    runner.Step();
    EXPECT_TRUE(manager->instrumentPanels[1]->activeSelf());
    EXPECT_FALSE(manager->instrumentPanels[0]->activeSelf());
    Drag(Center("Double Bass"), Center("Slot 5"));
    runner.Step(2);
    auto sounding = Sounding();
    EXPECT_EQ(sounding["drums_beat_1"], 1);
    EXPECT_EQ(sounding["bass_double_1"], 1);
    const double band = Loudness(1);
    // Compared with the pad measured in the same run, so the check doesn't depend on an absolute
    // level.
    EXPECT_GT(band, masterAlone * 1.5) << "the band is heard over the pad";
    EXPECT_LT(band, 0.35) << "and never blares";
    // Every loop plays in step with the master.
    for (auto& s : manager->slaveSources)
        if (s->isPlaying()) {
            // 512 samples are under 12 ms at 44.1 kHz, which allows for small differences in
            // position but not for a loop started off the beat.
            EXPECT_LE(std::abs(s->timeSamples() - manager->masterSource->timeSamples()), 512);
        }

    // The placed copy has the "(Clone)" name, so this taps the one in the slot and not the tile in
    // the list.
    ASSERT_TRUE(TapNode("Drummer(Clone)"));
    runner.Step();
    EXPECT_EQ(Sounding()["drums_beat_2"], 1);

    // The recorder: the band hushes while the child sings.
    HeadlessMicrophone::Current()->HearTone(330, 0.4f);
    ASSERT_TRUE(TapNode("Record Button"));
    runner.Step(2);
    ASSERT_TRUE(SceneNode::Find("Recorder Panel")->activeInHierarchy());
    // Covers all slots, including empty ones.
    for (auto& s : manager->slaveSources) EXPECT_EQ(s->volume(), 0);
    ASSERT_TRUE(TapNode("Rec Button"));
    runner.RunFor(2);
    ASSERT_TRUE(TapNode("Stop Button"));
    runner.Step();
    ASSERT_TRUE(TapNode("Save Button"));
    runner.Step(2);
    // Only one take has been saved, so the setting is a single path without a separator and can be
    // used as a file name.
    const std::string paths = engine.settings().GetString("SavedAudioPaths");
    ASSERT_FALSE(paths.empty());
    EXPECT_TRUE(std::filesystem::exists(paths));
    EXPECT_EQ(std::filesystem::path(paths).parent_path(), dataDir / "SavedAudioClips");
    // Takes off the 44 byte header, then two bytes per sample at 44100 a second: 176,444 bytes
    // would be exactly 2 s.
    EXPECT_NEAR(double(std::filesystem::file_size(paths) - 44) / 2 / 44100, 2.0, 0.1);
    EXPECT_FALSE(SceneNode::Find("Recorder Panel"));
    ASSERT_TRUE(TapNode("Recorded Sound Button(Clone)"));
    runner.Step();
    EXPECT_EQ(Sounding()["SavedCrop"], 1) << "the new button plays the take";
    EXPECT_EQ(manager->slaveSources[0]->volume(), 1) << "the band is back";

    ASSERT_TRUE(TapNode("Home Button"));
    runner.RunUntil([&] { return engine.scenes().activeSceneName() == "HomeScene"; }, 3);
    EXPECT_EQ(engine.scenes().activeSceneName(), "HomeScene");
    runner.Step(2);
    // Looks for any clip with the drum prefix, so it doesn't matter which of the drummer's loops
    // was last playing.
    for (auto& [clip, n] : Sounding()) EXPECT_EQ(clip.find("drums_"), std::string::npos) << clip;
}

TEST_F(ComposerScene, WithoutAMicrophoneTheRecorderSaysSoAndTheBandPlaysOn) {
    HeadlessMicrophone::Current()->SetDevices({});
    Drag(Center("Drummer"), Center("Slot 2"));
    ASSERT_TRUE(TapNode("Record Button"));
    runner.Step(2);
    ASSERT_TRUE(TapNode("Rec Button"));
    runner.Step();
    ASSERT_NE(SceneNode::Find("Microphone Message"), nullptr) << "the grown-up is told";
    // The record button is still there, so the panel has not switched over to its stop button.
    EXPECT_NE(SceneNode::Find("Rec Button"), nullptr) << "still idle";
    ASSERT_TRUE(TapNode("Close Button"));
    runner.Step(2);
    // The drummer went into slot 2, which is index 1 here; its volume must be full again after
    // closing.
    EXPECT_EQ(manager->slaveSources[1]->volume(), 1);
    EXPECT_EQ(Sounding()["drums_beat_1"], 1);
}

}  // namespace
}  // namespace pb::test
