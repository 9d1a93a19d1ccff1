// The games of the mini-games hub, each a template built once per engine (see MoreGamesScene.cpp
// for the hub's list), and the small builders they share.
#pragma once

#include <memory>
#include <string>

#include "engine/anim/CharacterDesign.h"
#include "engine/core/Vector.h"

namespace pb {
class Button;
class Puppet;
class SceneNode;
class SkeletonData;
}  // namespace pb

pb::SceneNode* CakeRaceTemplate();
pb::SceneNode* ColorMatchTemplate();
pb::SceneNode* DressupTemplate();
pb::SceneNode* PuzzleTemplate();

namespace GameKit {
// A kit skeleton, built once per process by design name.
std::shared_ptr<const pb::SkeletonData> Skeleton(const pb::CharacterDesign& design);
// A screen-space puppet standing on the bottom middle of `rect` under parent.
pb::Puppet* Character(pb::SceneNode* parent, const std::string& name, const pb::CharacterDesign& design,
                      pb::Rect rect, const std::string& startingAnimation, float unitHeight = 4.2f);
// The round home button in the top-left corner that leaves a game.
pb::Button* BackButton(pb::SceneNode* parent, const std::string& name = "Back Button");
}  // namespace GameKit

pb::SceneNode* PenguinJumpTemplate();
pb::SceneNode* VoiceJumpTemplate();

// The icy sea of the voice games (IceWorldKit.cpp), laid out in reference pixels.
namespace IceWorld {
inline constexpr float kWaterTop = 250;  // the water's surface
inline constexpr float kIceTop = 440;    // where the penguin stands
// A stretched game root on a camera-space canvas, with the sky and a ceiling.
std::unique_ptr<pb::SceneNode> GameRoot(const std::string& name);
// The water across the bottom: a trigger tagged `tag`, with a floor below it.
pb::SceneNode* Water(pb::SceneNode* parent, const std::string& tag);
// The front of the water, drawn over the ice blocks' feet.
void Waves(pb::SceneNode* parent);
pb::SceneNode* IceBlock(pb::SceneNode* parent, const std::string& name, float centreX, float width);
// The goal: a flag on the ice, `height` tall, a trigger tagged "Stopper".
pb::SceneNode* GoalFlag(pb::SceneNode* parent, float centreX, float height = 220);
// The penguin (tag "Player", a rigid body and its box) standing on the ice; returns its figure.
pb::Puppet* Penguin(pb::SceneNode* parent, float centreX);
}  // namespace IceWorld
