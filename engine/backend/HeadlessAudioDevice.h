// The audio output of headless runs: at the end of every frame (Phase::FrameEnd) it pulls
// exactly that frame's samples from the mixer (800 per 1/60 s frame at 48 kHz; fractional
// frame times are carried over so the total never drifts) and keeps them, so tests can read
// what was heard and a run can save it as a WAV file (--audio-out).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/FrameSampleCounter.h"
#include "engine/core/Event.h"

namespace pb {

class AudioMixer;
class Engine;

class HeadlessAudioDevice {
  public:
    // Attaches to the engine's mixer until destroyed. Keeping what was played costs 384 KB per
    // second; with keepPlayed false the samples are rendered and dropped.
    explicit HeadlessAudioDevice(Engine& engine, bool keepPlayed = true);
    ~HeadlessAudioDevice();
    HeadlessAudioDevice(const HeadlessAudioDevice&) = delete;
    HeadlessAudioDevice& operator=(const HeadlessAudioDevice&) = delete;

    // Everything played so far, interleaved stereo at the mixer's rate.
    const std::vector<float>& played() const { return played_; }
    int64_t framesPlayed() const { return counter_.total(); }
    // Frames pulled in the last frame.
    int lastFrameSamples() const { return lastFrames_; }
    void Clear() { played_.clear(); }

    // Saves what was played as 16-bit PCM stereo at 48 kHz. False (logged) on failure.
    bool WriteWav(const std::string& path) const;

  private:
    void Pull();

    Engine& engine_;
    AudioMixer& mixer_;
    bool keep_;
    ListenerToken token_;
    FrameSampleCounter counter_;
    std::vector<float> played_;
    std::vector<float> block_;
    int lastFrames_ = 0;
};

}  // namespace pb
