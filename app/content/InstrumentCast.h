// The players of the free-play instruments, one per instrument, made with the character kit and
// kept as templates. Each has idle, happy and very happy sets; the guitar player has a little
// bird that dances along (two skeletons, the bird never ends a reaction), the xylophone and drum
// players layer their instrument's playing over the reaction on a second track, and the drummer's
// completion track lies past its tracks so its reactions end by the set's length.
#pragma once

#include <string>

namespace pb {
class SceneNode;
}

class InstrumentCast {
  public:
    // The template of the player of `instrument` (a name of InstrumentSounds::Voices()), built once
    // per engine; null for an unknown name.
    static pb::SceneNode* Template(const std::string& instrument);
};
