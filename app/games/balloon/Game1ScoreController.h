// On the balloon game's player figure: scores every falling object that enters its trigger area
// (the catch scoring the arcade games share) and lets the figure rest between cheers.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneNode.h"
#include "engine/physics/TriggerHandler.h"

namespace pb {
class AudioSource;
class Image;
class Puppet;
}  // namespace pb

class Game1ScoreController : public pb::Component, public pb::TriggerHandler {
    PB_COMPONENT(Game1ScoreController)
  public:
    static constexpr int TargetScore = 20;

    std::vector<int> objectScores = std::vector<int>(5, 0);
    std::vector<pb::Handle<pb::Image>> objectImages;  // fill = catches / 20
    pb::Handle<pb::Puppet> puppet;
    std::string idleAnimation = "idle", happyAnimation = "happy";
    pb::Handle<pb::AudioSource> scoreAudioSource;
    std::vector<std::shared_ptr<pb::AudioClip>> clips;
    pb::Handle<pb::AudioSource> popAudioSource;  // optional
    pb::Handle<pb::SceneNode> explosionObject;
    std::vector<std::string> explostionAssets;  // the burst animation per kind
    pb::Handle<pb::SceneNode> gameScene;

    void OnTriggerEnter2D(pb::Collider2D& other) override;

  protected:
    void Update() override;
};
