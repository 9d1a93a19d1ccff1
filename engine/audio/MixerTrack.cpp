/*
 * Mixes one track's voices into interleaved stereo and keeps a ring of what it put out. Mix works
 * out each voice's step and calls RenderFaded, which applies any ramp around RenderVoice; that
 * locks the clip and picks the RenderFrames variant for its sample type and channel count.
 * Rendering moves the voice's position on and returns false when the voice has ended, which Mix
 * turns into playing = false before it erases finished one-shots and releases. The voices are
 * summed in the scratch buffer, which feeds both the output and the ring.
 */
#include "engine/audio/MixerTrack.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace pb {

namespace {

// A stored sample as a float: compact clips hold 16-bit integers.
inline float S(float v) {
    return v;
}
inline float S(int16_t v) {
    return float(v) * (1.0f / 32768.0f);
}

// Frame i of channel c, for the interpolator's taps near the ends of the clip.
template <class T>
inline float Tap(const T* d, long long i, long long len, int channels, int c, bool loop) {
    if (i >= len) {
        if (!loop) return 0.0f;
        i %= len;
    } else if (i < 0) {
        // Without looping, the first frame stands in for what comes before it. When looping, len
        // is added because % keeps the sign: for len 100, -1 % 100 is -1, and (-1 + 100) % 100
        // gives 99, the last frame.
        if (!loop)
            i = 0;
        else
            i = (i % len + len) % len;
    }
    return S(d[i * channels + c]);
}

// 4-point, 3rd-order Hermite interpolation between x0 and x1 at t in [0, 1).
inline float Hermite(float xm1, float x0, float x1, float x2, float t) {
    // The curve passes through x0 at t = 0 and x1 at t = 1, and its slope at x0 is half the
    // difference of the two neighbours, so adjoining intervals meet without a corner.
    float c1 = 0.5f * (x1 - xm1);
    float c2 = xm1 - 2.5f * x0 + 2.0f * x1 - 0.5f * x2;
    float c3 = 0.5f * (x2 - xm1) + 1.5f * (x0 - x1);
    return ((c3 * t + c2) * t + c1) * t + x0;
}

// The body of RenderVoice for a clip of C channels (C = 0: any count, read through `ch`) of
// samples of type T.
template <int C, class T>
bool RenderFrames(MixerTrack::Voice& v, const T* __restrict d, long long len, int ch, bool loop, double step,
                  float gain, float* __restrict out, int frames) {
    const int stride = C > 0 ? C : ch;
    const int right = stride > 1 ? 1 : 0;  // mono plays on both sides; beyond stereo only the first two
    int f = 0;
    // The comparison is exact on purpose: only a step of exactly 1 from a whole position lands on
    // stored samples each time, so nothing needs interpolating.
    if (step == 1.0 && v.position == std::floor(v.position)) {
        // Same rate, whole position: copy straight through, wrapping exactly at the end.
        long long pos = static_cast<long long>(v.position);
        while (f < frames) {
            const int run = int(std::min<long long>(frames - f, len - pos));
            const T* src = d + pos * stride;
            float* dst = out + 2 * f;
            for (int i = 0; i < run; ++i) {
                dst[2 * i] += gain * S(src[i * stride]);
                dst[2 * i + 1] += gain * S(src[i * stride + right]);
            }
            f += run;
            pos += run;
            // Checked even when the block is full too. With len 1000, position 900 and 100 frames,
            // all 100 are written, yet a voice that doesn't loop ends now and is rewound to 0.
            if (pos >= len) {
                if (!loop) {
                    v.position = 0;
                    return false;
                }
                pos = 0;
            }
        }
        v.position = double(pos);
        return true;
    }

    double pos = v.position;
    while (f < frames) {
        // Frames whose four taps all lie inside the clip take the quick loop.
        long long i = static_cast<long long>(pos);
        // The taps are i - 1 to i + 2, so both ends must lie within 0 to len - 1.
        if (i >= 1 && i + 2 < len) {
            const double room = double(len - 3) - pos;  // pos may grow this much and keep i + 2 < len
            // The + 1 counts the frame at pos itself. For len 100, pos 95.5 and step 0.5, room is
            // 1.5 and quick is 4: positions 95.5, 96, 96.5 and 97. Past 97 the result can be zero
            // or negative; the loop then does nothing and the tap code below renders the frame.
            const int quick = int(std::min(double(frames - f), std::floor(room / step) + 1));
            // 32.32 fixed point inside the run: an integer add per frame instead of double maths.
            const double base = std::floor(pos);
            // Measured from base, so the whole part starts at 0 however far into the clip the
            // voice is.
            uint64_t fp = uint64_t((pos - base) * 4294967296.0);
            const uint64_t fstep = uint64_t(step * 4294967296.0);
            // One frame before base, because p[0] is the tap at i - 1.
            const T* origin = d + (static_cast<long long>(base) - 1) * stride;
            for (int k = 0; k < quick; ++k, ++f) {
                const T* p = origin + (fp >> 32) * stride;
                const float t = float(fp & 0xffffffffu) * (1.0f / 4294967296.0f);
                const float l = Hermite(S(p[0]), S(p[stride]), S(p[2 * stride]), S(p[3 * stride]), t);
                const float r =
                    right ? Hermite(S(p[1]), S(p[stride + 1]), S(p[2 * stride + 1]), S(p[3 * stride + 1]), t)
                          : l;
                out[2 * f] += gain * l;
                out[2 * f + 1] += gain * r;
                fp += fstep;
            }
            pos = base + double(fp) / 4294967296.0;
            if (f >= frames) break;
            // The run has moved pos, and a large step may have carried it past the end, so the
            // checks below need a fresh index.
            i = static_cast<long long>(pos);
        }
        if (i >= len) {
            if (!loop) {
                v.position = 0;
                return false;
            }
            // The remainder keeps the fraction, so the loop stays in step: 101.25 in a clip of 100
            // frames becomes 1.25.
            pos = std::fmod(pos, double(len));
            continue;
        }
        // Near an end: taps wrap (looping) or hold/fade (not looping).
        const float t = float(pos - double(i));
        auto tap = [&](long long k, int c) { return Tap(d, k, len, stride, c, loop); };
        const float l = Hermite(tap(i - 1, 0), tap(i, 0), tap(i + 1, 0), tap(i + 2, 0), t);
        const float r = right ? Hermite(tap(i - 1, 1), tap(i, 1), tap(i + 1, 1), tap(i + 2, 1), t) : l;
        out[2 * f] += gain * l;
        out[2 * f + 1] += gain * r;
        ++f;
        pos += step;
        if (pos >= double(len)) {
            if (!loop) {
                v.position = 0;
                return false;
            }
            pos = std::fmod(pos, double(len));
        }
    }
    v.position = pos;
    return true;
}

// Turns the channel count into a template argument, so the mono and stereo loops get a constant
// stride.
template <class T>
bool Render(MixerTrack::Voice& v, const T* d, long long len, int ch, bool loop, double step, float gain,
            float* out, int frames) {
    switch (ch) {
        case 1:
            return RenderFrames<1>(v, d, len, ch, loop, step, gain, out, frames);
        case 2:
            return RenderFrames<2>(v, d, len, ch, loop, step, gain, out, frames);
        default:
            return RenderFrames<0>(v, d, len, ch, loop, step, gain, out, frames);
    }
}

}  // namespace

