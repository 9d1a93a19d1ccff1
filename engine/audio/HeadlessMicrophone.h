// The microphone of headless runs and tests. It hears one signal at a time — silence, a tone,
// bursts of noise, or a WAV file played once (--mic FILE) — and feeds every running capture
// at the start of each frame (Phase::Input) with exactly the samples of the time that frame
// lasted, so capture positions advance with the frames.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/FrameSampleCounter.h"
#include "engine/audio/MicrophoneBackend.h"
#include "engine/core/Event.h"

namespace pb {

class Engine;

class HeadlessMicrophone : public MicrophoneBackend {
  public:
    explicit HeadlessMicrophone(Engine& engine);
    ~HeadlessMicrophone() override;

    // The current engine's microphone backend when it is this kind (the default), else null:
    // what `--mic FILE` and scripts tell what to hear.
    static HeadlessMicrophone* Current();

    // The device names it offers; {"Headless Microphone"} by default, empty for "no microphone".
    void SetDevices(std::vector<std::string> names) { devices_ = std::move(names); }
    // With refuse, the devices are still listed but none opens: what a desktop does when the
    // system keeps the microphone from the app.
    void SetRefusing(bool refuse) { refusing_ = refuse; }

    // What it hears from now on.
    void HearSilence();
    void HearTone(float frequency, float amplitude);
    // `burst` seconds of white noise, then `gap` seconds of silence, repeating.
    void HearNoiseBursts(float burst, float gap, float amplitude);
    // A clip (mixed to mono), heard once from now on, then silence.
    void HearClip(std::shared_ptr<AudioClip> clip);
    // A WAV file, as HearClip; false (logged) when it can't be loaded, and the signal stays.
    bool HearFile(const std::string& path);

    // The signal `seconds` after it began.
    float SignalAt(double seconds) const;

    std::vector<std::string> Devices() override { return devices_; }
    bool Open(const std::string& device, std::shared_ptr<MicrophoneCapture> capture) override;
    void Close(const MicrophoneCapture& capture) override;

  private:
    enum class Kind { Silence, Tone, Noise, Clip };
    struct Feed {
        std::shared_ptr<MicrophoneCapture> capture;
        FrameSampleCounter counter;
        double origin;  // world time of its first sample
    };

    void Begin(Kind kind);
    void FeedCaptures();

    Engine& engine_;
    ListenerToken token_;
    std::vector<std::string> devices_{"Headless Microphone"};
    bool refusing_ = false;
    std::vector<Feed> feeds_;
    std::vector<float> block_;
    double world_ = 0;        // seconds of frames fed so far
    double signalStart_ = 0;  // world time the current signal began
    Kind kind_ = Kind::Silence;
    float frequency_ = 0, amplitude_ = 0, burst_ = 0, gap_ = 0;
    std::vector<float> mono_;  // the clip signal, mixed to mono
    int clipRate_ = 0;
};

}  // namespace pb
