// The dressable character: track 0 carries its emotions (the idle loops, others play once and
// return to idle), the tracks above carry what it wears, each keeping the last item dropped.
#pragma once

#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneNode.h"

namespace pb {
class Puppet;
class AnimationState;
}  // namespace pb

class SimpleAnimationController : public pb::Component {
    PB_COMPONENT(SimpleAnimationController)
  public:
    pb::Handle<pb::SceneNode> rigObject;  // this node when not set
    std::string idleEmotionAnimation = "idle";
    float mixDuration = 0.2f;
    pb::Handle<pb::Puppet> puppet;
    pb::Handle<pb::AnimationState> animationState;
    std::map<int, std::string> currentAnimations;

    void PlayAnimationOnTrack(int trackIndex, const std::string& animationName);
    void PlayEmotionOnce(const std::string& emotionName);
    void ResetAllAnimations();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    pb::Routine Emotion(std::string name);
    void StopTrackRoutines();

    std::map<int, pb::RoutineHandle> trackRoutines_;
};
