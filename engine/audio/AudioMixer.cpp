#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace pb {

namespace {
// The limiter lets its gain back up to 1 with this time constant after a loud moment.
constexpr double kReleaseSeconds = 0.08;
const float kRelease = float(std::exp(-1.0 / (kReleaseSeconds * AudioMixer::kSampleRate)));
}  // namespace

AudioMixer& AudioMixer::Get() {
    return For(Engine::Current());
}

AudioMixer& AudioMixer::For(Engine& engine) {
    AudioMixer& m = engine.Service<AudioMixer>();
    if (!m.clockInstalled_) m.InstallClock(engine);
    return m;
}

void AudioMixer::InstallClock(Engine& engine) {
    clockInstalled_ = true;
    // The handler lives as long as the engine, which outlives its services.
    engine.AddPhaseHandler(Phase::FrameEnd, [this, &engine] {
        if (hasDevice()) return;
        int n = clock_.Advance(engine.clock().unscaledDeltaTime());
        idleOut_.resize(size_t(2 * std::max(n, 0)));
        if (n > 0) Render(idleOut_.data(), n);
    });
}

void AudioMixer::SetVolume(float v) {
    volume_.store(std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f);
}

void AudioMixer::SetGroupVolume(AudioGroup g, float v) {
    groupVolume_[int(g)].store(std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f);
}

void AudioMixer::AddTrack(std::shared_ptr<MixerTrack> track) {
    if (!track) return;
    std::lock_guard lock(mutex_);
    std::erase(fading_, track);
    if (std::find(tracks_.begin(), tracks_.end(), track) == tracks_.end())
        tracks_.push_back(std::move(track));
}

void AudioMixer::RemoveTrack(const MixerTrack* track) {
    std::lock_guard lock(mutex_);
    auto it =
        std::find_if(tracks_.begin(), tracks_.end(), [track](const auto& t) { return t.get() == track; });
    if (it == tracks_.end()) return;
    bool ringing;
    {
        std::lock_guard trackLock((*it)->mutex());
        ringing = !(*it)->releases.empty();
    }
    // A source gone while sounding: its last moment still fades out.
    if (ringing) fading_.push_back(*it);
    tracks_.erase(it);
}

ListenerToken AudioMixer::AddStream(AudioStream* stream) {
    if (!stream) return 0;
    std::lock_guard lock(mutex_);
    streams_.push_back({++nextStream_, stream});
    return nextStream_;
}

void AudioMixer::RemoveStream(ListenerToken token) {
    std::lock_guard lock(mutex_);
    std::erase_if(streams_, [token](const StreamEntry& e) { return e.token == token; });
}

size_t AudioMixer::trackCount() const {
    std::lock_guard lock(mutex_);
    return tracks_.size();
}

void AudioMixer::Render(float* out, int frames) {
    if (!out || frames <= 0) return;
    std::lock_guard lock(mutex_);
    for (int done = 0; done < frames;) {
        int n = std::min(kMaxBlock, frames - done);
        RenderBlock(out + 2 * done, n);
        done += n;
    }
    framesRendered_ += frames;
}

void AudioMixer::RenderBlock(float* out, int frames) {
    std::fill_n(out, 2 * frames, 0.0f);
    for (auto& t : tracks_) {
        std::lock_guard lock(t->mutex());
        t->Mix(out, frames, kSampleRate, scratch_, groupVolume(t->group));
    }
    std::erase_if(fading_, [&](const std::shared_ptr<MixerTrack>& t) {
        std::lock_guard lock(t->mutex());
        t->Mix(out, frames, kSampleRate, scratch_, groupVolume(t->group));
        return !t->sounding();
    });
    if (!streams_.empty()) {
        // Streams add into what is there; give them a clean block to scale by the sounds' volume.
        std::fill_n(scratch_, 2 * frames, 0.0f);
        for (auto& s : streams_) s.stream->Render(scratch_, frames, kSampleRate);
        const float g = groupVolume(AudioGroup::Sounds);
        for (int i = 0; i < 2 * frames; ++i) out[i] += scratch_[i] * g;
    }

    // Master volume, then a peak limiter: instant attack, smooth release, the same gain on both
    // sides. Below the knee the gain sits at exactly 1 and samples pass unchanged.
    // The gain is kept as its distance from 1, which decays without stalling in float.
    const float master = muted_.load() ? 0.0f : volume_.load();
    float cut = cut_;
    for (int f = 0; f < frames; ++f) {
        float& l = out[2 * f];
        float& r = out[2 * f + 1];
        l = std::isfinite(l) ? l * master : 0.0f;
        r = std::isfinite(r) ? r * master : 0.0f;
        float peak = std::max(std::fabs(l), std::fabs(r));
        float needed = 0;
        if (peak > kKnee) {
            // Soft knee: above kKnee the level bends smoothly toward the ceiling.
            const float room = kCeiling - kKnee;
            needed = 1.0f - (kKnee + room * std::tanh((peak - kKnee) / room)) / peak;
        }
        cut = std::max(needed, cut * kRelease);
        if (cut < 1e-6f) cut = 0;
        if (cut > 0) {
            const float gain = 1.0f - cut;
            l = std::clamp(l * gain, -kCeiling, kCeiling);  // rounding must not poke past the ceiling
            r = std::clamp(r * gain, -kCeiling, kCeiling);
        }
    }
    cut_ = cut;
}

}  // namespace pb
