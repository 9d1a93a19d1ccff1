// Moves a falling key down while the song plays; it stands still while the song is paused (a
// key waits in the stop zone) or over.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace pb {
class SongDeck;
}

class MoveDownwards : public pb::Component {
    PB_COMPONENT(MoveDownwards)
  public:
    float speed = 5;  // world units per second
    pb::Handle<pb::SongDeck> songDeck;

  protected:
    void Start() override;
    void Update() override;
};
