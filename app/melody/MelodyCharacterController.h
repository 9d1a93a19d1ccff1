// The simple melody figure: one skeleton whose tracks play the idle animations, switch to the
// melody animations while the melody plays and back to idle when it pauses. Track 0's time is
// kept at a pause and every melody track resumes from it, as long as it lies within the
// animation's first cycle; a non-looping melody animation starts again each time it completes.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/melody/IMelodyAnimationController.h"
#include "engine/anim/TrackEntry.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneNode.h"

namespace pb {
class AnimationState;
class Puppet;
}  // namespace pb

class MelodyCharacterController : public pb::Component, public IMelodyAnimationController {
    PB_COMPONENT(MelodyCharacterController)
  public:
    enum class AnimationState { Idle = 0, Melody = 1 };

    pb::Handle<pb::SceneNode> rigObjectTransform;         // carries the skeleton; found when empty
    std::vector<std::string> idleAnimationNames{"idle"};  // entry i plays on track i
    std::vector<std::string> melodyAnimationNames{"playing"};
    std::vector<bool> loopMelodyAnimations{true};  // a track without an entry loops

    void StartMelodyAnimation() override;
    void PauseMelodyAnimation() override;

    pb::Puppet* puppet() const;
    AnimationState currentState() const { return currentState_; }
    float melodyAnimationTime() const { return melodyAnimationTime_; }

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void PlayIdleAnimation();
    void OnMelodyAnimationComplete(pb::TrackEntry& trackEntry);
    void Subscribe(const pb::TrackEntryPtr& entry);
    void Unsubscribe(const pb::TrackEntry& entry);
    void UnsubscribeAll();
    bool LoopsTrack(size_t index) const;
    bool HasAnimation(const std::string& name) const;

    pb::Handle<pb::Puppet> puppet_;
    pb::Handle<pb::AnimationState> rigAnimationState_;
    AnimationState currentState_ = AnimationState::Idle;
    float melodyAnimationTime_ = 0;
    std::vector<std::pair<pb::TrackEntryPtr, pb::ListenerToken>> completions_;
};
