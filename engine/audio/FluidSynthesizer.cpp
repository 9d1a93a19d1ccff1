/*
 * Turns MIDI messages into interleaved stereo samples by driving one FluidSynth instance with one
 * sound font. Create hands out an object only once settings, synth and font are all in place, so
 * the other methods use synth_ unchecked. Messages go straight to the library, while both render
 * calls meet in Write under renderMutex_. Creation and destruction share a separate, process-wide
 * mutex.
 */
#include "engine/audio/FluidSynthesizer.h"

#include <fluidsynth.h>

#include <algorithm>
#include <filesystem>
#include <mutex>

#include "engine/core/Log.h"

namespace pb {

namespace {
// FluidSynth's complaints go to our log; its chatter doesn't.
void ForwardLog(int level, const char* message, void*) {
    // A null message becomes an empty string, since appending a null char pointer is undefined.
    std::string text = std::string("FluidSynth: ") + (message ? message : "");
    if (level == FLUID_PANIC || level == FLUID_ERR)
        Log::Error(text);
    else if (level == FLUID_WARN)
        Log::Warning(text);
}

// The handlers belong to the library, not to one synth, so they are set once per process, before
// Create makes its first library call.
void RouteLogOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        fluid_set_log_function(FLUID_PANIC, ForwardLog, nullptr);
        fluid_set_log_function(FLUID_ERR, ForwardLog, nullptr);
        fluid_set_log_function(FLUID_WARN, ForwardLog, nullptr);
        fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
        fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
    });
}

// Frames rendered per library call; scratch_ holds twice as many floats, for left and right.
constexpr int kBlock = 512;

// Synthesizers are made and dropped on several sound workers at once, and FluidSynth shares state
// between them (the sample cache of a loaded sound font, keyed by its file name): one at a time.
std::recursive_mutex& LifetimeMutex() {  // recursive: a failed Create drops its half-made synthesizer
    static std::recursive_mutex m;
    return m;
}
}  // namespace

std::unique_ptr<FluidSynthesizer> FluidSynthesizer::Create(int sampleRate, const std::string& path) {
    RouteLogOnce();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        Log::Warning("Sound font not found: " + path);
        return nullptr;
    }
    std::lock_guard lifetime(LifetimeMutex());
    // Declared after the lock, so a failed return destroys this object first, and its destructor
    // locks the same mutex again on this thread.
    std::unique_ptr<FluidSynthesizer> s(new FluidSynthesizer());
    s->rate_ = sampleRate > 0 ? sampleRate : 48000;
    s->settings_ = new_fluid_settings();
    if (!s->settings_) return nullptr;
    fluid_settings_setnum(s->settings_, "synth.sample-rate", s->rate_);
    fluid_settings_setnum(s->settings_, "synth.gain", 0.4);
    // Send and Write may overlap without sharing a lock of ours, so the library has to do its own
    // locking.
    fluid_settings_setint(s->settings_, "synth.threadsafe-api", 1);
    fluid_settings_setint(s->settings_, "synth.cpu-cores", 1);
    s->synth_ = new_fluid_synth(s->settings_);
    if (!s->synth_ || fluid_synth_sfload(s->synth_, path.c_str(), 1) == FLUID_FAILED) {
        Log::Warning("Could not load sound font: " + path);
        return nullptr;
    }
    s->description_ = "FluidSynth (" + std::filesystem::path(path).filename().string() + ")";
    s->scratch_.resize(2 * kBlock);
    return s;
}

FluidSynthesizer::~FluidSynthesizer() {
    std::lock_guard lifetime(LifetimeMutex());
    // The synth was built on the settings, so it goes first. Either may be null after a failed
    // Create.
    if (synth_) delete_fluid_synth(synth_);
    if (settings_) delete_fluid_settings(settings_);
}

void FluidSynthesizer::Send(uint8_t status, uint8_t data1, uint8_t data2) {
    const int ch = status & 0x0F;
    const int d1 = data1 & 0x7F, d2 = data2 & 0x7F;
    switch (status & 0xF0) {
        case 0x90:
            // By MIDI convention a note-on with velocity 0 releases the key.
            d2 > 0 ? fluid_synth_noteon(synth_, ch, d1, d2) : fluid_synth_noteoff(synth_, ch, d1);
            break;
        case 0x80:
            fluid_synth_noteoff(synth_, ch, d1);
            break;
        case 0xA0:
            fluid_synth_key_pressure(synth_, ch, d1, d2);
            break;
        case 0xB0:
            fluid_synth_cc(synth_, ch, d1, d2);
            break;
        case 0xC0:
            fluid_synth_program_change(synth_, ch, d1);
            break;
        case 0xD0:
            fluid_synth_channel_pressure(synth_, ch, d1);
            break;
        case 0xE0:
            // The bend has 14 bits, low seven first: data bytes 0 and 64 give 64 * 128 = 8192, the
            // centre, which is no bend.
            fluid_synth_pitch_bend(synth_, ch, d2 << 7 | d1);
            break;
        default:
            break;
    }
}

void FluidSynthesizer::AllNotesOff() {
    fluid_synth_all_sounds_off(synth_, -1);
}

// Also empties the reverb and chorus, so nothing of the last render rings into the next.
void FluidSynthesizer::Reset() {
    fluid_synth_system_reset(synth_);
}

// Needs room for 2 * frames floats in out. With add the sound is mixed onto what out already
// holds, otherwise it replaces it. 1000 frames are rendered as 512 and then 488, the second block
// starting at out + 1024.
void FluidSynthesizer::Write(float* out, int frames, int sampleRate, bool add) {
    if (!out || frames <= 0 || sampleRate <= 0) return;
    std::lock_guard lock(renderMutex_);
    if (sampleRate != rate_) {
        rate_ = sampleRate;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        fluid_synth_set_sample_rate(synth_, float(sampleRate));  // still the only way in 2.3
#pragma GCC diagnostic pop
    }
    for (int done = 0; done < frames;) {
        int n = std::min(kBlock, frames - done);
        float* dst = out + 2 * done;
        if (add) {
            // The library overwrites its target, so mixing has to go through scratch_.
            fluid_synth_write_float(synth_, n, scratch_.data(), 0, 2, scratch_.data(), 1, 2);
            for (int i = 0; i < 2 * n; ++i) dst[i] += scratch_[size_t(i)];
        } else {
            fluid_synth_write_float(synth_, n, dst, 0, 2, dst, 1, 2);
        }
        done += n;
    }
}

void FluidSynthesizer::Render(float* out, int frames, int sampleRate) {
    Write(out, frames, sampleRate, true);
}

void FluidSynthesizer::RenderOffline(float* out, int frames, int sampleRate) {
    Write(out, frames, sampleRate, false);
}

}  // namespace pb
