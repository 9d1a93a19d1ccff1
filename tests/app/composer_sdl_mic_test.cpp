// The recorder on the desktop's microphone (SDL capture), without sound hardware: SDL's disk
// driver captures from a file of raw samples, in real time on SDL's own thread; a driver that
// can't start leaves no microphone at all.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/audio/Microphone.h"
#include "engine/audio/WavFile.h"
#include "engine/backend/SdlMicrophone.h"
#include "tests/app/composer_recorder_fixture.h"

namespace pb::test {
namespace {

class SdlRecorder : public Recorder {
  protected:
    void TearDown() override {
        Microphone::SetBackend(nullptr);
        ::unsetenv("SDL_AUDIODRIVER");
        Recorder::TearDown();
    }
    void UseSdl(const char* driver) {
        ::setenv("SDL_AUDIODRIVER", driver, 1);
        Microphone::SetBackend(std::make_unique<SdlMicrophone>());
    }
    // Frames while `seconds` of real time pass: SDL's thread delivers the sound meanwhile.
    void RunRealTime(double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            runner.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
};

TEST_F(SdlRecorder, ATakeFromTheDesktopMicrophonePlaysBackAndSavesLikeAnyOther) {
    // Three seconds of a 440 Hz tone at half level, as 32-bit floats: what the disk driver hears.
    const auto raw = dataDir / "heard.raw";
    {
        std::ofstream out(raw, std::ios::binary);
        for (int i = 0; i < 44100 * 3; ++i) {
            const float v = 0.5f * float(std::sin(2 * 3.14159265358979 * 440.0 * i / 44100));
            out.write(reinterpret_cast<const char*>(&v), sizeof v);
        }
    }
    ::setenv("SDL_DISKAUDIOFILEIN", raw.c_str(), 1);
    ::setenv("SDL_DISKAUDIODELAY", "10", 1);
    UseSdl("disk");
    if (Microphone::devices().empty()) GTEST_SKIP() << "this SDL has no disk capture";

    Tap(0);
    ASSERT_TRUE(recorder->isRecording);
    RunRealTime(1.0);
    Tap(0);
    ASSERT_NE(recorder->recordedClip, nullptr);
    const auto& take = recorder->recordedClip->data();
    const size_t frames = take.size();
    EXPECT_GT(frames, 44100u / 2) << "about a second arrived";
    float peak = 0;
    for (float s : take) peak = std::max(peak, std::fabs(s));
    EXPECT_NEAR(peak, 0.5f, 0.01f);
    // The take is the file, from its first sample.
    for (size_t i = 0; i < 200 && i < take.size(); ++i)
        ASSERT_NEAR(take[i], 0.5 * std::sin(2 * 3.14159265358979 * 440.0 * double(i) / 44100), 1e-4) << i;

    Tap(2);  // play it back
    runner.RunFor(0.3);
    EXPECT_EQ(Sounding()["FinalRecording"], 1);
    EXPECT_GT(HeardRms(), 0.05);
    Tap(2);
    Tap(4);  // save: the panel closes and lets go of the take
    const std::string path = engine.settings().GetString("SavedAudioPaths");
    ASSERT_FALSE(path.empty());
    auto saved = WavFile::Load(path);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->samples(), int(frames));
    EXPECT_EQ(saved->frequency(), 44100);
}

TEST_F(SdlRecorder, WithoutACaptureDeviceTheGrownUpIsToldAndTheBandPlaysOn) {
    UseSdl("no-such-audio-driver");
    ASSERT_TRUE(Microphone::devices().empty());
    DragTile(TileCenter(0), SlotCenter(1));
    Tap(0);
    EXPECT_FALSE(recorder->isRecording);
    EXPECT_TRUE(recorder->microphoneMessage->node()->activeSelf());
    EXPECT_TRUE(log.Contains("[AudioRecorderUI] No microphone to record from."));
    Tap(5);
    runner.Step(2);
    EXPECT_EQ(Slot(1)->volume(), 1);
    EXPECT_EQ(Sounding()["T0 a"], 1);
}

}  // namespace
}  // namespace pb::test
