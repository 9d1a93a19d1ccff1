// On the side-scroller's player figure: the catch scoring the arcade games share, with the
// count first, a target of its own, no pop sound and a slightly longer burst.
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

class SideScrollingCollectorGame : public pb::Component, public pb::TriggerHandler {
    PB_COMPONENT(SideScrollingCollectorGame)
  public:
    pb::Handle<pb::Puppet> playerAnimation;
    std::string idleAnimation = "idle", happyAnimation = "happy";
    pb::Handle<pb::AudioSource> scoreAudioSource;
    std::vector<std::shared_ptr<pb::AudioClip>> scoreClips;
    pb::Handle<pb::SceneNode> explosionObject;
    std::vector<std::string> explosionAssets;
    std::vector<pb::Handle<pb::Image>> objectImages;
    std::vector<int> objectScores = std::vector<int>(5, 0);
    pb::Handle<pb::SceneNode> gameScene;
    int targetScore = 20;

    void OnTriggerEnter2D(pb::Collider2D& other) override;

  protected:
    void Update() override;
};