bool MixerTrack::RenderVoice(Voice& v, bool loop, double step, float gain, float* out, int frames) {
    if (!v.clip) return false;
    const AudioClip& clip = *v.clip;
    // Held until the return, because the length, the storage kind and the samples must belong
    // together for the whole render.
    std::lock_guard lock(clip.mutex());
    if (clip.pending()) return true;  // waits at its start until its sound is made
    const long long len = clip.samples();
    const int ch = clip.channels();
    if (len <= 0) return false;
    // True keeps the voice playing from the same position once the pitch rises again; a negative
    // step is held as well.
    if (step <= 0) return true;  // pitch 0: held still
    if (clip.compact()) return Render(v, clip.compactData().data(), len, ch, loop, step, gain, out, frames);
    return Render(v, clip.data().data(), len, ch, loop, step, gain, out, frames);
}

bool MixerTrack::sounding() const {
    if (main.playing && !main.paused) return true;
    for (const Voice& v : oneShots)
        if (v.playing && !v.paused) return true;
    return !releases.empty();
}

void MixerTrack::Release(const Voice& v, bool loops, float seconds, int rate) {
    if (!v.playing || v.paused || !v.clip || v.fade <= 0) return;
    Voice r = v;
    r.loop = loops;
    // The fall is scaled by the present gain, so a voice that is already fading also takes the
    // full time. With the defaults, 0.005 s × 48000 is 240 frames, or -1/240 per frame from full
    // gain. The minimum of one frame avoids dividing by zero.
    r.fadeStep = -r.fade / std::max(1.0f, seconds * float(rate));
    releases.push_back(std::move(r));
}

