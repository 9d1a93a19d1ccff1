/*
 * Turns MIDI messages into stereo sound with a fixed pool of voices. Send decodes a message under
 * mutex_ and starts or ends notes or changes a channel's settings; Render, under the same lock,
 * adds the active voices into the output. Oscillator, filter and envelope state stays in the voice
 * between Render calls, so successive blocks join up. Volume, pan and bend are read from the
 * channel at each block and so reach sounding notes, while the program is read once, when a note
 * starts.
 */
#include "engine/audio/BuiltInSynthesizer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace pb {

namespace {

constexpr float kTwoPi = 6.283185307179586f;
constexpr float kMasterGain = 0.25f;  // headroom for chords; the mixer's limiter does the rest
// Channels count from 0 here, so this is the one MIDI calls channel 10.
constexpr int kDrumChannel = 9;

// One period of a sine, read with linear interpolation (phase in cycles, [0, 1)).
struct SineTable {
    static constexpr int kSize = 2048;
    // The extra last entry closes the period, so interpolating from index 2047 has a right-hand
    // neighbour.
    std::array<float, kSize + 1> v;
    SineTable() {
        for (int i = 0; i <= kSize; ++i) v[size_t(i)] = std::sin(kTwoPi * float(i) / kSize);
    }
    // The phase must stay below 1: at exactly 1 the neighbour would be index 2049, past the end. A
    // phase of 0.25 gives x = 512 and reads the peak.
    float operator()(float phase) const {
        float x = phase * kSize;
        int i = int(x);
        float f = x - float(i);
        return v[size_t(i)] + (v[size_t(i) + 1] - v[size_t(i)]) * f;
    }
};
const SineTable kSine;

// Band-limiting correction for the jumps of saw and square waves.
float PolyBlep(float t, float dt) {
    // t is the phase and dt the phase step per sample, so this acts on the sample either side of
    // the wrap. The result runs from -1 at t = 0 up to 0 at t = dt, and from 0 up to 1 just before
    // the wrap. Subtracted from a saw, it brings both ends of the jump to about 0. With dt = 0.01,
    // t = 0.005 gives 1 - 0.25 - 1 = -0.25.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

enum class Wave { Additive, Saw, Square, Triangle, Pluck };

// The sound of one group of eight GM programs.
struct Timbre {
    Wave wave;
    std::array<float, 4> ratios;  // partial frequencies (Additive)
    std::array<float, 4> amps;
    float attack, decay, sustain, release;  // seconds, seconds (time constant), level, seconds
    float brightness;                       // low-pass cut-off as a multiple of the note (Saw, Square)
    float vibrato;                          // depth as a fraction of the frequency
    float breath;                           // noise mixed in
};

// Indexed by program / 8, so the row order matters: program 40 gets row 5, strings. With a sustain
// of 0 a held note dies away by itself. The Pluck rows have decay 0 and sustain 1, which leaves
// the envelope at 1 after the attack and lets the string's own damping shape the note.
const Timbre kTimbres[16] = {
    /* piano      */ {Wave::Additive, {1, 2, 3, 4}, {1, 0.45f, 0.2f, 0.1f}, 0.002f, 0.9f, 0, 0.25f, 0, 0, 0},
    /* chrom perc */
    {Wave::Additive, {1, 2.76f, 5.4f, 8.9f}, {1, 0.3f, 0.1f, 0.04f}, 0.001f, 0.45f, 0, 0.2f, 0, 0, 0},
    /* organ      */ {Wave::Additive, {1, 2, 3, 4}, {1, 0.6f, 0.35f, 0.2f}, 0.01f, 1, 1, 0.06f, 0, 0, 0},
    /* guitar     */ {Wave::Pluck, {}, {}, 0.001f, 0, 1, 0.12f, 0, 0, 0},
    /* bass       */ {Wave::Triangle, {}, {}, 0.004f, 0.6f, 0.35f, 0.08f, 0, 0, 0},
    /* strings    */ {Wave::Saw, {}, {}, 0.12f, 1, 0.9f, 0.3f, 4, 0.004f, 0},
    /* ensemble   */ {Wave::Saw, {}, {}, 0.2f, 1, 0.9f, 0.4f, 3, 0.005f, 0},
    /* brass      */ {Wave::Saw, {}, {}, 0.04f, 0.5f, 0.8f, 0.1f, 6, 0.002f, 0},
    /* reed       */ {Wave::Square, {}, {}, 0.03f, 0.5f, 0.85f, 0.08f, 4, 0.002f, 0},
    /* pipe       */
    {Wave::Additive, {1, 2, 3, 1}, {1, 0.12f, 0.04f, 0}, 0.05f, 1, 0.9f, 0.1f, 0, 0.003f, 0.04f},
    /* synth lead */ {Wave::Square, {}, {}, 0.005f, 0.4f, 0.8f, 0.1f, 8, 0.003f, 0},
    /* synth pad  */ {Wave::Saw, {}, {}, 0.4f, 1, 0.9f, 0.6f, 2, 0.003f, 0},
    /* synth fx   */ {Wave::Triangle, {}, {}, 0.1f, 1, 0.7f, 0.5f, 0, 0.01f, 0.02f},
    /* ethnic     */ {Wave::Pluck, {}, {}, 0.001f, 0, 1, 0.12f, 0, 0, 0},
    /* percussive */
    {Wave::Additive, {1, 2, 3, 4.2f}, {1, 0.4f, 0.15f, 0.05f}, 0.001f, 0.35f, 0, 0.15f, 0, 0, 0},
    /* sound fx   */ {Wave::Triangle, {}, {}, 0.01f, 0.3f, 0, 0.1f, 0, 0.02f, 0.3f},
};

enum class Drum { Kick, Snare, Clap, HatClosed, HatOpen, Tom, Cymbal, Cowbell, Block, Bell, Shaker };

// Kinds made of noise alone have pitch 0, because Render doesn't read it for them. Open and closed
// hats and cymbals share one formula and differ by their decay.
struct DrumSound {
    Drum kind;
    float pitch;  // Hz of the tonal part
    float decay;  // time constant, seconds
};

DrumSound DrumFor(int key) {
    switch (key) {
        case 35:
        case 36:
            return {Drum::Kick, 150, 0.25f};
        case 37:
            return {Drum::Block, 1800, 0.03f};
        case 38:
        case 40:
            return {Drum::Snare, 185, 0.12f};
        case 39:
            return {Drum::Clap, 0, 0.1f};
        case 42:
        case 44:
            return {Drum::HatClosed, 0, 0.035f};
        case 46:
            return {Drum::HatOpen, 0, 0.3f};
        case 41:
        case 43:
        case 45:
        case 47:
        case 48:
        case 50:
            // Toms rise a semitone per key from 70 Hz at key 41, so key 45 gives 70 * 2^(4/12),
            // about 88 Hz.
            return {Drum::Tom, 70.0f * std::pow(2.0f, float(key - 41) / 12.0f), 0.3f};
        case 49:
        case 52:
        case 55:
        case 57:
            return {Drum::Cymbal, 0, 1.0f};
        case 51:
        case 59:
            return {Drum::Cymbal, 0, 0.6f};
        case 53:
            return {Drum::Bell, 2400, 0.5f};
        case 54:
            return {Drum::Shaker, 0, 0.15f};
        case 56:
            return {Drum::Cowbell, 545, 0.25f};
        case 60:
        case 61:
        case 62:
        case 63:
        case 64:
        case 65:
        case 66:
            return {Drum::Tom, 180.0f * std::pow(2.0f, float(key - 60) / 12.0f), 0.15f};
        case 69:
        case 70:
        case 82:
            return {Drum::Shaker, 0, 0.06f};
        case 75:
            return {Drum::Block, 2500, 0.04f};
        case 76:
        case 77:
            return {Drum::Block, key == 76 ? 1000.0f : 800.0f, 0.05f};
        case 80:
            return {Drum::Bell, 4200, 0.1f};
        case 81:
            return {Drum::Bell, 4200, 0.8f};
        default:
            return {Drum::Block, 600, 0.05f};
    }
}

// Moves an oscillator's phase on by inc cycles, keeping it in [0, 1).
inline void Advance(float& phase, float inc) {
    phase += inc;
    // Dropping the whole part copes with steps longer than a cycle: 2.3 becomes 0.3.
    if (phase >= 1.0f) phase -= float(int(phase));
}

float KeyToHz(float key) {
    // Equal temperament around key 69 at 440 Hz: key 57 gives 220 Hz and key 60 about 261.6.
    return 440.0f * std::pow(2.0f, (key - 69.0f) / 12.0f);
}

}  // namespace

struct BuiltInSynthesizer::Voice {
    bool active = false;
    int channel = 0, key = 0;
    uint64_t age = 0;
    float amp = 0;  // velocity and the note's loudness
    float hz = 0;   // unbent frequency
    bool drum = false;
    const Timbre* timbre = nullptr;
    DrumSound drumSound{};
    // With both held and releasing false, the key is up and the note waits for the sustain pedal
    // to lift.
    bool held = false;       // key still down
    bool releasing = false;  // past note-off (and the pedal)
    float time = 0;          // seconds since note-on
    float env = 0;
    float decay = 1;                        // the timbre's decay, shorter for high notes
    float decayed = 1;                      // exp(-time / decay), kept by multiplying
    float sweep = 1;                        // the fast fall of a drum's pitch and click
    std::array<float, 4> fade{1, 1, 1, 1};  // upper partials die away sooner
    std::array<float, 4> phase{};
    float filter = 0, filter2 = 0;
    // Must not be zero: the shifts and XORs in Noise would then give zero for good.
    uint32_t noise = 0x1234567u;
    std::vector<float> pluck;  // Karplus-Strong delay line
    int pluckAt = 0;
    float pluckPrev = 0;

