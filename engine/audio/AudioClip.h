// A clip of sound: float samples interleaved by channel, at its own sample rate. The mixer
// resamples clips whose rate differs from the output's. Clips are shared (std::shared_ptr):
// sources, caches and components hold the same clip.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace pb {

class AudioClip {
public:
    // lengthSamples counts frames (samples per channel).
    static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels, int frequency);

    const std::string& name() const { return name_; }
    int samples() const { return lengthSamples_; }  // frames
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    float length() const { return frequency_ > 0 ? float(lengthSamples_) / frequency_ : 0; }

    // Copies interleaved samples starting at frame `offsetSamples` (wrapping around the end, as
    // looping capture buffers are read). Returns false for an empty clip or bad arguments.
    bool GetData(float* out, size_t count, int offsetSamples) const;
    bool SetData(const float* data, size_t count, int offsetSamples);

    // Direct access for the mixer and tools. Lock the clip while the audio thread may read it.
    std::vector<float>& data() { return data_; }
    const std::vector<float>& data() const { return data_; }
    std::mutex& mutex() const { return mutex_; }

    AudioClip(std::string name, int lengthSamples, int channels, int frequency);

private:
    std::string name_;
    int lengthSamples_;
    int channels_;
    int frequency_;
    std::vector<float> data_;
    mutable std::mutex mutex_;
};

}  // namespace pb
