// The engine's live General MIDI synthesizer, shared by every SongDeck and StreamSynth that
// is given none of its own, and played by the engine's AudioMixer as one of its streams.
// Made on first use with CreateSynthesizer at the mixer's rate, with the sound font named by
// the "synth.soundfont" setting (else the system's); tests set a recording one before
// anything plays.
//
//   auto synth = Engine::Current().Service<SynthService>().synthesizer();
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/audio/Synthesizer.h"
#include "engine/core/Event.h"

namespace pb {

class AudioMixer;

class SynthService {
  public:
    static constexpr const char* SoundFontKey = "synth.soundfont";
    // The setting's sound font path ("" when unset: search the system's folder).
    static std::string SoundFontSetting();

    SynthService();   // made after the mixer, so it is gone before the mixer is
    ~SynthService();  // takes its synthesizer off the mixer
    SynthService(const SynthService&) = delete;
    SynthService& operator=(const SynthService&) = delete;

    // The shared synthesizer, created on first use.
    std::shared_ptr<Synthesizer> synthesizer();
    // Replaces it on the mixer too (null: the next use creates a real one again).
    void SetSynthesizer(std::shared_ptr<Synthesizer> synth);
    bool hasSynthesizer() const { return synth_ != nullptr; }

  private:
    AudioMixer& mixer_;
    std::shared_ptr<Synthesizer> synth_;
    std::optional<ListenerToken> stream_;  // while on the mixer
};

}  // namespace pb
