/*
 * Holds the interleaved samples of one sound, either as floats or as 16-bit integers, and converts
 * between the two. The Create functions check the format and return null when it is bad. A pending
 * clip starts out empty and gets its samples when Fill moves them over from a finished clip.
 * GetData and SetData work on whichever form is stored, while data() turns a compact clip back
 * into floats. One mutex guards the buffers and the flags.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace pb {

namespace {
constexpr int kMaxChannels = 8;
constexpr int kMaxFrequency = 768000;

// Index of the sample that starts frame `offset` (any integer, wrapped into the clip).
size_t WrappedStart(int offset, int frames, int channels) {
    // The remainder keeps the sign of the offset, so negative ones are shifted up: offset -1 in
    // 100 stereo frames gives frame 99, sample 198. The caller must rule out 0 frames before the
    // division.
    long long f = offset % frames;
    if (f < 0) f += frames;
    return size_t(f) * size_t(channels);
}

// The length is a long long so that a frame count too large for an int is refused here, before a
// caller narrows it.
bool GoodFormat(const std::string& name, long long lengthSamples, int channels, int frequency) {
    if (lengthSamples > 0 && lengthSamples <= 0x7fffffff && channels > 0 && channels <= kMaxChannels &&
        frequency > 0 && frequency <= kMaxFrequency)
        return true;
    Log::Error(Format("AudioClip '{0}': bad format (length {1}, channels {2}, frequency {3})", name,
                      lengthSamples, channels, frequency));
    return false;
}

// As WavFile::Encode16 writes a sample, so a clip compacted here equals the one read back
// from its cache file.
int16_t ToInt16(float s) {
    // NaN is replaced first because clamp would let it through, and converting it to an integer is
    // undefined. The cast cuts off the fraction: 0.5 becomes 16383.
    s = std::isnan(s) ? 0.0f : std::clamp(s, -1.0f, 1.0f);
    return int16_t(s * 32767.0f);
}
}  // namespace

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels,
                                             int frequency) {
    if (!GoodFormat(name, lengthSamples, channels, frequency)) return nullptr;
    return std::make_shared<AudioClip>(std::move(name), lengthSamples, channels, frequency);
}

std::shared_ptr<AudioClip> AudioClip::CreateCompact(std::string name, std::vector<int16_t> samples,
                                                    int channels, int frequency) {
    const long long frames = channels > 0 ? (long long)(samples.size()) / channels : 0;
    if (!GoodFormat(name, frames, channels, frequency)) return nullptr;
    // Built with length 0 to avoid allocating floats that would never be used; the real length is
    // set below.
    auto clip = std::make_shared<AudioClip>(std::move(name), 0, channels, frequency);
    // Drops an incomplete last frame: 5 stereo samples make 2 frames and keep 4.
    samples.resize(size_t(frames) * size_t(channels));
    clip->compact_ = std::move(samples);
    clip->lengthSamples_ = int(frames);
    clip->isCompact_ = true;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::CreatePending(std::string name, int channels, int frequency) {
    // The length isn't known yet, so a 1 stands in for it and just channels and frequency are
    // really tested.
    if (!GoodFormat(name, 1, channels, frequency)) return nullptr;
    auto clip = std::make_shared<AudioClip>(std::move(name), 0, channels, frequency);
    clip->pending_ = true;
    return clip;
}

// data_ is sized from the clamped members, not the parameters, so lengthSamples_ and channels_
// must be declared before it.
AudioClip::AudioClip(std::string name, int lengthSamples, int channels, int frequency)
    : name_(std::move(name)),
      lengthSamples_(std::max(lengthSamples, 0)),
      channels_(std::max(channels, 1)),
      frequency_(frequency),
      data_(size_t(lengthSamples_) * size_t(channels_), 0.0f) {}

bool AudioClip::pending() const {
    std::lock_guard lock(mutex_);
    return pending_;
}

bool AudioClip::compact() const {
    std::lock_guard lock(mutex_);
    return isCompact_;
}

size_t AudioClip::bytes() const {
    std::lock_guard lock(mutex_);
    return data_.size() * sizeof(float) + compact_.size() * sizeof(int16_t);
}

// Must be called with the mutex held, as it takes no lock itself. Does nothing when the samples
// are floats already.
void AudioClip::Expand() const {
    if (!isCompact_) return;
    data_.resize(compact_.size());
    for (size_t i = 0; i < compact_.size(); ++i) data_[i] = compact_[i] / 32768.0f;
    // Swapping with an empty vector gives the memory back, which clear() would not promise to do.
    std::vector<int16_t>().swap(compact_);
    const_cast<AudioClip*>(this)->isCompact_ = false;
}

std::vector<float>& AudioClip::data() {
    std::lock_guard lock(mutex_);
    Expand();
    return data_;
}

const std::vector<float>& AudioClip::data() const {
    std::lock_guard lock(mutex_);
    Expand();
    return data_;
}

void AudioClip::Compact() {
    std::lock_guard lock(mutex_);
    if (isCompact_) return;
    compact_.resize(data_.size());
    std::transform(data_.begin(), data_.end(), compact_.begin(), ToInt16);
    std::vector<float>().swap(data_);
    isCompact_ = true;
}

bool AudioClip::Fill(AudioClip& made) {
    // Must come before the lock, which would otherwise take the same mutex twice.
    if (&made == this) return false;
    std::scoped_lock lock(mutex_, made.mutex_);
    // Cleared before the format check, so a clip whose sound turned out wrong stops being pending
    // as well and stays without new samples.
    pending_ = false;
    if (made.channels_ != channels_ || made.frequency_ != frequency_) {
        Log::Error(Format("AudioClip '{0}': the sound made has another format ({1} channels at {2} Hz)",
                          name_, made.channels_, made.frequency_));
        return false;
    }
    data_ = std::move(made.data_);
    compact_ = std::move(made.compact_);
    isCompact_ = made.isCompact_;
    lengthSamples_ = made.lengthSamples_;
    made.data_.clear();
    made.compact_.clear();
    made.lengthSamples_ = 0;
    return true;
}

bool AudioClip::GetData(float* out, size_t count, int offsetSamples) const {
    std::lock_guard lock(mutex_);
    // An empty or still pending clip has no frames to wrap around, so it reports failure. A null
    // buffer is accepted when count is 0.
    if (lengthSamples_ <= 0 || (!out && count > 0)) return false;
    const size_t total = size_t(lengthSamples_) * size_t(channels_);
    size_t i = WrappedStart(offsetSamples, lengthSamples_, channels_);
    for (size_t done = 0; done < count;) {
        // Copies up to the end of the clip, then goes on from its start: 5 samples from offset 8
        // of a 10-sample mono clip come as 2 and then 3. A count beyond the clip's size repeats
        // it.
        size_t run = std::min(count - done, total - i);
        if (isCompact_)
            std::transform(compact_.data() + i, compact_.data() + i + run, out + done,
                           [](int16_t v) { return v / 32768.0f; });
        else
            std::copy_n(data_.data() + i, run, out + done);
        done += run;
        i = 0;
    }
    return true;
}

bool AudioClip::SetData(const float* data, size_t count, int offsetSamples) {
    std::lock_guard lock(mutex_);
    if (lengthSamples_ <= 0 || (!data && count > 0)) return false;
    const size_t total = size_t(lengthSamples_) * size_t(channels_);
    size_t i = WrappedStart(offsetSamples, lengthSamples_, channels_);
    for (size_t done = 0; done < count;) {
        size_t run = std::min(count - done, total - i);
        // A compact clip stays compact: the new samples are converted on their way in, clamped to
        // the range -1 to 1.
        if (isCompact_)
            std::transform(data + done, data + done + run, compact_.data() + i, ToInt16);
        else
            std::copy_n(data + done, run, data_.data() + i);
        done += run;
        i = 0;
    }
    return true;
}

}  // namespace pb
