// The one-big-button band: each press plays a clip drawn at random, never one of the last
// `historySize` played (when there are enough clips), and the figure plays once and goes back to
// idle. Space presses the button.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace pb {
class AnimationState;
class Button;
class Puppet;
}  // namespace pb

class PlayAlongSixManager : public pb::Component {
    PB_COMPONENT(PlayAlongSixManager)
  public:
    PlayAlongSixManager() = default;
    PlayAlongSixManager(const PlayAlongSixManager& o);  // settings only

    pb::Handle<pb::Button> mainButton;
    std::vector<std::shared_ptr<pb::AudioClip>> audioClips;
    int historySize = 3;
    pb::Handle<pb::Puppet> puppet;
    std::string idleAnimationName = "idle";
    std::string playingAnimationName = "playing";

    void TriggerButton();

    bool isPlaying() const { return isPlaying_; }
    const std::deque<int>& recentlyPlayedIndices() const { return recentlyPlayedIndices_; }
    pb::AudioSource* audioSource() const { return audioSource_.Get(); }

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void PlayRandomClip();
    void PlayIdleAnimation();

    pb::Handle<pb::AnimationState> rigAnimationState_;
    pb::Handle<pb::AudioSource> audioSource_;
    bool isPlaying_ = false;
    std::deque<int> recentlyPlayedIndices_;  // oldest first
};
