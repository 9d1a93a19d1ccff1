// A clip of sound: samples interleaved by channel, at its own sample rate. The mixer
// resamples clips whose rate differs from the output's. Clips are shared (std::shared_ptr):
// sources, caches and components hold the same clip.
//
// Samples are floats, or, for a compact clip, 16-bit integers (value / 32768): rendered and
// cached sounds are kept compact, half the memory, and the mixer converts them as it mixes.
// data() turns a compact clip back into floats, for the tools and tests that edit samples.
//
// A pending clip is a sound still being made: it has no frames yet, sources that play it wait
// at its start, and Fill gives it its sound (on the main thread) when the sound is ready.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace pb {

class AudioClip {
  public:
    // lengthSamples counts frames (samples per channel).
    static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels,
                                             int frequency);
    // A compact clip holding `samples` (frames * channels of them); null for a bad format.
    static std::shared_ptr<AudioClip> CreateCompact(std::string name, std::vector<int16_t> samples,
                                                    int channels, int frequency);
    static std::shared_ptr<AudioClip> CreatePending(std::string name, int channels, int frequency);

    const std::string& name() const { return name_; }
    int samples() const { return lengthSamples_; }  // frames
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    float length() const { return frequency_ > 0 ? float(lengthSamples_) / frequency_ : 0; }
    bool pending() const;
    bool compact() const;
    size_t bytes() const;  // memory of the samples

    // Copies interleaved samples starting at frame `offsetSamples` (wrapping around the end, as
    // looping capture buffers are read). Returns false for an empty clip or bad arguments.
    bool GetData(float* out, size_t count, int offsetSamples) const;
    bool SetData(const float* data, size_t count, int offsetSamples);

    // Stores the samples as 16-bit integers, as a 16-bit WAV file holds them.
    void Compact();
    // Takes the sound of `made` (same channels and rate) and ends pending; `made` is left empty.
    // False, with an error log, when the formats differ (the clip then ends pending silent).
    bool Fill(AudioClip& made);

    // Direct access for the mixer and tools. Lock the clip while the audio thread may read it.
    std::vector<float>& data();
    const std::vector<float>& data() const;
    // The 16-bit samples of a compact clip (empty otherwise); the same locking applies.
    const std::vector<int16_t>& compactData() const { return compact_; }
    std::recursive_mutex& mutex() const { return mutex_; }

    AudioClip(std::string name, int lengthSamples, int channels, int frequency);

  private:
    void Expand() const;

    std::string name_;
    int lengthSamples_;
    int channels_;
    int frequency_;
    bool pending_ = false;
    bool isCompact_ = false;
    mutable std::vector<float> data_;
    mutable std::vector<int16_t> compact_;
    mutable std::recursive_mutex mutex_;
};

}  // namespace pb
