// The per-button band: every button has a figure of its own that plays (restarting on every
// press) beside one shared "universal" figure that plays once at a time. Presses and slides as
// in the other bands; keys "1"…"5" play the first five buttons. No star bursts.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/playalong/BandGesture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace pb {
class Button;
class Puppet;
struct PointerEventData;
}  // namespace pb

class PlayAlongOneManager : public pb::Component {
    PB_COMPONENT(PlayAlongOneManager)
  public:
    struct ButtonData {
        pb::Handle<pb::Button> button;
        std::shared_ptr<pb::AudioClip> sound;
        pb::Handle<pb::Puppet> buttonPuppet;  // this button's own figure
        std::string idleAnimationName = "idle";
        std::string playingAnimationName = "playing";
    };

    PlayAlongOneManager() : buttonDataArray(5) {}
    PlayAlongOneManager(const PlayAlongOneManager& o);  // settings only

    std::vector<ButtonData> buttonDataArray;
    pb::Handle<pb::Puppet> universalPuppet;
    std::string universalIdleAnimationName = "idle";
    std::string universalPlayingAnimationName = "playing";
    float swipeThreshold = 1;

    void TriggerButton(int buttonIndex);
    void OnButtonPointerDown(int buttonIndex, pb::PointerEventData& e);
    void OnButtonPointerUp(int buttonIndex, pb::PointerEventData& e);
    void OnButtonPointerEnter(int buttonIndex, pb::PointerEventData& e);

    bool isUniversalPlaying() const { return isUniversalPlaying_; }
    pb::AudioSource* audioSource() const { return audioSource_.Get(); }

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void PlayButton(int buttonIndex);

    pb::Handle<pb::AudioSource> audioSource_;
    bool isUniversalPlaying_ = false;
    BandGesture gesture_;
};