bool MixerTrack::RenderFaded(Voice& v, bool loop, double step, float gain, float* out, int frames) {
    if (v.fadeStep == 0) return RenderVoice(v, loop, step, gain * v.fade, out, frames);
    // A ramp needs the voice on its own, since `out` already holds other voices that must not be
    // scaled.
    faded_.assign(size_t(2 * frames), 0.0f);
    const bool more = RenderVoice(v, loop, step, gain, faded_.data(), frames);
    for (int f = 0; f < frames; ++f) {
        out[2 * f] += v.fade * faded_[2 * f];
        out[2 * f + 1] += v.fade * faded_[2 * f + 1];
        v.fade += v.fadeStep;
        // fadeStep is negative here, so this is half a step above zero: with -1/240, anything
        // below 1/480 becomes 0.
        if (v.fade < -0.5f * v.fadeStep) v.fade = 0;  // rounding must not leave a faint tail
    }
    return more && v.fade > 0;
}

void MixerTrack::Mix(float* out, int frames, int rate, float* scratch, float groupGain) {
    if (!sounding()) {
        // Silence is recorded too, so that old sound moves out of the history.
        Record(nullptr, frames);
        return;
    }
    // Muting only zeroes the gain; the voices still advance and end on time.
    const float g = mute ? 0.0f : volume;
    std::fill_n(scratch, 2 * frames, 0.0f);
    // The cast avoids integer division: a 44100 Hz clip at 48000 Hz and pitch 1 steps by 0.91875.
    auto stepFor = [&](const Voice& v) { return double(v.clip->frequency()) / rate * pitch; };
    if (main.playing && !main.paused && main.clip) {
        if (!RenderFaded(main, loop, stepFor(main), g, scratch, frames)) main.playing = false;
    }
    for (Voice& v : oneShots) {
        if (!v.playing || v.paused) continue;
        if (!RenderFaded(v, false, stepFor(v), g * v.gain, scratch, frames)) v.playing = false;
    }
    for (Voice& v : releases)
        if (!RenderFaded(v, v.loop, stepFor(v), g * v.gain, scratch, frames)) v.playing = false;
    std::erase_if(oneShots, [](const Voice& v) { return !v.playing; });
    std::erase_if(releases, [](const Voice& v) { return !v.playing; });
    for (int i = 0; i < 2 * frames; ++i) out[i] += scratch[i] * groupGain;
    Record(scratch, frames);
}

void MixerTrack::Record(const float* frames, int count) {
    if (!frames) {
        // The run starts at kHistoryFrames, so a track that has not sounded yet returns here
        // without allocating the ring. After sound, blocks of 512 write silence eight times before
        // this stops the work.
        if (silentRun_ >= kHistoryFrames) return;  // already all silence
        silentRun_ += count;
    } else {
        silentRun_ = 0;
    }
    if (history_.empty()) history_.assign(2 * kHistoryFrames, 0.0f);
    // Only the last kHistoryFrames of a long block survive.
    const int skip = std::max(0, count - kHistoryFrames);
    for (int i = skip; i < count;) {
        // Split at the ring's end: 512 frames at index 4000 go in as 96, then 416 from index 0.
        const int run = std::min(count - i, kHistoryFrames - historyAt_);
        float* dst = history_.data() + 2 * historyAt_;
        if (frames)
            std::copy_n(frames + 2 * i, 2 * run, dst);
        else
            std::fill_n(dst, 2 * run, 0.0f);
        historyAt_ = (historyAt_ + run) % kHistoryFrames;
        i += run;
    }
}

void MixerTrack::CopyHistory(float* out, int count, int channel) const {
    const int c = channel;
    const int pad = std::max(0, count - kHistoryFrames);
    std::fill_n(out, pad, 0.0f);
    if (history_.empty() || c < 0 || c > 1) {
        std::fill_n(out + pad, count - pad, 0.0f);
        return;
    }
    int n = count - pad;
    // historyAt_ is the oldest frame and the next to be overwritten, so the latest n begin n
    // before it. Adding the ring size keeps the index from going negative: 100 - 512 + 4096 =
    // 3684.
    int at = (historyAt_ - n + kHistoryFrames) % kHistoryFrames;
    for (int i = 0; i < n; ++i) {
        out[pad + i] = history_[2 * at + c];
        at = (at + 1) % kHistoryFrames;
    }
}

}  // namespace pb
