// The dress-up game's penguin: loops its resting animations and reacts to the child's drops,
// happy when an item lands on a zone, unhappy when it is dropped elsewhere; the character shows
// a short emotion at the same moments. Also leads back to the hub's tiles.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace pb {
class Puppet;
class AnimationState;
class TrackEntry;
}  // namespace pb
class SimpleAnimationController;

class DressupManager : public pb::Component {
    PB_COMPONENT(DressupManager)
  public:
    enum class AnimationState { Idle = 0, TouchReaction = 1 };

    pb::Handle<SimpleAnimationController> animationController;
    pb::Handle<pb::Puppet> penguinPuppet;
    std::vector<std::string> penguinRestingAnimations = {"resting"};
    std::vector<std::string> penguinHappyAnimations = {"happy", "very happy"};
    std::vector<std::string> penguinWrongAnimations = {"not happy"};
    std::vector<std::string> happyEmotionAnimations = {"track_0/emotion/happy1", "track_0/emotion/happy2"};
    std::vector<std::string> wrongEmotionAnimations = {"track_0/emotion/wrong1", "track_0/emotion/wrong2"};
    pb::Handle<pb::AnimationState> rigAnimationState;
    AnimationState currentState = AnimationState::Idle;

    void GoBackHome();
    void StartIdleAnimations();
    void PlayHappyAnimation();
    void PlayWrongAnimation();
    void ReturnToIdle();

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void React(const std::vector<std::string>& emotions, const std::vector<std::string>& penguin);
    pb::Routine IdleLoop();
    pb::Routine TouchReaction(std::string name);
    void ReactionOver();
    void WarnMissing(const std::string& name) const;

    pb::RoutineHandle currentAnimationRoutine_;
    unsigned reaction_ = 0;  // which reaction a completion listener belongs to
};
