// The voice recorder: takes made of paused and resumed segments, the live waveform, playback
// between the crop handles, rewinding by taps and holds, saving, and a missing microphone.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/composer/RecordAudio.h"
#include "engine/core/Format.h"
#include "tests/app/composer_recorder_fixture.h"

namespace pb::test {
namespace {

// Drives the voice recorder through its buttons and sliders and checks the samples, files and
// settings that result. Tests set a tone on the headless microphone, run frames, and then look at
// the clip; tones of different levels show which stretch of time a sample came from. Expected
// sizes follow from 60 frames a second at 44.1 kHz, or 735 samples a frame, with room for the
// frames that taps use up. The last test uses the RecordAudio component alone, without the panel.
TEST_F(Recorder, ATakeHoldsItsPausedAndResumedSegmentsBackToBackAndTheWaveformCoversBoth) {
    mic->HearTone(440, 0.5f);
    Tap(0);
    EXPECT_TRUE(log.Contains("Starting Recording..."));
    EXPECT_TRUE(recorder->stopBtnWrapper->activeSelf());
    EXPECT_FALSE(recorder->recordBtnWrapper->activeSelf());
    EXPECT_EQ(recorder->pauseBtn->node()->GetComponentInChildren<Text>()->text, "Pause Rec");
    // The live waveform is redrawn every 0.1 s.
    std::vector<Texture*> pictures;
    // One second of frames. A redraw shows as a texture at another address than the last one
    // noted; the pointers are only compared, since the older textures may be gone.
    for (int i = 0; i < 60; ++i) {
        runner.Step();
        if (recorder->waveformTexture &&
            (pictures.empty() || pictures.back() != recorder->waveformTexture.get()))
            pictures.push_back(recorder->waveformTexture.get());
    }
    // About ten redraws are due in one second; one either way allows for where the interval falls
    // between frames.
    EXPECT_GE(pictures.size(), 9u);
    EXPECT_LE(pictures.size(), 11u);

    Tap(1);  // pause: what is heard now is not kept
    EXPECT_EQ(recorder->pauseBtn->node()->GetComponentInChildren<Text>()->text, "Resume Rec");
    // 60 frames and the taps' own: 735 samples a frame at 44.1 kHz.
    const size_t first = recorder->accumulatedSamples.size();
    EXPECT_NEAR(double(first), 63 * 735, 2 * 735);
    // Louder than both kept segments, so any of it leaking into the take would lift the peaks
    // checked below.
    mic->HearTone(440, 0.9f);
    runner.RunFor(1);
    mic->HearTone(440, 0.25f);
    Tap(1);  // resume
    runner.RunFor(0.5);
    Tap(0);  // stop

    ASSERT_NE(recorder->recordedClip, nullptr);
    const auto& take = recorder->recordedClip->data();
    EXPECT_EQ(recorder->recordedClip->name(), "FinalRecording");
    EXPECT_EQ(recorder->recordedClip->frequency(), 44100);
    // Half a second is 30 frames, and the taps add about three.
    EXPECT_NEAR(double(take.size() - first), 33 * 735, 2 * 735);
    // Stays 800 samples clear of the seam, a little over one frame (735), because the change of
    // tone can fall inside a frame.
    EXPECT_NEAR(Peak(take, 0, first - 800), 0.5, 0.01);
    EXPECT_NEAR(Peak(take, first + 800, take.size()), 0.25, 0.01);
    EXPECT_EQ(BarHeight(100), 61);  // peak 0.5: a bar of 60 rows and the middle one
    // The first segment is about two thirds of the take, so this column shows the second one: peak
    // 0.25 gives 30 rows and the middle one.
    EXPECT_EQ(BarHeight(650), 31);
    EXPECT_TRUE(recorder->cropControlsContainer->activeSelf());
    EXPECT_TRUE(Interactable(recorder->playBtn.Get()));
    EXPECT_TRUE(Interactable(recorder->saveBtn.Get()));
}

TEST_F(Recorder, PlaybackRunsBetweenTheCropHandlesAndRestartsAtTheStartHandle) {
    mic->HearTone(300, 0.3f);
    Take(2);
    const float length = recorder->recordedClip->length();
    // For a take of about 2 s, the kept part runs from about 0.5 s to 1.5 s.
    recorder->startCropSlider->SetValue(0.25f);
    recorder->endCropSlider->SetValue(0.75f);
    Tap(2);  // before the start handle: starts there
    EXPECT_TRUE(Source()->isPlaying());
    // The tolerance covers the few frames that play on during the tap itself.
    EXPECT_NEAR(Source()->time(), 0.25 * length, 0.06);
    runner.RunFor(0.3);
    Tap(2);  // pause inside the kept part...
    // Read while paused, so it is the exact place from which playback should go on.
    const float at = Source()->time();
    Tap(2);  // ...and play on from there
    EXPECT_NEAR(Source()->time(), at, 0.06);
    // The whole take's length is twice the kept part, so the end handle is certain to be reached.
    runner.RunFor(length);  // playback stops by itself at the end handle and goes back to the start one
    EXPECT_FALSE(Source()->isPlaying());
    EXPECT_NEAR(Source()->time(), 0.25 * length, 0.03);
    EXPECT_FALSE(Interactable(recorder->pauseBtn.Get()));
}

TEST_F(Recorder, TheCropHandlesNeverComeCloserThanTheGap) {
    mic->HearTone(300, 0.3f);
    Take(1);
    // The start handle dragged past the end handle stops short of it.
    input.Press({kTrack.x, kTrack.y + 20});
    // The drag ends at x = 1200, and (1200 - 300) / 1000 = 0.9, which is still inside the allowed
    // range.
    input.Glide({kTrack.x, kTrack.y + 20}, {kTrack.x + kTrack.width - 100, kTrack.y + 20}, 10);
    input.Release({kTrack.x + kTrack.width - 100, kTrack.y + 20});
    runner.Step();
    EXPECT_NEAR(recorder->startCropSlider->value(), 0.9f, 0.002);
    // The end handle is at 1 and the smallest gap is 0.05, so 0.99 is held back to 0.95.
    recorder->startCropSlider->SetValue(0.99f);
    EXPECT_FLOAT_EQ(recorder->startCropSlider->value(), 0.95f);
    EXPECT_FLOAT_EQ(recorder->startCropOverlayImage->fillAmount, 0.95f);
    recorder->startCropSlider->SetValue(0.3f);
    // The gap works from the other side as well: with the start at 0.3, the end can't go below
    // 0.35.
    recorder->endCropSlider->SetValue(0.1f);
    EXPECT_FLOAT_EQ(recorder->endCropSlider->value(), 0.35f);
    // The end shade covers what is cut off on the right, 1 - 0.35.
    EXPECT_FLOAT_EQ(recorder->endCropOverlayImage->fillAmount, 0.65f);
    EXPECT_TRUE(log.Contains("Updating Start Crop Overlay Image Fill Amount: 0.3"));
}

TEST_F(Recorder, RewindJumpsBackOnATapAndScrubsWhileHeldWithoutAJumpOnRelease) {
    mic->HearTone(300, 0.3f);
    Take(5);
    // Moving the playback slider moves the source too: 0.8 of about 5 s is about 4 s.
    recorder->playbackSlider->SetValue(0.8f);
    runner.Step();
    const float length = recorder->recordedClip->length();
    EXPECT_NEAR(Source()->time(), 0.8 * length, 0.01);
    // Held for 0.3 s, which is too short to count as a hold, so the release acts as a tap.
    input.Press(ButtonAt(3));
    runner.RunFor(0.3);
    input.Release(ButtonAt(3));
    runner.Step();
    EXPECT_NEAR(Source()->time(), 0.8 * length - 1, 0.01) << "a short tap jumps back one second";

    const float before = Source()->time();
    input.Press(ButtonAt(3));
    runner.RunFor(0.45);
    EXPECT_NEAR(Source()->time(), before, 0.01) << "nothing moves before the hold starts";
    // Now held for 0.65 s. The hold starts at 0.5 s, which leaves 0.15 s of scrubbing at ten
    // seconds per second, or about 1.5 s back.
    runner.RunFor(0.2);
    EXPECT_NEAR(Source()->time(), before - 10 * 0.15, 0.25) << "about a second per tenth of a second held";
    // Another second would scrub back 10 s, more than the roughly 1.5 s left, so the position must
    // stop at 0 and not go negative.
    runner.RunFor(1);
    EXPECT_FLOAT_EQ(Source()->time(), 0);
    EXPECT_FALSE(Interactable(recorder->rewindBtnComponent->GetComponent<Button>()));
    input.Release(ButtonAt(3));
    runner.Step();
    EXPECT_FALSE(recorder->isRewinding)
        << "the release ends the hold though the button went grey under the finger";
    EXPECT_FLOAT_EQ(Source()->time(), 0);
}

TEST_F(Recorder, SavingWritesTheCropAddsOnePathAndOneSoundButtonAndClosesThePanel) {
    mic->HearTone(300, 0.3f);
    Take(2);
    const int total = recorder->recordedClip->samples();
    recorder->startCropSlider->SetValue(0.5f);
    // Fixed just before the tap on save, because the file name is made from the time of saving.
    WallClock::Simulate(SavingTime());
    Tap(4);
    const std::string folder = (dataDir / "SavedAudioClips").string();
    const std::string path = folder + "/recording_20250303_140509.wav";
    ASSERT_TRUE(std::filesystem::exists(path));
    // A 44 byte WAV header and two bytes per mono sample. Subtracting the halved count keeps the
    // odd sample: of 5 samples the crop starts at 2 and 3 remain.
    EXPECT_EQ(std::filesystem::file_size(path), 44u + 2u * uint32_t(total - total / 2));
    EXPECT_EQ(engine.settings().GetString("SavedAudioPaths"), path);
    EXPECT_EQ(manager->soundsWrapper->childCount(), 1);
    EXPECT_FALSE(manager->recordingModal->activeSelf());
    EXPECT_FALSE(manager->isModalOpen);
    EXPECT_TRUE(log.Contains("Closing Audio Modal: Cleaning up resources..."));
    EXPECT_EQ(recorder->recordedClip, nullptr);

    // Again within the same second: the file is replaced, its path listed once more.
    manager->ShowRecordingModal();
    runner.Step();
    Take(0.5);
    // Set again because the second file must get the very same name.
    WallClock::Simulate(SavingTime());
    Tap(4);
    EXPECT_EQ(engine.settings().GetString("SavedAudioPaths"), path + ";" + path);
    EXPECT_EQ(manager->soundsWrapper->childCount(), 2);
    // The second take lasts about half a second and the first crop over one, so a size below one
    // second's worth shows that the old contents are gone.
    EXPECT_LT(std::filesystem::file_size(path), 44u + 2u * 44100);
    // A second store reads the file from disk, so this doesn't just see values held in memory.
    SettingsStore reread((dataDir / "settings.json").string());
    EXPECT_EQ(reread.GetString("SavedAudioPaths"), path + ";" + path) << "the store was saved";

    // The saved takes load back from the settings store; a path whose file is gone is skipped.
    engine.settings().SetString("SavedAudioPaths", path + ";" + folder + "/gone.wav;" + path);
    manager->LoadAudioClipsFromSettingsStore();
    // Of the three listed paths, the missing one adds no clip, and the path listed twice loads
    // twice.
    ASSERT_EQ(manager->recordedClips.size(), 2u);
    EXPECT_EQ(manager->recordedClips[0]->channels(), 1);
    EXPECT_EQ(manager->recordedClips[0]->frequency(), 44100);
}

TEST_F(Recorder, WithoutAMicrophoneThePanelSaysSoAndStaysIdle) {
    mic->SetDevices({});
    Tap(0);
    EXPECT_FALSE(recorder->isRecording);
    ASSERT_TRUE(recorder->microphoneMessage->node()->activeSelf());
    EXPECT_EQ(recorder->microphoneMessage->text, AudioRecorderUI::NoMicrophoneText);
    EXPECT_TRUE(recorder->recordBtnWrapper->activeSelf());
    EXPECT_FALSE(recorder->stopBtnWrapper->activeSelf());
    EXPECT_FALSE(Interactable(recorder->playBtn.Get()));
    EXPECT_FALSE(Interactable(recorder->saveBtn.Get()));
    // Pressing the disabled save button must have no effect; not even the folder is created.
    Tap(4);
    EXPECT_FALSE(std::filesystem::exists(dataDir / "SavedAudioClips"));
    // Closing also hides the message, so the next opening doesn't show it.
    Tap(5);  // close
    EXPECT_FALSE(manager->isModalOpen);
    EXPECT_FALSE(recorder->microphoneMessage->node()->activeSelf());
    // A microphone plugged in later just works.
    mic->SetDevices({"Headless Microphone"});
    manager->ShowRecordingModal();
    runner.Step();
    mic->HearTone(300, 0.3f);
    Take(0.5);
    EXPECT_NE(recorder->recordedClip, nullptr);
}

TEST_F(Recorder, RecordAudioKeepsWhatWasHeardBetweenStartAndStop) {
    auto* plain = SceneNode::Create("Plain Recorder")->AddComponent<RecordAudio>();
    plain->audioSource = SceneNode::Create("Plain Speaker")->AddComponent<AudioSource>();
    plain->audioSource->SetPlayOnAwake(false);
    mic->HearTone(500, 0.3f);
    plain->StartRecording();
    EXPECT_TRUE(log.Contains("Recording started"));
    runner.RunFor(1);
    plain->StopRecording();
    EXPECT_FALSE(plain->isRecording);
    // The cropped clip is checked only after a few more frames, not straight after StopRecording.
    runner.RunFor(0.15);
    ASSERT_NE(plain->recordedClip, nullptr);
    EXPECT_EQ(plain->recordedClip->name(), "CroppedRecording");
    EXPECT_NEAR(plain->recordedClip->length(), 1.0, 0.05);
    // The message is built from the clip's real length, so the check doesn't depend on the exact
    // number of frames recorded.
    EXPECT_TRUE(log.Contains(Format("Recording cropped. Duration: {0:F2}s", plain->recordedClip->length())));
    plain->PlayRecording();
    EXPECT_TRUE(plain->audioSource->isPlaying());
    EXPECT_TRUE(log.Contains(Format("Playing audio clip: {0:F2}s", plain->recordedClip->length())));
    plain->StopPlayback();
    EXPECT_FALSE(plain->audioSource->isPlaying());

    // With no microphone nothing starts.
    mic->SetDevices({});
    // A fresh component, so the earlier recording can't affect the result.
    auto* none = SceneNode::Create("No Mic Recorder")->AddComponent<RecordAudio>();
    none->StartRecording();
    EXPECT_FALSE(none->isRecording);
}

}  // namespace
}  // namespace pb::test