    float Noise() {
        noise ^= noise << 13;
        noise ^= noise >> 17;
        noise ^= noise << 5;
        // The top 24 bits divided by 2^23 lie in [0, 2), so the result lies in [-1, 1).
        return float(noise >> 8) / float(1 << 23) - 1.0f;
    }
};

BuiltInSynthesizer::BuiltInSynthesizer(int sampleRate)
    : rate_(sampleRate > 0 ? sampleRate : 48000), voices_(kMaxVoices) {
    // Matches the longest delay line StartNote makes, so starting a note needn't allocate.
    for (auto& v : voices_) v.pluck.reserve(4096);
}

BuiltInSynthesizer::~BuiltInSynthesizer() = default;

int BuiltInSynthesizer::activeVoices() const {
    std::lock_guard lock(mutex_);
    return int(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

void BuiltInSynthesizer::Send(uint8_t status, uint8_t data1, uint8_t data2) {
    const int channel = status & 0x0F;
    const int d1 = data1 & 0x7F, d2 = data2 & 0x7F;
    std::lock_guard lock(mutex_);
    switch (status & 0xF0) {
        case 0x90:
            // By the MIDI standard, a note-on with velocity 0 is a note-off.
            if (d2 > 0)
                StartNote(channel, d1, d2);
            else
                EndNote(channel, d1);
            break;
        case 0x80:
            EndNote(channel, d1);
            break;
        case 0xB0:
            Control(channel, d1, d2);
            break;
        case 0xC0:
            channels_[channel].program = d1;
            break;
        case 0xE0:
            // The two 7-bit halves make a value from 0 to 16383 with its centre at 8192, mapped to
            // semitones from -2 to just under 2. d2 = 96, d1 = 0 gives 12288, which is 1 semitone
            // up.
            channels_[channel].bend = float((d2 << 7 | d1) - 8192) / 8192.0f * 2.0f;
            break;
        default:
            break;  // aftertouch and system messages change nothing here
    }
}

// Cuts the voices at once, with no release, and lifts the pedals; programs, volumes and pans stay
// as they are.
void BuiltInSynthesizer::AllNotesOff() {
    std::lock_guard lock(mutex_);
    for (auto& v : voices_) v.active = false;
    for (auto& c : channels_) c.sustain = false;
}

void BuiltInSynthesizer::Control(int channel, int control, int value) {
    Channel& c = channels_[channel];
    switch (control) {
        case 7:
            c.volume = float(value) / 127.0f;
            break;
        case 10:
            c.pan = float(value) / 127.0f;
            break;
        case 11:
            c.expression = float(value) / 127.0f;
            break;
        case 64:
            c.sustain = value >= 64;
            // Lifting the pedal releases the notes whose keys went up while it was down; keys
            // still held play on.
            if (!c.sustain)
                for (auto& v : voices_)
                    if (v.active && v.channel == channel && !v.held) v.releasing = true;
            break;
        case 120:  // all sound off
            // These voices stop at once, while controller 123 below marks them as releasing so
            // that pitched notes fade out.
            for (auto& v : voices_)
                if (v.channel == channel) v.active = false;
            break;
        case 121:
            c = Channel{.program = c.program};
            break;  // reset controllers
        case 123:   // all notes off
            for (auto& v : voices_)
                if (v.active && v.channel == channel) v.held = false, v.releasing = true;
            break;
        default:
            break;
    }
}

// Returns an idle voice, or else the one with the lowest rank, whose sound is then cut off. False
// sorts before true, so a releasing voice at level 0.5 is taken before a held one at 0.1. The
// caller holds mutex_.
BuiltInSynthesizer::Voice& BuiltInSynthesizer::FreeVoice() {
    Voice* best = nullptr;
    for (auto& v : voices_) {
        if (!v.active) return v;
        // Prefer stealing released voices, then the quietest, then the oldest.
        auto rank = [](const Voice& x) { return std::make_tuple(!x.releasing, x.env * x.amp, x.age); };
        if (!best || rank(v) < rank(*best)) best = &v;
    }
    return *best;
}

void BuiltInSynthesizer::StartNote(int channel, int key, int velocity) {
    // A key struck again lets its previous note ring out as released.
    for (auto& v : voices_)
        if (v.active && v.channel == channel && v.key == key) v.held = false, v.releasing = true;

    Voice& v = FreeVoice();
    // The delay line's buffer is carried across the reset; assigning a fresh Voice would otherwise
    // throw away its reserved memory.
    std::vector<float> pluck = std::move(v.pluck);
    v = Voice{};
    v.pluck = std::move(pluck);
    v.active = true;
    v.channel = channel;
    v.key = key;
    v.age = ++age_;
    v.held = true;
    float vel = float(velocity) / 127.0f;
    // Velocity to the power 1.5, so soft notes drop faster than linearly: velocity 64 gives about
    // 0.36.
    v.amp = vel * std::sqrt(vel);
    v.hz = KeyToHz(float(key));
    // Varies the noise from note to note, so that notes started together don't share one noise
    // sequence.
    v.noise ^= uint32_t(age_ * 2654435761u);
    if (channel == kDrumChannel) {
        v.drum = true;
        v.drumSound = DrumFor(key);
        // Drums leave timbre null, and Render tests for that; the channel's program has no effect
        // on them.
        return;
    }
    v.timbre = &kTimbres[channels_[channel].program / 8 % 16];
    // Higher notes die away sooner, as struck and plucked strings do.
    v.decay = v.timbre->decay * std::clamp(std::pow(261.6f / v.hz, 0.4f), 0.25f, 3.0f);
    if (v.timbre->wave == Wave::Pluck) {
        // The averaging in the loop adds half a sample to the string's period.
        int len = std::clamp(int(std::lround(float(rate_) / v.hz - 0.5f)), 2, 4096);
        // len is the string's period in samples: 440 Hz at 48000 gives 109.09 - 0.5, rounded to
        // 109. The clamp keeps it within the reserved 4096, so very low notes sound higher than
        // their key.
        v.pluck.resize(size_t(len));
        float lp = 0;
        for (auto& s : v.pluck) s = lp = 0.5f * lp + 0.5f * v.Noise();  // a softened burst of noise
        v.pluckAt = 0;
    }
}

void BuiltInSynthesizer::EndNote(int channel, int key) {
    for (auto& v : voices_) {
        // Drums ignore note-off and ring for their own decay. Notes already let go, such as those
        // waiting on the pedal, are passed over.
        if (!v.active || v.channel != channel || v.key != key || !v.held || v.drum) continue;
        v.held = false;
        if (!channels_[channel].sustain) v.releasing = true;
    }
}

void BuiltInSynthesizer::RenderOffline(float* out, int frames, int sampleRate) {
    if (!out || frames <= 0) return;
    // Render adds to what is in the buffer, so it has to start from silence.
    std::fill_n(out, 2 * frames, 0.0f);
    Render(out, frames, sampleRate);
}

void BuiltInSynthesizer::Render(float* out, int frames, int sampleRate) {
    if (!out || frames <= 0 || sampleRate <= 0) return;
    // Held for the whole block, so a message sent meanwhile waits and takes effect from the next
    // block.
    std::lock_guard lock(mutex_);
    // StartNote sizes plucked strings from this rate, so notes started after this call are tuned
    // to it.
    rate_ = sampleRate;
    const float dt = 1.0f / float(sampleRate);
    for (Voice& v : voices_) {
        if (!v.active) continue;
        const Channel& ch = channels_[v.channel];
        // Channel volume is squared and expression is linear: volume 64 scales by about 0.25,
        // expression 64 by about 0.5.
        const float level = kMasterGain * v.amp * ch.volume * ch.volume * ch.expression;
        // Equal-power panning: the squares of the two gains add up to 1. The middle, 0.5, gives
        // about 0.707 on both sides, and 0 is fully left.
        const float left = std::cos(ch.pan * kTwoPi / 4), right = std::sin(ch.pan * kTwoPi / 4);
        const float hz = v.hz * std::pow(2.0f, ch.bend / 12.0f);
        // Per-sample factors of the exponential curves, so the loop multiplies instead of exp().
        const float sweepStep = std::exp(-dt / 0.045f);
        const float drumStep = v.drum ? std::exp(-dt / v.drumSound.decay) : 1.0f;
        // v.decay is the timbre's decay scaled by pitch: a note at 1046.5 Hz gets 0.25^0.4, about
        // 0.57 of it, so a piano's 0.9 s becomes about 0.52 s.
        const float decayStep = v.timbre ? std::exp(-dt / v.decay) : 1.0f;
        // The time constant is 0.3 of the listed release, so about 4% of the level is left after
        // that time. For the piano, 0.25 s means 0.075 s, and the voice reaches the 1e-4 cut-off
        // after about 0.7 s.
        const float releaseStep = v.timbre ? std::exp(-dt / (v.timbre->release * 0.3f)) : 1.0f;
        std::array<float, 4> fadeStep{1, std::exp(-dt * 1.5f), std::exp(-dt * 3.0f), std::exp(-dt * 4.5f)};

        for (int f = 0; f < frames && v.active; ++f) {
            float s = 0;
            if (v.drum) {
                const DrumSound& d = v.drumSound;
                // The first sample is found by time being exactly 0, as StartNote leaves it; env
                // itself starts at 0 and could not grow by multiplying.
                v.env = v.time == 0 ? 1.0f : v.env * drumStep;
                v.sweep *= sweepStep;
                float n = v.Noise();
                float hp = n - (v.filter = 0.7f * v.filter + 0.3f * n);  // crude high-pass for metal
                switch (d.kind) {
                    case Drum::Kick: {
                        // Falls from 150 Hz toward 45 Hz with a 45 ms time constant, so it is near
                        // 84 Hz after 45 ms.
                        float pitch = 45.0f + (d.pitch - 45.0f) * v.sweep;
                        Advance(v.phase[0], pitch * dt);
                        s = kSine(v.phase[0]) * 1.6f;
                        break;
                    }
                    case Drum::Snare: {
                        Advance(v.phase[0], d.pitch * dt);
                        // The tone fades with sweep as well as with the envelope, so the noise
                        // outlasts it.
                        s = 0.7f * n + 0.5f * kSine(v.phase[0]) * v.sweep;
                        break;
                    }
                    case Drum::Clap: {
                        float t = std::fmod(v.time, 0.011f);
                        // Three quick bursts at 0, 11 and 22 ms, then a steady tail from 33 ms
                        // that the envelope fades.
                        s = (v.time < 0.033f ? std::exp(-t / 0.004f) : 0.6f) * hp * 1.2f;
                        break;
                    }
                    case Drum::HatClosed:
                    case Drum::HatOpen:
                    case Drum::Cymbal:
                        s = hp * 0.6f;
                        break;
                    case Drum::Shaker:
                        // The drum envelope starts at full level, so this 10 ms ramp provides the
                        // soft start.
                        s = hp * 0.5f * std::min(1.0f, v.time / 0.01f);
                        break;
                    case Drum::Tom: {
                        float pitch = d.pitch * (1.0f + 0.5f * v.sweep);
                        Advance(v.phase[0], pitch * dt);
                        s = kSine(v.phase[0]) + 0.1f * n;
                        break;
                    }
                    case Drum::Cowbell: {
                        Advance(v.phase[0], d.pitch * dt);
                        Advance(v.phase[1], d.pitch * 1.4956f * dt);
                        // Two square waves at an inharmonic ratio; the low-pass on the next line
                        // rounds off their edges.
                        s = 0.5f * ((v.phase[0] < 0.5f ? 1.0f : -1.0f) + (v.phase[1] < 0.5f ? 1.0f : -1.0f));
                        s = v.filter2 = 0.6f * v.filter2 + 0.4f * s;
                        break;
                    }
                    case Drum::Block:
                    case Drum::Bell: {
                        Advance(v.phase[0], d.pitch * dt);
                        Advance(v.phase[1], d.pitch * 2.76f * dt);
                        s = kSine(v.phase[0]) + 0.3f * kSine(v.phase[1]);
                        break;
                    }
                }
                s *= v.env;
                if (v.env < 1e-4f) v.active = false;
            } else {
                const Timbre& tb = *v.timbre;
                // Envelope: linear attack, exponential decay toward sustain, exponential release.
                if (v.releasing) {
                    // Works down from whatever level the note had reached, so a release during the
                    // attack doesn't jump.
                    v.env *= releaseStep;
                    if (v.env < 1e-4f) v.active = false;
                } else if (v.time < tb.attack) {
                    v.env = v.time / tb.attack;
                } else {
                    v.decayed *= decayStep;
                    // decayed is still about 1 when the attack ends, so the curve takes over at
                    // the peak. With the bass's sustain of 0.35, one time constant brings it to
                    // about 0.59.
                    v.env = tb.sustain + (1.0f - tb.sustain) * v.decayed;
                    if (tb.sustain == 0 && v.env < 1e-4f) v.active = false;
                }
                // Vibrato runs at 5.5 Hz. Taking off the whole part keeps the phase in the range
                // the sine table needs. A depth of 0.004 moves a 440 Hz note by up to 1.76 Hz.
                float vib = tb.vibrato > 0
                                ? 1.0f + tb.vibrato * kSine(v.time * 5.5f - float(int(v.time * 5.5f)))
                                : 1.0f;
                float f0 = hz * vib;
                float inc = f0 * dt;
                switch (tb.wave) {
                    case Wave::Additive:
                        for (int p = 0; p < 4; ++p) {
                            // Partials at or above half the sample rate would alias to false
                            // pitches. At 48000, a 3000 Hz note skips its 8.9 partial, which would
                            // lie at 26700 Hz.
                            if (tb.amps[size_t(p)] == 0 || f0 * tb.ratios[size_t(p)] * 2 >= float(sampleRate))
                                continue;
                            Advance(v.phase[size_t(p)], inc * tb.ratios[size_t(p)]);
                            // Upper partials fade faster, so struck notes mellow as they ring.
                            v.fade[size_t(p)] *= fadeStep[size_t(p)];
                            s += tb.amps[size_t(p)] * v.fade[size_t(p)] * kSine(v.phase[size_t(p)]);
                        }
                        s *= 0.6f;
                        break;
                    case Wave::Saw:
                    case Wave::Square: {
                        v.phase[0] += inc;
                        if (v.phase[0] >= 1.0f) v.phase[0] -= 1.0f;
                        float t = v.phase[0];
                        float raw;
                        if (tb.wave == Wave::Saw) {
                            raw = 2.0f * t - 1.0f - PolyBlep(t, inc);
                        } else {
                            // A square jumps twice per cycle: up at phase 0 and down at 0.5. The
                            // second correction is the same curve, shifted by half a cycle and
                            // subtracted for the downward jump.
                            raw = (t < 0.5f ? 1.0f : -1.0f) + PolyBlep(t, inc) -
                                  PolyBlep(t < 0.5f ? t + 0.5f : t - 0.5f, inc);
                        }
                        // Harder notes are brighter: at amp 1 a 440 Hz string note gets 440 * 4 *
                        // 1.5 = 2640 Hz. The cap keeps the cut-off below half the sample rate.
                        float cutoff =
                            std::min(f0 * tb.brightness * (0.5f + v.amp), 0.45f * float(sampleRate));
                        float a = 1.0f - std::exp(-kTwoPi * cutoff * dt);
                        // Two one-pole low-passes in series, for a steeper slope than one gives.
                        v.filter += a * (raw - v.filter);
                        v.filter2 += a * (v.filter - v.filter2);
                        s = v.filter2 * 0.7f;
                        break;
                    }
                    case Wave::Triangle: {
                        Advance(v.phase[0], inc);
                        float t = v.phase[0];
                        // Rises from -1 at phase 0 to 1 at 0.5 and falls back, then is scaled by
                        // 0.8.
                        s = (t < 0.5f ? 4.0f * t - 1.0f : 3.0f - 4.0f * t) * 0.8f;
                        Advance(v.phase[1], inc * 0.5f);  // an octave below, for body
                        s += 0.3f * kSine(v.phase[1]);
                        break;
                    }
                    case Wave::Pluck: {
                        // Karplus-Strong: the delay line is the string, the averaging its damping.
                        int len = int(v.pluck.size());
                        float cur = v.pluck[size_t(v.pluckAt)];
                        // Applied once per trip round the line. At 440 Hz that is about 440 times
                        // a second, so 0.994 alone leaves about 7% after one second; 0.90 chokes a
                        // released string quickly.
                        float damp = v.releasing ? 0.90f : 0.994f;
                        float next = damp * 0.5f * (cur + v.pluckPrev);
                        v.pluckPrev = cur;
                        v.pluck[size_t(v.pluckAt)] = next;
                        v.pluckAt = (v.pluckAt + 1) % len;
                        s = cur * 1.2f;
                        if (!v.releasing && v.time > 0.05f && std::fabs(cur) < 1e-4f &&
                            std::fabs(next) < 1e-4f)
                            v.env = 0;
                        else if (!v.releasing)
                            v.env = 1;
                        break;
                    }
                }
                // Added ahead of the envelope, so the breath swells and fades with the note.
                if (tb.breath > 0) s += tb.breath * v.Noise();
                s *= v.env;
            }
            s *= level;
            out[2 * f] += s * left;
            out[2 * f + 1] += s * right;
            v.time += dt;
        }
    }
}

}  // namespace pb
