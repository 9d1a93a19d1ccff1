// A lullaby character: loops randomly chosen calm idle animations with short pauses, and plays
// a random touch reaction whenever the child touches anywhere on the screen (every character of
// the lullaby reacts). A new touch during a reaction restarts it with a new pick.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneNode.h"

namespace pb {
class Puppet;
class AnimationState;
class TrackEntry;
}  // namespace pb

class LullabyAnimationController : public pb::Component {
    PB_COMPONENT(LullabyAnimationController)
  public:
    enum class AnimationState { Idle = 0, TouchReaction = 1 };

    std::vector<std::string> idleAnimationNames;
    std::vector<std::string> touchAnimationNames;
    float minIdleTime = 0.2f, maxIdleTime = 0.5f;
    float touchAnimationDuration = 2;
    pb::Handle<pb::SceneNode> rigObjectTransform;

    pb::Handle<pb::Puppet> puppet;
    pb::Handle<pb::AnimationState> rigAnimationState;
    AnimationState currentState = AnimationState::Idle;

    void StartIdleAnimations();
    void PlayTouchAnimation();
    void ReturnToIdle();

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    pb::Routine IdleLoop();
    pb::Routine TouchReaction();
    void OnTouchAnimationComplete(pb::TrackEntry& entry);
    void StopCurrentRoutine();
    float Duration(const std::string& name) const;  // < 0 when the skeleton lacks it
    void WarnMissing(const std::string& name) const;

    pb::RoutineHandle currentAnimationRoutine_;
};
