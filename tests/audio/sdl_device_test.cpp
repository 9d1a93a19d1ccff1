/*
 * Runs the SDL output and capture backends on real threads, where timing can't be fixed in
 * advance. The tests therefore poll until enough frames have moved and then check lower bounds
 * instead of exact counts. While the output device is open its thread pulls the mixer, and once it
 * closes the engine's steps drive the mixer again.
 */
#include <gmock/gmock.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/BuiltInSynthesizer.h"
#include "engine/audio/Microphone.h"
#include "engine/backend/SdlAudioDevice.h"
#include "engine/backend/SdlMicrophone.h"
#include "tests/audio/AudioTestSupport.h"

namespace pb::test {
namespace {

// SDL's dummy driver runs the real callback threads without any sound hardware.
class SdlDeviceTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Has to be set before a test opens a device, since SDL picks its driver when its audio
        // starts.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    // Gives up after about 3 s (600 waits of 5 ms). The condition runs once more at the end, so
    // one with side effects repeats them.
    static bool WaitFor(const std::function<bool()>& done) {
        for (int i = 0; i < 600 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return done();
    }
};

TEST_F(SdlDeviceTest, OutputPullsTheMixerOnItsOwnThread) {
    AudioMixer& mixer = AudioMixer::Get();
    auto* src = SceneNode::Create("Speaker")->AddComponent<AudioSource>();
    src->SetClip(MakeClip("hum", 48000, 48000, Ramp));
    src->SetLoop(true);
    src->Play();

    BuiltInSynthesizer synth(AudioMixer::kSampleRate);
    ListenerToken stream = mixer.AddStream(&synth);

    SdlAudioDevice device(mixer);
    ASSERT_TRUE(device.Open(4096)) << SDL_GetError();
    EXPECT_EQ(device.bufferFrames(), SdlAudioDevice::kMaxBufferFrames);
    EXPECT_TRUE(mixer.hasDevice());
    // The main thread keeps changing the source and playing notes while the audio thread mixes.
    int key = 0;
    ASSERT_TRUE(WaitFor([&] {
        src->SetVolume(src->volume() > 0.5f ? 0.4f : 0.6f);
        src->PlayOneShot(src->clip(), 0.1f);
        synth.NoteOn(key % 16, 40 + key % 40, 90);
        synth.NoteOff((key + 8) % 16, 40 + (key + 8) % 40);
        ++key;
        return device.framesPulled() >= 4096;
    }));
    EXPECT_GT(src->timeSamples(), 0);
    // The synthesizer leaves the mixer while the audio thread is still running, and well before it
    // goes out of scope.
    mixer.RemoveStream(stream);
    device.Close();
    EXPECT_FALSE(mixer.hasDevice());
    runner.Step(1);  // the mixer keeps time by itself again
    // One step of 1/60 s adds 800 frames at 48 kHz to those the device pulled.
    EXPECT_GE(mixer.framesRendered(), device.framesPulled() + 800);
}

TEST_F(SdlDeviceTest, CaptureFillsTheClipFromSdlsThread) {
    Microphone::SetBackend(std::make_unique<SdlMicrophone>());
    auto devices = Microphone::devices();
    ASSERT_FALSE(devices.empty());
    // Looping keeps the capture going however long the wait below takes.
    auto clip = Microphone::Start("", true, 1, 16000);
    ASSERT_TRUE(clip);
    EXPECT_TRUE(WaitFor([] { return Microphone::GetPosition("") > 0; }));
    EXPECT_TRUE(Microphone::IsRecording(devices[0]));
    Microphone::End("");
    EXPECT_FALSE(Microphone::IsRecording(""));
    Microphone::SetBackend(nullptr);
}

}  // namespace
}  // namespace pb::test
