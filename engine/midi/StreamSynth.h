// StreamSynth: plays single MIDI events now, through a synthesizer (its own, or the engine's
// SynthService's). A note-on sounds for its own length (MidiEvent::lengthMs, or
// defaultLengthMs when it has none) on this component's channel and instrument, then is
// released in a later Update. Disabling or destroying the component releases its notes.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/midi/MidiEvent.h"

namespace pb {

class Synthesizer;

class StreamSynth : public Component {
    PB_COMPONENT(StreamSynth)
  public:
    int channel = 15;  // kept apart from the songs' channels
    int program = 0;   // General MIDI instrument (0 = acoustic grand piano)
    double defaultLengthMs = 500;

    void SetSynthesizer(std::shared_ptr<Synthesizer> synth) { synth_ = std::move(synth); }

    // Plays one event at once: a note-on as described above, anything else as it is.
    void Play(const MidiEvent& event);
    void PlayNote(int key, int velocity, double lengthMs);
    // Sends one raw channel message.
    void Send(uint8_t status, uint8_t data1, uint8_t data2);
    // Releases every note this component started.
    void ReleaseAll();
    size_t soundingCount() const { return pending_.size(); }

  protected:
    void Update() override;
    void OnDisable() override { ReleaseAll(); }

  private:
    struct Pending {
        uint8_t channel, key;
        double releaseAt;  // game seconds
    };
    Synthesizer* synth();

    std::shared_ptr<Synthesizer> synth_;
    int sentProgram_ = -1;
    int sentChannel_ = -1;
    std::vector<Pending> pending_;
};

}  // namespace pb
