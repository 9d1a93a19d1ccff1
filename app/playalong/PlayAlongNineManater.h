// The layered band: each button plays its own animation on a track of its own (button i on track
// i + 1) over the figure's default animation, so several can show at once; each uncovers the
// default again when it ends. Buttons answer clicks; there are no keys.
#pragma once

#include <memory>
#include <string>
#include <utility>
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

class PlayAlongNineManater : public pb::Component {
    PB_COMPONENT(PlayAlongNineManater)
  public:
    PlayAlongNineManater() = default;
    PlayAlongNineManater(const PlayAlongNineManater& o);  // settings only

    pb::Handle<pb::Puppet> puppet;  // found among the descendants when empty
    std::string defaultAnimationName = "idle";
    bool loopDefaultAnimation = true;
    std::vector<pb::Handle<pb::Button>> buttons;
    std::vector<std::string> buttonAnimationNames;  // one per button
    std::vector<std::shared_ptr<pb::AudioClip>> buttonSounds;
    bool createAudioSourceIfNeeded = true;
    float volume = 1;

    void TriggerButtonAnimation(int buttonIndex);
    // Stores both and plays the default animation again.
    void SetDefaultAnimation(const std::string& animationName, bool loop);

    pb::AudioSource* audioSource() const { return audioSource_.Get(); }
    // The track button `button` plays on, or -1 when it is not wired.
    int TrackOf(const pb::Button* button) const;

  protected:
    void Awake() override;
    void Start() override;

  private:
    void PlayDefaultAnimation();
    void WireButtons();

    pb::Handle<pb::AnimationState> rigAnimationState_;
    pb::Handle<pb::AudioSource> audioSource_;
    std::vector<std::pair<pb::Handle<pb::Button>, int>> buttonToTrackIndex_;
};
