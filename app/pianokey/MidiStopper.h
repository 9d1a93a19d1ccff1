// The stop zone under the falling keys: a key tagged "midikey" entering its trigger area pauses
// the song, so every key stands still until the child taps the right piano key.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/TriggerHandler.h"

namespace pb {
class SongDeck;
}

class MidiStopper : public pb::Component, public pb::TriggerHandler {
    PB_COMPONENT(MidiStopper)
  public:
    static constexpr const char* KeyTag = "midikey";

    pb::Handle<pb::SongDeck> songDeck;

    void SetMidiPlayer(pb::SongDeck* midiPlayer) { songDeck = midiPlayer; }
    void OnTriggerEnter2D(pb::Collider2D& other) override;

  protected:
    void Start() override;
};
