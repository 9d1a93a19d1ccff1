/*
 * Computes a test signal and writes it into the open captures once per Input phase, in place of a
 * recording device. The Hear methods choose the signal and restart its time at zero, while Open
 * and Close decide which captures are fed. FeedCaptures moves world_ on by the unscaled frame
 * time, asks each feed's counter how many samples are due and takes them from SignalAt.
 */
#include "engine/audio/HeadlessMicrophone.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Microphone.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Engine.h"

namespace pb {

namespace {
// White noise in [-1, 1] that depends only on the sample's index, so runs repeat.
float NoiseAt(int64_t index) {
    uint64_t x = uint64_t(index) * 0x9E3779B97F4A7C15ull;
    x ^= x >> 31;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 29;
    // The top 24 bits fit a float exactly: 0 gives -1 and 2^24 - 1 gives just under 1.
    return float(x >> 40) / float(1 << 23) - 1.0f;
}
}  // namespace

HeadlessMicrophone::HeadlessMicrophone(Engine& engine) : engine_(engine) {
    token_ = engine_.AddPhaseHandler(Phase::Input, [this] { FeedCaptures(); });
}

HeadlessMicrophone* HeadlessMicrophone::Current() {
    // Null when another kind of backend is installed.
    return dynamic_cast<HeadlessMicrophone*>(&Microphone::backend());
}

HeadlessMicrophone::~HeadlessMicrophone() {
    // The handler holds this, so it must be gone before the object is.
    engine_.RemovePhaseHandler(Phase::Input, token_);
}

void HeadlessMicrophone::Begin(Kind kind) {
    kind_ = kind;
    signalStart_ = world_;
}

void HeadlessMicrophone::HearSilence() {
    Begin(Kind::Silence);
}

void HeadlessMicrophone::HearTone(float frequency, float amplitude) {
    frequency_ = frequency;
    amplitude_ = amplitude;
    Begin(Kind::Tone);
}

void HeadlessMicrophone::HearNoiseBursts(float burst, float gap, float amplitude) {
    burst_ = std::max(burst, 0.0f);
    gap_ = std::max(gap, 0.0f);
    amplitude_ = amplitude;
    Begin(Kind::Noise);
}

void HeadlessMicrophone::HearClip(std::shared_ptr<AudioClip> clip) {
    if (!clip) return HearSilence();
    std::lock_guard lock(clip->mutex());
    const int ch = clip->channels();
    // The channels are averaged into a copy, so later edits to the clip aren't heard.
    mono_.assign(size_t(clip->samples()), 0.0f);
    for (size_t i = 0; i < mono_.size(); ++i) {
        float sum = 0;
        for (int c = 0; c < ch; ++c) sum += clip->data()[i * size_t(ch) + size_t(c)];
        mono_[i] = sum / float(ch);
    }
    clipRate_ = clip->frequency();
    Begin(Kind::Clip);
}

bool HeadlessMicrophone::HearFile(const std::string& path) {
    auto clip = WavFile::Load(path);
    if (!clip) return false;
    HearClip(std::move(clip));
    return true;
}

float HeadlessMicrophone::SignalAt(double t) const {
    // Rounding in the counter can place a sample up to half a sample before the signal starts.
    if (t < 0) return 0;
    switch (kind_) {
        case Kind::Silence:
            return 0;
        case Kind::Tone:
            return amplitude_ * float(std::sin(2 * 3.14159265358979323846 * frequency_ * t));
        case Kind::Noise: {
            double period = double(burst_) + gap_;
            // With burst 0.2 and gap 0.3, t = 0.6 lies 0.1 into the second period and sounds,
            // while t = 0.3 is silent. The period test comes first to keep fmod from dividing by
            // zero.
            if (period <= 0 || std::fmod(t, period) >= burst_) return 0;
            return amplitude_ * NoiseAt(int64_t(t * 96000));
        }
        case Kind::Clip: {
            double x = t * clipRate_;
            size_t i = size_t(x);
            // The last sample has no neighbour to blend with and is returned as it is; past it the
            // clip is silent.
            if (i + 1 >= mono_.size()) return i < mono_.size() ? mono_[i] : 0.0f;
            float f = float(x - double(i));
            return mono_[i] + (mono_[i + 1] - mono_[i]) * f;
        }
    }
    return 0;
}

bool HeadlessMicrophone::Open(const std::string& device, std::shared_ptr<MicrophoneCapture> capture) {
    if (!capture || refusing_ || std::find(devices_.begin(), devices_.end(), device) == devices_.end())
        return false;
    // Reopening a capture replaces its feed, which would otherwise be written twice per frame.
    Close(*capture);
    feeds_.push_back(Feed{capture, FrameSampleCounter(capture->frequency()), world_});
    return true;
}

void HeadlessMicrophone::Close(const MicrophoneCapture& capture) {
    std::erase_if(feeds_, [&](const Feed& f) { return f.capture.get() == &capture; });
}

void HeadlessMicrophone::FeedCaptures() {
    const double dt = engine_.clock().unscaledDeltaTime();
    world_ += dt;
    for (Feed& f : feeds_) {
        // Sample times come from the running count, not the frame's start, so blocks join without
        // gaps or overlaps.
        const int64_t first = f.counter.total();
        const int n = f.counter.Advance(dt);
        if (n <= 0) continue;
        block_.resize(size_t(n));
        const double rate = f.capture->frequency();
        for (int k = 0; k < n; ++k)
            block_[size_t(k)] = SignalAt(f.origin + double(first + k) / rate - signalStart_);
        f.capture->Write(block_.data(), n);
    }
}

}  // namespace pb
