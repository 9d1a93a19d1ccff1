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
pb::Puppet* Character(pb::SceneNode* parent, const std::string& name, const pb::CharacterDesign& design, pb::Rect rect,
                      const std::string& startingAnimation, float unitHeight = 4.2f);
// The round home button in the top-left corner that leaves a game.
pb::Button* BackButton(pb::SceneNode* parent, const std::string& name = "Back Button");
}  // namespace GameKit
