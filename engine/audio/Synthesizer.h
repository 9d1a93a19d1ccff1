// A General MIDI synthesizer: channel messages in, stereo sound out (as a mixer stream or
// rendered offline). CreateSynthesizer picks FluidSynth with a General MIDI sound font (the
// path given, else $PLAYBAND_SOUNDFONT, else the system's sound-font folder); without one a
// small built-in synthesizer plays instead and one information line says so.
//
// To be heard live, register it on the mixer: AudioMixer::Get().AddStream(synth.get()), and
// remove it with the returned token before destroying it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioStream.h"

namespace pb {

class Synthesizer : public AudioStream {
  public:
    // One channel message: status byte (0x80 note off, 0x90 note on, 0xB0 control, 0xC0 program,
    // 0xE0 pitch bend; low nibble = channel) and its data bytes.
    virtual void Send(uint8_t status, uint8_t data1, uint8_t data2) = 0;
    // Silences every sounding note at once (stop, scene change).
    virtual void AllNotesOff() = 0;
    // Renders offline into out (interleaved stereo), replacing its contents.
    virtual void RenderOffline(float* out, int frames, int sampleRate) = 0;
    virtual std::string description() const = 0;  // "FluidSynth (TimGM6mb.sf2)" or "built-in"
    // Back to the state it was made in (no notes, programs 0, controllers reset), so one
    // synthesizer renders many clips as a new one would.
    virtual void Reset();

    void NoteOn(int channel, int key, int velocity) {
        Send(uint8_t(0x90 | channel), uint8_t(key), uint8_t(velocity));
    }
    void NoteOff(int channel, int key) { Send(uint8_t(0x80 | channel), uint8_t(key), 0); }
    void ProgramChange(int channel, int program) { Send(uint8_t(0xC0 | channel), uint8_t(program), 0); }
};

// soundFont: a .sf2 path, or kBuiltInSoundFont for the built-in voices; empty = look around.
// A path that can't be loaded gives a warning, and the search goes on.
inline constexpr const char* kBuiltInSoundFont = "builtin";
std::unique_ptr<Synthesizer> CreateSynthesizer(int sampleRate, const std::string& soundFont = "");

// The description() of what CreateSynthesizer(rate, soundFont) makes, and the size of its sound
// font file, found without loading it: the identity of the sound for caches.
std::string SynthesizerIdentity(const std::string& soundFont = "");

// The first General MIDI sound font of the system's folder (FluidR3_GM, TimGM6mb, default-GM),
// or empty.
std::string FindSoundFont();

}  // namespace pb
