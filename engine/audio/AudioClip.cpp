/*
 * Creates sound clips and copies interleaved samples in and out of them as a ring. Both directions
 * turn a frame offset into a float index, then copy up to the buffer's end and carry on from its
 * start under the clip's mutex.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace pb {

namespace {
constexpr int kMaxChannels = 8;
constexpr int kMaxFrequency = 768000;

// Index of the float that starts frame `offset` (any integer, wrapped into the clip).
size_t WrappedStart(int offset, int frames, int channels) {
    // The remainder keeps the offset's sign: -1 in a 4-frame clip stays -1, then becomes 3, which
    // in stereo is float 6.
    long long f = offset % frames;
    if (f < 0) f += frames;
    return size_t(f) * size_t(channels);
}
}  // namespace

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency) {
    if (lengthSamples <= 0 || channels <= 0 || channels > kMaxChannels || frequency <= 0 || frequency > kMaxFrequency) {
        Log::Error(Format("AudioClip '{0}': bad format (length {1}, channels {2}, frequency {3})", name,
                          lengthSamples, channels, frequency));
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(name), lengthSamples, channels, frequency);
}

// data_ is sized from the clamped members, so they must stay declared before it.
AudioClip::AudioClip(std::string name, int lengthSamples, int channels, int frequency)
    : name_(std::move(name)),
      lengthSamples_(std::max(lengthSamples, 0)),
      channels_(std::max(channels, 1)),
      frequency_(frequency),
      data_(size_t(lengthSamples_) * size_t(channels_), 0.0f) {}

bool AudioClip::GetData(float* out, size_t count, int offsetSamples) const {
    // An empty clip leaves here, before wrapping could divide by zero.
    if (data_.empty() || (!out && count > 0)) return false;
    // Not recursive: a caller already holding mutex() must not call this.
    std::lock_guard lock(mutex_);
    size_t i = WrappedStart(offsetSamples, lengthSamples_, channels_);
    for (size_t done = 0; done < count;) {
        // With 8 floats, i = 6 and count = 5, this copies 2, then 3 from index 0.
        size_t run = std::min(count - done, data_.size() - i);
        std::copy_n(data_.data() + i, run, out + done);
        done += run;
        i = 0;
    }
    return true;
}

bool AudioClip::SetData(const float* data, size_t count, int offsetSamples) {
    if (data_.empty() || (!data && count > 0)) return false;
    std::lock_guard lock(mutex_);
    size_t i = WrappedStart(offsetSamples, lengthSamples_, channels_);
    // A count above the clip's size laps it, so later input overwrites earlier input.
    for (size_t done = 0; done < count;) {
        size_t run = std::min(count - done, data_.size() - i);
        std::copy_n(data + done, run, data_.data() + i);
        done += run;
        i = 0;
    }
    return true;
}

}  // namespace pb
