// A decoration the child can tap: a press on its collider plays its sound (again from the start
// on every press) and, unless one is already playing, one of its skeleton's animations.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneNode.h"
#include "engine/physics/PointerHandler.h"

namespace pb {
class AnimationState;
class AudioSource;
class Puppet;
}  // namespace pb

class SoundObjectController : public pb::Component, public pb::PointerHandler {
    PB_COMPONENT(SoundObjectController)
  public:
    std::shared_ptr<pb::AudioClip> objectSound;
    float soundVolume = 1;
    std::vector<std::string> animationNames;
    float animationDuration = 1;                   // the time-out when the animation reports no length
    pb::Handle<pb::SceneNode> rigObjectTransform;  // optional

    pb::Handle<pb::AudioSource> audioSource;
    pb::Handle<pb::Puppet> puppet;
    pb::Handle<pb::AnimationState> rigAnimationState;
    bool isAnimationPlaying = false;

    void OnMouseDown() override;
    void PlaySound();
    void PlayAnimation();

  protected:
    void Awake() override;
    void Start() override;

  private:
    pb::RoutineHandle timeoutRoutine_;
};
