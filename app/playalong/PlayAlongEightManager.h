// The xylophone band: bars played by a press or by a finger sliding across them, each note with a
// star burst above the finger, a player who plays once and goes back to idle, and a wave figure
// that grows while notes keep coming and shrinks a moment after the last one. Keys "1"…"8" play
// the first eight bars.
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

class PlayAlongEightManager : public pb::Component {
    PB_COMPONENT(PlayAlongEightManager)
  public:
    PlayAlongEightManager() = default;
    // Copies keep the settings; the run-time state starts afresh.
    PlayAlongEightManager(const PlayAlongEightManager& o);

    std::vector<pb::Handle<pb::Button>> xyloButtons;  // index = bar number
    std::vector<std::shared_ptr<pb::AudioClip>> buttonSounds;
    std::vector<pb::Handle<pb::SceneNode>> templatesToSpawn;  // star bursts
    float templateDestroyTime = 2;
    pb::Handle<pb::Puppet> puppet;
    std::string idleAnimationName = "idle";
    std::string playingAnimationName = "playing";
    pb::Handle<pb::Puppet> wavesAnimation;  // only scaled
    pb::Vec3 wavesScaleWhenPlaying{85, 85, 85};
    float wavesScaleTweenDuration = 0.6f;
    float wavesScaleDownDelay = 1.2f;
    float swipeThreshold = 1;

    // Plays bar `buttonIndex` as if pressed at its middle.
    void TriggerButton(int buttonIndex);
    void OnButtonPointerDown(int buttonIndex, pb::PointerEventData& e);
    void OnButtonPointerUp(int buttonIndex, pb::PointerEventData& e);
    void OnButtonPointerEnter(int buttonIndex, pb::PointerEventData& e);
    void OnButtonPointerExit(int, pb::PointerEventData&) {}

    bool isPlaying() const { return isPlaying_; }
    const BandGesture& gesture() const { return gesture_; }
    pb::AudioSource* audioSource() const { return audioSource_.Get(); }

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

  private:
    void WireButtons();
    void PlayButton(int buttonIndex, pb::Vec2 pointerPosition);
    void PlayButtonSound(int buttonIndex);
    void SpawnTemplateAtPosition(pb::Vec2 screenPosition);
    void HandleWavesOnPlay();
    void PlayPlayingAnimation();
    void OnPlayingAnimationComplete();
    void PlayIdleAnimation();
    pb::Routine AnimateWavesScale(pb::Vec3 target);
    pb::Routine ScaleWavesDownLater();
    void SetWavesScaleImmediate(pb::Vec3 scale);

    pb::Handle<pb::AnimationState> rigAnimationState_;
    pb::Handle<pb::AudioSource> audioSource_;
    bool isPlaying_ = false;
    BandGesture gesture_;
    pb::RoutineHandle wavesScaleRoutine_;
    pb::RoutineHandle wavesScaleDownDelayRoutine_;
};
