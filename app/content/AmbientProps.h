// Decorations that live on their own in a scene's world: floating bubbles, a wandering
// butterfly, a character that answers a tap with a sound and a move, one that dances at random.
// Positions and sizes are reference pixels from the middle of the screen (1 world unit = 108).
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Color.h"
#include "engine/core/Vector.h"

namespace pb {
class SceneNode;
}

namespace AmbientProps {

// `scale` turns reference pixels into the parent's units: 1 under a camera-space canvas,
// 1/108 in the plain world.
pb::SceneNode* Bubble(pb::SceneNode* parent, const std::string& name, pb::Vec2 at, float diameter,
                      pb::Color color, float scale);
pb::SceneNode* Butterfly(pb::SceneNode* parent, const std::string& name, pb::Vec2 at, pb::Vec2 box,
                         pb::Color wings, float scale);
// A kit character ("bunny", "penguin", "panda") that plays `sound` and one of its moves when tapped.
pb::SceneNode* SoundCharacter(pb::SceneNode* parent, const std::string& name, const std::string& design,
                              pb::Vec2 at, float height, std::shared_ptr<pb::AudioClip> sound, float scale);
// A kit character that plays its moves at random, each twice.
pb::SceneNode* DancingCharacter(pb::SceneNode* parent, const std::string& name, const std::string& design,
                                pb::Vec2 at, float height, float scale);
// A camera-space canvas over a screen-space scene, for decorations among its UI.
pb::SceneNode* Layer(const std::string& name, int sortingOrder);

}  // namespace AmbientProps
