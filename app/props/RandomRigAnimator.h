// A character that plays its skeleton's animations at random, each `timesPerAnimation` times in
// a row.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace pb {
class Animation;
class AnimationState;
class Puppet;
class TrackEntry;
}  // namespace pb

class RandomRigAnimator : public pb::Component {
    PB_COMPONENT(RandomRigAnimator)
  public:
    int timesPerAnimation = 1;

    pb::Handle<pb::Puppet> puppet;
    pb::Handle<pb::AnimationState> animationState;
    std::vector<const pb::Animation*> animations;  // all of the skeleton's
    int playCount = 0;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void PlayRandomAnimation();
    void OnComplete(pb::TrackEntry& entry);

    pb::ListenerToken completeToken_{};
    bool listening_ = false;
};
