// The two-figure band: buttons played by a press or a slide, a star burst above the finger, and
// two figures that both play once; they go back to idle together when both have finished. Keys
// "1"…"9" play the first nine buttons.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/playalong/BandGesture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneNode.h"

namespace pb {
class AnimationState;
class Button;
class Puppet;
struct PointerEventData;
}  // namespace pb

class PlayAlongFiveManager : public pb::Component {
    PB_COMPONENT(PlayAlongFiveManager)
  public:
    PlayAlongFiveManager() = default;
    PlayAlongFiveManager(const PlayAlongFiveManager& o);  // settings only

    std::vector<pb::Handle<pb::Button>> buttons;
    std::vector<std::shared_ptr<pb::AudioClip>> buttonSounds;
    std::vector<pb::Handle<pb::SceneNode>> templatesToSpawn;
    float templateDestroyTime = 2;
    pb::Handle<pb::Puppet> primaryPuppet;
    std::string primaryIdleAnimationName = "idle";
    std::string primaryPlayingAnimationName = "playing";
    pb::Handle<pb::Puppet> secondaryPuppet;
    std::string secondaryIdleAnimationName = "idle";
    std::string secondaryPlayingAnimationName = "playing";
    float swipeThreshold = 1;

    void TriggerButton(int buttonIndex);
    void OnButtonPointerDown(int buttonIndex, pb::PointerEventData& e);
    void OnButtonPointerUp(int buttonIndex, pb::PointerEventData& e);
    void OnButtonPointerEnter(int buttonIndex, pb::PointerEventData& e);

    bool isPlaying() const { return isPlaying_; }
    pb::AudioSource* audioSource() const { return audioSource_.Get(); }

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    struct Figure {
        pb::AnimationState* state;
        const std::string& idle;
        const std::string& playing;
        const char* who;
    };
    Figure Primary();
    Figure Secondary();
    void PlayButton(int buttonIndex, pb::Vec2 pointerPosition);
    void PlayPlayingAnimations();
    void OnOneComplete();
    void PlayIdleAnimations();

    pb::Handle<pb::AnimationState> primaryRigAnimationState_;
    pb::Handle<pb::AnimationState> secondaryRigAnimationState_;
    pb::Handle<pb::AudioSource> audioSource_;
    bool isPlaying_ = false;
    int completed_ = 0, total_ = 0;
    BandGesture gesture_;
};
