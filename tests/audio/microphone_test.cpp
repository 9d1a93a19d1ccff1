/*
 * Records through the Microphone front end from a headless backend whose sound and devices the
 * tests script, so results can be checked to the sample. A test chooses what is heard, starts a
 * capture, steps the engine and compares clip and position with what that much time should
 * deliver. One step is 1/60 s, so the expected count is rate times steps over 60. Microphone owns
 * the backend, the fixture keeps a plain pointer to script it, and an empty device name means the
 * default device.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <filesystem>

#include "engine/audio/HeadlessMicrophone.h"
#include "engine/audio/Microphone.h"
#include "engine/audio/WavFile.h"
#include "tests/audio/AudioTestSupport.h"

namespace pb::test {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;

class MicrophoneTest : public AudioTest {
  protected:
    // The base goes first because the backend is built on its engine. The raw pointer is taken
    // before the move, which leaves m empty.
    void SetUp() override {
        AudioTest::SetUp();
        auto m = std::make_unique<HeadlessMicrophone>(engine);
        mic = m.get();
        Microphone::SetBackend(std::move(m));
    }
    // The clips read here are mono, so count serves both as samples and as floats.
    std::vector<float> Samples(const AudioClip& clip, int from, int count) {
        std::vector<float> out(static_cast<size_t>(count));
        clip.GetData(out.data(), out.size(), from);
        return out;
    }
    HeadlessMicrophone* mic = nullptr;
};

TEST_F(MicrophoneTest, ACaptureFillsItsClipAndItsPositionAdvancesWithTheFrames) {
    EXPECT_THAT(Microphone::devices(), ElementsAre("Headless Microphone"));
    mic->HearTone(440, 0.5f);
    auto clip = Microphone::Start("", false, 1, 44100);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), 44100);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 44100);
    EXPECT_TRUE(Microphone::IsRecording(""));
    EXPECT_EQ(Microphone::GetPosition(""), 0);

    runner.Step(1);
    EXPECT_EQ(Microphone::GetPosition("Headless Microphone"), 735);
    // Reads one sample more than the 735 that have arrived (44100 / 60), so the first unwritten
    // one is checked too.
    auto heard = Samples(*clip, 0, 736);
    for (int k = 0; k < 735; ++k)
        ASSERT_NEAR(heard[size_t(k)], 0.5 * std::sin(2 * M_PI * 440 * k / 44100.0), 1e-5) << k;
    EXPECT_EQ(heard[735], 0.0f);  // not yet arrived

    // Without looping the capture ends when the clip is full, and its position stays there.
    runner.Step(70);
    // 71 steps would bring 52185 samples, more than the 44100 the clip holds.
    EXPECT_FALSE(Microphone::IsRecording(""));
    EXPECT_EQ(Microphone::GetPosition(""), 44100);
    // Ending a capture that has already run out still resets its position to 0.
    Microphone::End("");
    EXPECT_EQ(Microphone::GetPosition(""), 0);
}

TEST_F(MicrophoneTest, ALoopingCaptureWrapsAndKeepsGoing) {
    mic->HearNoiseBursts(0.25f, 0.25f, 0.5f);
    auto clip = Microphone::Start("", true, 1, 8000);
    runner.Step(70);  // 9333 samples: one wrap
    EXPECT_TRUE(Microphone::IsRecording(""));
    EXPECT_EQ(Microphone::GetPosition(""), 1333);
    // Bursts and gaps of a quarter second each: 2000 samples of noise, 2000 of silence.
    auto all = Samples(*clip, 0, 8000);
    // The second lap has rewritten only samples 0 to 1332, so what is checked from 2000 on still
    // comes from the first lap.
    EXPECT_THAT(std::vector<float>(all.begin() + 2000, all.begin() + 4000), Each(0.0f));
    EXPECT_THAT(std::vector<float>(all.begin() + 6000, all.begin() + 8000), Each(0.0f));
    float loudest = 0;
    for (int i = 4000; i < 6000; ++i) loudest = std::max(loudest, std::fabs(all[size_t(i)]));
    EXPECT_GT(loudest, 0.4f);
    EXPECT_LE(loudest, 0.5f);
}

TEST_F(MicrophoneTest, AWavFileIsHeardOnceFromWhenItIsSet) {
    auto dir = std::filesystem::temp_directory_path() / "pb_mic_test";
    auto file = MakeClip("voice", 100, 8000, Ramp);
    ASSERT_TRUE(WavFile::Save16((dir / "voice.wav").string(), *file));
    ASSERT_TRUE(mic->HearFile((dir / "voice.wav").string()));
    // The file is gone before the capture runs, so HearFile must already have read it whole.
    std::filesystem::remove_all(dir);

    auto clip = Microphone::Start("", false, 1, 8000);
    runner.Step(2);  // 266 samples: the file's 100, then silence
    auto heard = Samples(*clip, 0, 266);
    for (int i = 0; i < 100; ++i) ASSERT_NEAR(heard[size_t(i)], Ramp(i), 1.0 / 32767) << i;
    EXPECT_THAT(std::vector<float>(heard.begin() + 100, heard.end()), Each(0.0f));

    EXPECT_FALSE(mic->HearFile((dir / "gone.wav").string()));
    EXPECT_TRUE(
        log.Contains("Could not load audio file " + (dir / "gone.wav").string() + ": cannot read the file"));
}

TEST_F(MicrophoneTest, RefusedStartsLogAnErrorAndGiveNoClip) {
    struct Case {
        const char* device;
        int length, rate;
        const char* error;
    };
    const Case cases[] = {
        {"Other Microphone", 1, 44100, "Microphone: no recording device named Other Microphone"},
        {"", 0, 44100, "Microphone: can't record 0 s at 44100 Hz"},
        {"", 1, 100, "Microphone: can't record 1 s at 100 Hz"},
        {"", 100000, 44100, "Microphone: can't record 100000 s at 44100 Hz"},
    };
    for (const Case& c : cases) {
        // Cleared per case, so the comparison below also proves that a refusal logs exactly one
        // message.
        log.Clear();
        EXPECT_FALSE(Microphone::Start(c.device, false, c.length, c.rate));
        EXPECT_EQ(log.texts(), std::vector<std::string>{c.error});
    }
    // A device that goes away mid-capture can still be ended through the default name.
    ASSERT_TRUE(Microphone::Start("", true, 1, 44100));
    mic->SetDevices({});
    EXPECT_TRUE(Microphone::IsRecording(""));
    Microphone::End("");
    EXPECT_FALSE(Microphone::IsRecording(""));
    EXPECT_TRUE(Microphone::devices().empty());
    EXPECT_FALSE(Microphone::Start("", true, 1, 44100));
    EXPECT_TRUE(log.Contains("Microphone: no recording device is available"));
    EXPECT_FALSE(Microphone::IsRecording(""));
    EXPECT_EQ(Microphone::GetPosition(""), 0);
}

TEST_F(MicrophoneTest, PlayingTheCaptureAtLowVolumeGivesItsLoudnessInTheOutputData) {
    // A looping 1 s buffer played back at 1 % volume, read through the latest output samples.
    mic->HearTone(300, 0.5f);
    // 300 Hz fits 300 whole cycles into the 1 s buffer, so the tone joins up in phase where the
    // loop wraps.
    auto clip = Microphone::Start("", true, 1, 44100);
    AudioSource* src = AddSource(clip, "Mic");
    src->SetLoop(true);
    src->SetVolume(0.01f);
    // Playback waits for the first samples, so the source reads behind the capture and not ahead
    // of it.
    ASSERT_TRUE(runner.RunUntil([] { return Microphone::GetPosition("") > 0; }, 1.0));
    src->Play();
    runner.Step(90);  // past one wrap of the buffer
    std::vector<float> out(1024);
    src->GetOutputData(out, 0);
    double sum = 0;
    for (float s : out) sum += double(s) * s;
    // A sine with peak 0.5 has an RMS of 0.5 / sqrt(2), about 0.354, and 1 % of that is 0.00354.
    EXPECT_NEAR(std::sqrt(sum / double(out.size())), 0.01 * 0.5 / std::sqrt(2.0), 1e-4);
    // One step of waiting and 90 of playing give 91 * 735 = 66885, which is 22785 into the second
    // lap.
    EXPECT_EQ(Microphone::GetPosition(""), (91 * 735) % 44100);
}

TEST_F(MicrophoneTest, RestartingADeviceEndsItsOldCapture) {
    auto first = Microphone::Start("", false, 1, 8000);
    runner.Step(1);
    // Had the first capture's count carried over, its 133 samples would show in the position
    // below.
    auto second = Microphone::Start("", false, 2, 16000);
    runner.Step(1);
    EXPECT_EQ(Microphone::GetPosition(""), 267);  // 16000 / 60, rounded
    EXPECT_EQ(second->samples(), 32000);
    Microphone::SetBackend(nullptr);  // ends everything; the headless backend comes back
    EXPECT_FALSE(Microphone::IsRecording(""));
    EXPECT_THAT(Microphone::devices(), ElementsAre("Headless Microphone"));
    // The pointer no longer refers to the installed backend.
    mic = nullptr;
}

}  // namespace
}  // namespace pb::test
