// The arcade games, each a template built once per engine (the games scene and the mini-games
// hub show them), and the small builders they share. Every game is a camera-space canvas: its
// falling, floating and tapped objects, bodies, triggers, sprites and puppets live in the
// camera's world inside it, while its bar and buttons are laid out as UI.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Color.h"
#include "engine/core/Vector.h"

namespace pb {
class Image;
class Puppet;
class SceneNode;
struct Sprite;
}  // namespace pb

pb::SceneNode* BalloonGameTemplate();
pb::SceneNode* SideScrollerTemplate();
pb::SceneNode* RisingTapTemplate();
pb::SceneNode* CrossingTapTemplate();

namespace ArcadeKit {

// The five kinds' colours, in kind order.
extern const pb::Color KindColors[5];

// A game's root: a stretched camera-space canvas called `name` with a backdrop.
std::unique_ptr<pb::SceneNode> GameRoot(const std::string& name, pb::Color sky);
// A round sprite `diameter` reference pixels across, shared per size.
std::shared_ptr<pb::Sprite> Disc(int diameter);
// A plain node at a point given in reference pixels from the middle of the screen.
pb::SceneNode* WorldNode(pb::SceneNode* parent, const std::string& name, pb::Vec2 fromCentre);
// A kit puppet on a plain node, `pixelsPerUnit` reference pixels to a skeleton unit.
pb::Puppet* Figure(pb::SceneNode* parent, const std::string& name, const std::string& design,
                   float pixelsPerUnit);
// The five progress bars along the top, one per kind (fill 0 to 1).
std::vector<pb::Image*> ProgressBars(pb::SceneNode* parent);
// The burst: a ring of petals that flies apart, one animation per kind ("pop 0" ... "pop 4").
pb::SceneNode* BurstTemplate();
std::vector<std::string> BurstAnimations();
// Feedback sounds, rendered through the sound font and kept.
std::vector<std::shared_ptr<pb::AudioClip>> CatchSounds(int program);
std::shared_ptr<pb::AudioClip> PopSound();
std::shared_ptr<pb::AudioClip> MissSound();

}  // namespace ArcadeKit
