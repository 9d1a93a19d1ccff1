// The engine's one mixer: 48 kHz stereo float. It sums every playing audio source (their clips
// resampled from their own rates, their one-shots) and every registered AudioStream, then
// applies the master volume and a limiter, so loud moments are turned down smoothly instead of
// clipping or wrapping around.
//
// Who pulls it: an output device calls Render from its own thread (the SDL device) or in the
// frame loop (the headless device). While no device is attached the mixer keeps time by itself,
// rendering each frame's samples at frame end and dropping them, so positions, is-playing and
// output data behave the same in tests that never open a device.
//
// Threads: Render may run on the audio thread while the main thread changes sources. The track
// list and streams are guarded by the mixer's mutex, each track by its own; the main thread
// holds them only for a few field writes, so the audio thread never waits long.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioStream.h"
#include "engine/audio/FrameSampleCounter.h"
#include "engine/audio/MixerTrack.h"
#include "engine/core/Event.h"

namespace pb {

class Engine;

class AudioMixer {
  public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;
    static constexpr int kMaxBlock = 512;     // frames mixed in one pass
    static constexpr float kKnee = 0.8f;      // the limiter leaves quieter output untouched
    static constexpr float kCeiling = 0.99f;  // and keeps every output sample within this

    // The mixer of the current engine / of `engine` (an engine service).
    static AudioMixer& Get();
    static AudioMixer& For(Engine& engine);

    AudioMixer() = default;
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Writes the next `frames` stereo frames (interleaved L, R) into out. Any thread.
    void Render(float* out, int frames);

    void AddTrack(std::shared_ptr<MixerTrack> track);
    void RemoveTrack(const MixerTrack* track);
    // Streams are borrowed: remove one before destroying it. After RemoveStream returns, the
    // stream is not called again.
    ListenerToken AddStream(AudioStream* stream);
    void RemoveStream(ListenerToken token);

    float volume() const { return volume_.load(); }
    void SetVolume(float v);  // master volume, clamped to [0, 1]
    // The volume of one group of sources (AudioSource::SetGroup), clamped to [0, 1]; streams
    // count as sounds.
    float groupVolume(AudioGroup g) const { return groupVolume_[int(g)].load(); }
    void SetGroupVolume(AudioGroup g, float v);
    // Silences the whole output, keeping every volume as it is.
    bool muted() const { return muted_.load(); }
    void SetMuted(bool on) { muted_ = on; }

    // Set by the app when no output device could be opened (no speakers): the mixer still runs.
    bool outputMissing() const { return outputMissing_.load(); }
    void SetOutputMissing(bool missing) { outputMissing_ = missing; }

    int64_t framesRendered() const { return framesRendered_.load(); }
    size_t trackCount() const;

    // Output devices attach while they pull the mixer.
    void AttachDevice() { ++devices_; }
    void DetachDevice() { --devices_; }
    bool hasDevice() const { return devices_.load() > 0; }

  private:
    void RenderBlock(float* out, int frames);
    void InstallClock(Engine& engine);

    struct StreamEntry {
        ListenerToken token;
        AudioStream* stream;
    };

    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<MixerTrack>> tracks_;
    std::vector<std::shared_ptr<MixerTrack>> fading_;  // removed while ringing out
    std::vector<StreamEntry> streams_;
    ListenerToken nextStream_ = 0;
    float scratch_[2 * kMaxBlock] = {};
    float cut_ = 0;  // limiter gain reduction (gain = 1 - cut), continuous across blocks

    std::atomic<float> volume_{1};
    std::atomic<float> groupVolume_[2] = {1.0f, 1.0f};
    std::atomic<bool> muted_{false};
    std::atomic<bool> outputMissing_{false};
    std::atomic<int64_t> framesRendered_{0};
    std::atomic<int> devices_{0};
    bool clockInstalled_ = false;
    FrameSampleCounter clock_{kSampleRate};
    std::vector<float> idleOut_;
};

}  // namespace pb
