/*
 * Drives audio sources through simulated frames and checks the very samples that reach the
 * headless device. A default frame is 1/60 s, which is 800 sample frames at 48 kHz, and most
 * expected positions are multiples of that. A test notes device.framesPlayed() before it steps the
 * runner, then cuts out what was played from there with Left. Clips filled by Ramp give
 * neighbouring frames different values, so a heard sample tells which clip frame it came from. The
 * mixer behind the sources is reached through one global accessor, and the mixer clock test runs
 * it with no device at all.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "engine/audio/AudioSource.h"
#include "engine/audio/WavFile.h"
#include "tests/audio/AudioTestSupport.h"

namespace pb::test {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::FloatEq;

// Plays a one-shot from its Update in the frame a tap arrives, as a tap handler would.
class TapToPlay : public Component {
    PB_COMPONENT(TapToPlay)
  public:
    std::shared_ptr<AudioClip> clip;
    bool tapped = false;
    void Update() override {
        if (!tapped) return;
        // Cleared before playing, so one tap gives one note however many frames follow.
        tapped = false;
        GetComponent<AudioSource>()->PlayOneShot(clip, 0.5f);
    }
};

TEST_F(AudioTest, OneShotFromATapIsHeardFromTheFirstSampleOfThatFrame) {
    auto note = MakeClip("note", 4000, 48000, [](int) { return 0.8f; });
    AudioSource* src = AddSource(nullptr);
    auto* tap = src->node()->AddComponent<TapToPlay>();
    tap->clip = note;
    runner.Step(3);
    // Silence up to here means that whatever is heard next comes from the tap.
    EXPECT_THAT(Left(0, device.framesPlayed()), Each(0.0f));

    const int64_t frameStart = device.framesPlayed();
    tap->tapped = true;
    runner.Step(1);
    // 48000 / 60 = 800 samples, the whole share of one frame.
    EXPECT_EQ(device.lastFrameSamples(), 800);
    // Within one buffer: the very first sample of the frame that handled the tap.
    EXPECT_THAT(Left(frameStart, 800), Each(FloatEq(0.4f)));

    // A second tap overlaps the first rather than cutting it.
    tap->tapped = true;
    runner.Step(1);
    // The two notes add up: 0.8 x 0.5 = 0.4 each, 0.8 together. A note that cut the other off
    // would leave 0.4.
    EXPECT_THAT(Left(frameStart + 800, 800), Each(FloatEq(0.8f)));
    EXPECT_EQ(AudioSource::Playing().size(), 2u);
    // Changing the source's clip leaves one-shots ringing.
    src->SetClip(MakeClip("other", 10, 48000, Ramp));
    EXPECT_EQ(AudioSource::Playing().size(), 2u);
}

TEST_F(AudioTest, PauseKeepsThePositionAndBothResumesContinueFromIt) {
    auto clip = MakeClip("melody", 48000, 48000, Ramp);
    AudioSource* src = AddSource(clip);
    // The unary plus turns each lambda into a plain function pointer. Without it the two would
    // have different types and the braced list could not be looped over.
    for (auto resume : {+[](AudioSource* s) { s->UnPause(); }, +[](AudioSource* s) { s->Play(); }}) {
        // Rewinds what the first pass left at 8800, so both passes reach 8000 after ten frames of
        // 800.
        src->Stop();
        src->Play();
        runner.Step(10);
        EXPECT_EQ(src->timeSamples(), 8000);
        src->Pause();
        EXPECT_FALSE(src->isPlaying());
        EXPECT_TRUE(src->isPaused());
        int64_t pausedAt = device.framesPlayed();
        runner.Step(5);
        EXPECT_EQ(src->timeSamples(), 8000);
        EXPECT_THAT(Left(pausedAt, 4000), Each(0.0f));
        resume(src);
        int64_t resumedAt = device.framesPlayed();
        runner.Step(1);
        // The first sample after the pause is frame 8000 itself: none was skipped or repeated
        // while five frames of silence went by.
        EXPECT_FLOAT_EQ(Left(resumedAt, 1)[0], Ramp(8000));
        EXPECT_EQ(src->timeSamples(), 8800);
        EXPECT_NEAR(src->time(), 8800 / 48000.0, 1e-6);
    }
}

TEST_F(AudioTest, LoopingClipWrapsSampleExactlyAndAPlainOneStopsAtItsEnd) {
    auto clip = MakeClip("loop", 1000, 48000, Ramp);
    AudioSource* src = AddSource(clip);
    src->SetLoop(true);
    src->Play();
    // Three frames are 2400 samples: two full laps of the 1000-frame clip and 400 frames of a
    // third. The comparison below is exact, so a gap or a repeated sample at the seam fails.
    runner.Step(3);
    auto out = Left(0, 2400);
    ASSERT_EQ(out.size(), 2400u);
    for (int k = 0; k < 2400; ++k) ASSERT_EQ(out[size_t(k)], Ramp(k % 1000)) << k;
    EXPECT_EQ(src->timeSamples(), 400);
    EXPECT_TRUE(src->isPlaying());

    src->SetLoop(false);
    runner.Step(1);  // plays 400..999, then silence
    out = Left(2400, 800);
    EXPECT_EQ(out[599], Ramp(999));
    EXPECT_THAT(std::vector<float>(out.begin() + 600, out.end()), Each(0.0f));
    EXPECT_FALSE(src->isPlaying());
    // Reaching the end puts the position back to 0 rather than leaving it at 1000.
    EXPECT_EQ(src->timeSamples(), 0);
}

TEST_F(AudioTest, WritingThePositionMovesPlaybackExactly) {
    auto clip = MakeClip("song", 48000, 48000, Ramp);
    AudioSource* src = AddSource(clip);
    src->Play();
    runner.Step(2);
    src->SetTimeSamples(12345);
    // The new position reads back at once, before a frame has been rendered.
    EXPECT_EQ(src->timeSamples(), 12345);
    int64_t at = device.framesPlayed();
    runner.Step(1);
    EXPECT_EQ(Left(at, 2), (std::vector<float>{Ramp(12345), Ramp(12346)}));
    EXPECT_EQ(src->timeSamples(), 12345 + 800);

    src->SetTime(0.5f);
    EXPECT_EQ(src->timeSamples(), 24000);
    // Writes are clamped into the clip.
    src->SetTimeSamples(-5);
    EXPECT_EQ(src->timeSamples(), 0);
    src->SetTimeSamples(1 << 30);
    // The last valid frame is 48000 - 1; the position never equals the length.
    EXPECT_EQ(src->timeSamples(), 47999);
}

TEST_F(AudioTest, PlayOnAPlayingSourceRestartsUnlessThePositionWasJustSet) {
    auto clip = MakeClip("loop", 48000, 48000, Ramp);
    AudioSource* src = AddSource(clip);
    src->Play();
    runner.Step(5);
    src->Play();
    EXPECT_EQ(src->timeSamples(), 0);
    runner.Step(5);
    src->SetTimeSamples(30000);  // a slot following its master loop
    // No frame runs between setting the position and this Play, and that is what keeps 30000. The
    // Play further up came after five rendered frames and went back to 0.
    src->Play();
    EXPECT_EQ(src->timeSamples(), 30000);
    // Stop rewinds; a position set while stopped is where Play starts.
    src->Stop();
    EXPECT_EQ(src->timeSamples(), 0);
    src->SetTimeSamples(100);
    src->Play();
    int64_t at = device.framesPlayed();
    runner.Step(1);
    EXPECT_EQ(Left(at, 1)[0], Ramp(100));
}

TEST_F(AudioTest, OutputDataIsTheLatestOutputAfterVolumeAndMute) {
    auto clip = AudioClip::Create("stereo", 48000, 2, 48000);
    for (int i = 0; i < 48000; ++i)
        clip->data()[2 * size_t(i)] = 0.8f, clip->data()[2 * size_t(i) + 1] = -0.4f;
    AudioSource* src = AddSource(clip);
    // Filled with ones, so the zeros expected next must have been written by GetOutputData.
    std::vector<float> data(256, 1.0f);
    src->GetOutputData(data, 0);
    EXPECT_THAT(data, Each(0.0f));  // nothing played yet

    src->SetVolume(0.25f);
    src->Play();
    runner.Step(1);
    src->GetOutputData(data, 0);
    // 0.8 x 0.25 = 0.2 on the left, and -0.4 x 0.25 = -0.1 on the right below.
    EXPECT_THAT(data, Each(FloatEq(0.2f)));
    src->GetOutputData(data, 1);
    EXPECT_THAT(data, Each(FloatEq(-0.1f)));
    // The output has channels 0 and 1 only. Asking for another one overwrites the buffer with
    // silence instead of leaving the right channel's samples in it.
    src->GetOutputData(data, 2);
    EXPECT_THAT(data, Each(0.0f));

    src->SetMute(true);
    runner.Step(1);
    src->GetOutputData(data, 0);
    EXPECT_THAT(data, Each(0.0f));
    // Mute silences the output but does not stop the source.
    EXPECT_TRUE(src->isPlaying());

    // Partly fresh: a stopped source's history fills with silence frame by frame.
    src->SetMute(false);
    runner.Step(1);
    src->Stop();
    // A frame this short renders just 100 samples, so the latest 200 are 100 from before the Stop
    // followed by 100 of silence, oldest first.
    runner.SetFrameTime(100.0 / 48000);
    runner.Step(1);
    std::vector<float> last(200);
    src->GetOutputData(last, 0);
    EXPECT_THAT(std::vector<float>(last.begin(), last.begin() + 100), Each(FloatEq(0.2f)));
    EXPECT_THAT(std::vector<float>(last.begin() + 100, last.end()), Each(0.0f));
}

// What silences a sounding source without a Stop of its own must not click: the largest step
// between neighbouring samples stays that of a short ramp.
TEST_F(AudioTest, DestroyingOrFadingASoundingSourceNeverJumps) {
    const struct {
        const char* what;
        void (*silence)(AudioSource*);
        // At 48 kHz, 240 frames are 5 ms, and 480 are the 0.01 s passed to StopWithFade.
        int rampFrames;  // until silent
    } cases[] = {
        {"its node destroyed", [](AudioSource* s) { Destroy(s->node()); }, 240},
        {"its node deactivated", [](AudioSource* s) { s->node()->SetActive(false); }, 240},
        {"stopped with a fade", [](AudioSource* s) { s->StopWithFade(0.01f); }, 480},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Held by handle because the first case destroys the node; the clean-up at the end of the
        // loop then sees it as false and skips it.
        Handle<AudioSource> src = AddSource(MakeClip("steady", 48000, 48000, [](int) { return 0.5f; }));
        src->SetLoop(true);
        src->Play();
        runner.Step(2);
        const int64_t at = device.framesPlayed();
        c.silence(src.Get());
        // Made a std::string so that the text is compared; two const char pointers would compare
        // addresses.
        if (std::string(c.what) == "stopped with a fade") {
            EXPECT_FALSE(src->isPlaying()) << "free at once";
        }
        runner.Step(1);
        // Starts one sample early so that the step from the last steady sample into the ramp is
        // measured too.
        std::vector<float> out = Left(at - 1, 801);
        float step = 0;
        for (size_t i = 1; i < out.size(); ++i) step = std::max(step, std::fabs(out[i] - out[i - 1]));
        // An even ramp from 0.5 over 240 frames steps by about 0.0021, and half as much again is
        // allowed. A hard cut would step by 0.5.
        EXPECT_LT(step, 0.5f / c.rampFrames * 1.5f);
        EXPECT_GT(out[size_t(c.rampFrames) / 2], 0.1f) << "still ringing halfway";
        EXPECT_THAT(std::vector<float>(out.begin() + c.rampFrames + 1, out.end()), Each(0.0f));
        if (src) Destroy(src->node());
        // Lets the ramp of the node just destroyed run out, so the next case starts from silence.
        runner.Step(2);
    }
}

TEST_F(AudioTest, ClipsAtOtherRatesAreResampledAndKeepTheirOwnPosition) {
    const double kPi = 3.14159265358979;
    auto tone = MakeClip("tone", 24000, 24000,
                         [&](int i) { return float(0.5 * std::sin(2 * kPi * 500 * i / 24000.0)); });
    AudioSource* src = AddSource(tone);
    src->SetLoop(true);
    src->Play();
    runner.Step(30);  // half a second
    // The position counts the clip's own frames: half a second is 24000 device frames but 12000
    // frames at 24 kHz.
    EXPECT_EQ(src->timeSamples(), 12000);
    auto out = Left(0, 24000);
    double worst = 0;
    for (int n = 0; n < 24000; ++n)
        worst = std::max(worst, std::fabs(out[size_t(n)] - 0.5 * std::sin(2 * kPi * 500 * n / 48000.0)));
    // The bound is tight: drawing straight lines between the clip's samples, 48 to a cycle, would
    // already miss by about 0.00107 near the peaks.
    EXPECT_LT(worst, 1e-3);

    src->SetPitch(2.0f);  // twice as fast: the next half second covers the whole clip
    runner.Step(15);
    // Fifteen frames are a quarter second, in which pitch 2 covers 12000 clip frames. 12000 +
    // 12000 is the clip's length, so the loop is back at 0.
    EXPECT_EQ(src->timeSamples(), 0);
}

TEST_F(AudioTest, LoudMomentsAreLimitedWithoutWrappingAndQuietOnesPassUnchanged) {
    auto loud = MakeClip("loud", 4800, 48000, [](int i) { return i % 2 ? 0.9f : -0.9f; });
    AudioSource* src = AddSource(nullptr);
    // Eight copies at 0.9 add up to peaks of 7.2, far beyond what the output can hold.
    for (int i = 0; i < 8; ++i) src->PlayOneShot(loud);
    runner.Step(6);  // 0.1 s: 4800 frames of the sum of eight, then quiet
    auto out = Left(0, 4800);
    for (int i = 0; i < 4800; ++i) {
        ASSERT_LE(std::fabs(out[size_t(i)]), AudioMixer::kCeiling) << i;
        ASSERT_EQ(out[size_t(i)] > 0, i % 2 == 1) << i;  // the sign survives: no wrap-around
    }
    // Limiting must not turn the sound down too far either: the last loud sample is still near
    // full level.
    EXPECT_GT(std::fabs(out[4799]), 0.9f);

    auto quiet = MakeClip("quiet", 96000, 48000, [](int) { return 0.3f; });
    src->PlayOneShot(quiet);
    // 90 frames are 72000 samples of the 96000 in the clip, so the note is still sounding when its
    // last 800 are compared.
    runner.Step(90);  // the limiter lets go within a second
    EXPECT_THAT(Left(device.framesPlayed() - 800, 800), Each(FloatEq(0.3f)));
}

TEST_F(AudioTest, DisablingOrDestroyingTheNodeStopsTheSource) {
    auto clip = MakeClip("hum", 48000, 48000, Ramp);
    AudioSource* src = AddSource(clip);
    // AddSource switched this off. It is turned on here for the reactivation below, which must
    // start the clip without a call to Play.
    src->SetPlayOnAwake(true);
    src->Play();
    runner.Step(2);
    src->node()->SetActive(false);
    EXPECT_FALSE(src->isPlaying());
    src->Play();
    EXPECT_TRUE(log.Contains("Can not play a disabled audio source"));
    EXPECT_FALSE(src->isPlaying());

    src->node()->SetActive(true);  // play-on-load starts it again, from the beginning
    EXPECT_TRUE(src->isPlaying());
    EXPECT_EQ(src->timeSamples(), 0);
    EXPECT_EQ(AudioMixer::Get().trackCount(), 1u);
    Destroy(src->node());
    // One frame of 800 samples outlasts the 240-frame ramp of a destroyed source, so its track
    // must be gone by now.
    runner.Step(1);
    EXPECT_EQ(AudioMixer::Get().trackCount(), 0u);
    EXPECT_TRUE(AudioSource::Playing().empty());
}

TEST_F(AudioTest, ACopiedSourceKeepsItsSettingsButNotItsPlayback) {
    auto clip = MakeClip("hum", 48000, 48000, Ramp);
    AudioSource* src = AddSource(clip);
    src->SetVolume(0.5f);
    src->SetLoop(true);
    src->Play();
    runner.Step(2);
    SceneNode* copy = Instantiate(*src->node());
    auto* c = copy->GetComponent<AudioSource>();
    EXPECT_EQ(c->clip(), clip);
    EXPECT_EQ(c->volume(), 0.5f);
    EXPECT_TRUE(c->loop());
    EXPECT_FALSE(c->isPlaying());  // play-on-load is off on the original
    // Pausing the copy must leave the original sounding, which shows that the two share the clip
    // but not the playback.
    c->Pause();
    EXPECT_TRUE(src->isPlaying());
}

TEST_F(AudioTest, PlayClipAtPointUsesATemporaryNodeThatGoesAwayWhenDone) {
    auto clip = MakeClip("pop", 1600, 48000, [](int) { return 0.25f; });
    AudioSource::PlayClipAtPoint(clip, {1, 2, 0}, 0.5f);
    SceneNode* temp = SceneNode::Find("One shot audio");
    ASSERT_TRUE(temp);
    EXPECT_EQ(temp->transform().position().x, 1.0f);
    runner.Step(1);
    auto playing = AudioSource::Playing();
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_EQ(playing[0].node, "One shot audio");
    EXPECT_EQ(playing[0].clip, "pop");
    EXPECT_FLOAT_EQ(playing[0].time, 800 / 48000.0f);
    EXPECT_THAT(Left(0, 800), Each(FloatEq(0.125f)));
    // The 1600-frame clip ends with the second frame overall; the two frames after that leave time
    // for the node to be removed.
    runner.Step(3);
    EXPECT_FALSE(SceneNode::Find("One shot audio"));
}

TEST(AudioMixerClock, WithoutADeviceTheMixerKeepsTimeByItself) {
    Log::SetStderr(false);
    Engine engine;
    engine.scenes().Register("Test", [] {});
    engine.scenes().LoadSceneNow("Test");
    HeadlessRunner runner{engine};
    auto clip = MakeClip("short", 1200, 48000, Ramp);
    auto* src = SceneNode::Create("Speaker")->AddComponent<AudioSource>();
    src->SetClip(clip);
    src->Play();
    // No device asks for samples here, so the engine's frame alone must move the mixer on by 800.
    runner.Step(1);
    EXPECT_EQ(src->timeSamples(), 800);
    std::vector<float> last(1);
    src->GetOutputData(last, 0);
    EXPECT_EQ(last[0], Ramp(799));
    runner.Step(1);
    EXPECT_FALSE(src->isPlaying());
    // The clip ended at 1200, yet the clock ran through the whole second frame: it counts time
    // rendered, not sound played.
    EXPECT_EQ(AudioMixer::Get().framesRendered(), 1600);
    Log::SetStderr(true);
}

TEST_F(AudioTest, TheDeviceRendersExactlyEachFramesShareOfSamples) {
    struct Case {
        double frameTime;
        int frames;
        int64_t total;
    };
    // The fraction of a sample left over from each frame has to be carried on. At 0.0101 s a frame
    // is worth 484.8 samples and 99 of them 47995.2; rounding every frame to 485 would give 48015,
    // and cutting to 484 would give 47916.
    for (Case c : {Case{1.0 / 60, 60, 48000}, Case{1.0 / 144, 144, 48000}, Case{1.0 / 30, 7, 11200},
                   Case{0.0101, 99, 47995}}) {
        SCOPED_TRACE(c.frameTime);
        // A new device for each case counts from zero, while the fixture's own keeps its running
        // total.
        HeadlessAudioDevice second{engine};
        runner.SetFrameTime(c.frameTime);
        runner.Step(c.frames);
        EXPECT_EQ(second.framesPlayed(), c.total);
        EXPECT_EQ(second.played().size(), size_t(2 * c.total));
    }
}

TEST_F(AudioTest, TheDeviceSavesWhatItPlayedAsAWavFile) {
    auto clip = AudioClip::Create("lr", 48000, 2, 48000);
    for (int i = 0; i < 48000; ++i)
        clip->data()[2 * size_t(i)] = 0.5f, clip->data()[2 * size_t(i) + 1] = -0.25f;
    AddSource(clip)->Play();
    runner.Step(2);
    const auto path = std::filesystem::temp_directory_path() / "pb_audio_out_test" / "audio.wav";
    ASSERT_TRUE(device.WriteWav(path.string()));
    auto back = WavFile::Load(path.string());
    // Removed before the result is checked, so a failed load leaves no files behind.
    std::filesystem::remove_all(path.parent_path());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->samples(), 1600);
    EXPECT_EQ(back->channels(), 2);
    EXPECT_EQ(back->frequency(), 48000);
    EXPECT_NEAR(back->data()[0], 0.5f, 1e-4);
    // Index 3199 is the right channel of the last of 1600 stereo frames, so the end of the file is
    // checked as well as its start.
    EXPECT_NEAR(back->data()[3199], -0.25f, 1e-4);
}

// Clips kept as 16-bit samples sound as their float originals, at the device's rate and
// resampled; a pending clip is silent where it plays and starts from its first sample once filled.
TEST_F(AudioTest, CompactAndPendingClipsPlayAsTheirSoundsAre) {
    for (int rate : {48000, 32000}) {
        SCOPED_TRACE(rate);
        auto original = MakeClip("float", 8000, rate, Ramp);
        auto compact = MakeClip("compact", 8000, rate, Ramp);
        compact->Compact();
        ASSERT_TRUE(compact->compact());
        EXPECT_EQ(compact->bytes(), 8000 * sizeof(int16_t));
        std::vector<float> heard[2];
        for (int k = 0; k < 2; ++k) {
            AudioSource* src = AddSource(k == 0 ? original : compact);
            const int64_t from = device.framesPlayed();
            src->Play();
            runner.Step(6);
            heard[k] = Left(from, 4800);
            // Destroyed and stepped once so that the ramp of the first clip has died away before
            // the second is recorded; otherwise it would be mixed into the comparison.
            Destroy(src->node());
            runner.Step();
        }
        ASSERT_EQ(heard[0].size(), heard[1].size());
        double worst = 0;
        for (size_t i = 0; i < heard[0].size(); ++i)
            worst = std::max(worst, double(std::fabs(heard[0][i] - heard[1][i])));
        // Two steps of a 16-bit sample, room for rounding and nothing more.
        EXPECT_LT(worst, 2.0 / 32768);
        // Two silent recordings would match as well. Ramp is never 0, so a positive sample shows
        // that the compact clip was heard.
        EXPECT_GT(heard[1][100], 0.0f);
    }

    auto pending = AudioClip::CreatePending("pending", 1, 48000);
    ASSERT_TRUE(pending && pending->pending());
    AudioSource* src = AddSource(nullptr);
    src->PlayOneShot(pending);
    const int64_t from = device.framesPlayed();
    runner.Step(3);
    EXPECT_THAT(Left(from, 2400), Each(0.0f));
    auto made = MakeClip("made", 4000, 48000, Ramp);
    // The one-shot already playing holds this same clip object, so filling it is enough. Had its
    // position run on through the three silent frames, the first sample heard would be Ramp(2400)
    // instead of Ramp(0).
    ASSERT_TRUE(pending->Fill(*made));
    EXPECT_FALSE(pending->pending());
    const int64_t filled = device.framesPlayed();
    runner.Step(1);
    const auto out = Left(filled, 800);
    ASSERT_EQ(out.size(), 800u);
    for (int i = 0; i < 800; i += 97)
        EXPECT_FLOAT_EQ(out[size_t(i)], Ramp(i)) << "from its first sample, at " << i;
}

TEST(AudioClipTest, DataReadsAndWritesWrapAroundTheEnd) {
    Log::SetStderr(false);
    LogCapture log;
    auto clip = AudioClip::Create("ring", 4, 1, 8000);
    const float in[] = {1, 2, 3};
    ASSERT_TRUE(clip->SetData(in, 3, 3));  // frames 3, 0, 1
    // Frame 2 was not written and still holds the 0 the clip was created with.
    EXPECT_THAT(clip->data(), ElementsAre(2, 3, 0, 1));
    float out[6];
    ASSERT_TRUE(clip->GetData(out, 6, -1));  // -1 is frame 3
    // Six frames are read from a clip of four, so the read passes the end twice: frames 3, 0, 1,
    // 2, 3, 0.
    EXPECT_THAT(out, ElementsAre(1, 2, 3, 0, 1, 2));
    EXPECT_FLOAT_EQ(clip->length(), 0.0005f);

    // A zero length, channel count or rate each gives no clip at all. The message names the values
    // it was given, so the count below matches the first of the three only.
    EXPECT_FALSE(AudioClip::Create("bad", 0, 1, 44100));
    EXPECT_FALSE(AudioClip::Create("bad", 10, 0, 44100));
    EXPECT_FALSE(AudioClip::Create("bad", 10, 1, 0));
    EXPECT_EQ(log.Count("AudioClip 'bad': bad format (length 0, channels 1, frequency 44100)"), 1);
    Log::SetStderr(true);
}

}  // namespace
}  // namespace pb::test
