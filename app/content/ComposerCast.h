// The composer's characters, one per player of ComposerSounds::Groups(), made with the character
// kit: each holds its instrument and dances "playing1" and "playing2" to its two loops.
#pragma once

#include <string>

namespace pb {
class Puppet;
class SceneNode;
}  // namespace pb

class ComposerCast {
  public:
    // Adds the player's puppet (screen space, standing in the node's rectangle, idling) to `node`.
    static pb::Puppet* AddPuppet(pb::SceneNode* node, const std::string& player);
};
