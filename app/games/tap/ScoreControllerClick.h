// On the tap games' scene object named "Character": scores each tapped object's kind (the catch
// scoring the arcade games share, reported by the object's ScoreCollection) and lets the
// character rest between cheers.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneNode.h"

namespace pb {
class AudioSource;
class Image;
class Puppet;
}  // namespace pb

class ScoreControllerClick : public pb::Component {
    PB_COMPONENT(ScoreControllerClick)
  public:
    static constexpr int TargetScore = 20;

    std::vector<pb::Handle<pb::Image>> objectImages;
    std::vector<int> objectScores = std::vector<int>(5, 0);
    pb::Handle<pb::Puppet> puppet;
    std::string idleAnimation = "idle", happyAnimation = "happy";
    pb::Handle<pb::AudioSource> scoreAudioSource;
    pb::Handle<pb::AudioSource> popAudioSource;  // optional
    pb::Handle<pb::SceneNode> gameScene;
    std::vector<std::shared_ptr<pb::AudioClip>> clips;

    void OnTouchAction(int objectIndex);

  protected:
    void Update() override;
};
