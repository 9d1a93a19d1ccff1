#include "engine/audio/ClipLoudness.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace pb {

namespace {

constexpr double kSilentDb = -120;
constexpr double kLookAheadSeconds = 0.002;  // the limiter is down before a peak arrives
constexpr double kRecoverSeconds = 0.05;     // and comes back up this gently

double LevelOf(const std::vector<float>& d, int channels, int rate, double window) {
    const size_t frames = std::max<size_t>(1, size_t(window * rate));
    const size_t n = std::min(d.size(), frames * size_t(channels));
    double sum = 0;
    for (size_t i = 0; i < n; ++i) sum += double(d[i]) * d[i];
    const double ms = sum / double(frames * size_t(channels));
    return ms > 0 ? std::max(kSilentDb, 10 * std::log10(ms)) : kSilentDb;
}

// Holds every frame's peak at or below the ceiling: the gain each frame needs, held over the
// look-ahead (a running minimum), eased back up after, then averaged over the look-ahead so it
// never steps. The average of gains that are all low enough is low enough.
void Limit(std::vector<float>& d, int channels, int rate, float ceiling) {
    const size_t frames = d.size() / size_t(channels);
    const size_t ahead = std::max<size_t>(1, size_t(kLookAheadSeconds * rate));
    std::vector<float> need(frames, 1.0f);
    bool any = false;
    for (size_t f = 0; f < frames; ++f) {
        float peak = 0;
        for (int c = 0; c < channels; ++c)
            peak = std::max(peak, std::fabs(d[f * size_t(channels) + size_t(c)]));
        if (peak > ceiling) {
            need[f] = ceiling / peak;
            any = true;
        }
    }
    if (!any) return;
    // Minimum over [f, f + ahead], then a recovery no faster than kRecoverSeconds.
    std::vector<float> held(frames);
    std::deque<size_t> window;
    for (size_t f = frames + ahead; f-- > 0;) {
        if (f < frames) {
            while (!window.empty() && need[window.back()] >= need[f]) window.pop_back();
            window.push_back(f);
        }
        while (!window.empty() && window.front() > f + ahead) window.pop_front();
        if (f < frames) held[f] = need[window.front()];
    }
    const float rise = float(1.0 / (kRecoverSeconds * rate));
    for (size_t f = 1; f < frames; ++f) held[f] = std::min(held[f], held[f - 1] + rise);
    // Average over [f - ahead, f]: the frames a peak at f saw coming are all held at its need.
    double sum = 0;
    for (size_t f = 0; f < frames; ++f) {
        sum += held[f];
        if (f > ahead) sum -= held[f - ahead - 1];
        const size_t count = std::min(f, ahead) + 1;
        // Before its first frame the clip is taken as already held at its first gain.
        const float gain = float((sum + double(ahead + 1 - count) * held[0]) / double(ahead + 1));
        for (int c = 0; c < channels; ++c) {
            float& v = d[f * size_t(channels) + size_t(c)];
            v = std::clamp(v * gain, -ceiling, ceiling);
        }
    }
}

}  // namespace

double ClipLoudness::Level(const AudioClip& clip, double window) {
    std::lock_guard lock(clip.mutex());
    return LevelOf(clip.data(), clip.channels(), clip.frequency(), window);
}

float ClipLoudness::Peak(const AudioClip& clip) {
    std::lock_guard lock(clip.mutex());
    float peak = 0;
    for (float v : clip.data()) peak = std::max(peak, std::fabs(v));
    return peak;
}

void ClipLoudness::Normalize(AudioClip& clip, double targetDb, double window) {
    std::lock_guard lock(clip.mutex());
    auto& d = clip.data();
    const int channels = std::max(1, clip.channels()), rate = std::max(1, clip.frequency());
    // A few rounds: each limiting costs a little level, which the next round wins back.
    for (int round = 0; round < 6; ++round) {
        const double level = LevelOf(d, channels, rate, window);
        if (level <= kSilentDb) return;
        const double change = targetDb - level;
        if (std::fabs(change) < 0.05) return;
        const float gain = float(std::pow(10.0, change / 20));
        for (float& v : d) v *= gain;
        Limit(d, channels, rate, kCeiling);
    }
}

}  // namespace pb
