/*
 * Plays xylophone bars from presses, slides and number keys, which all end in PlayButton. Each
 * note gives a haptic tick, a sound, a star burst and a wave, while the player's animation starts
 * only if none is running. Awake fetches the audio source and animation state that Start and the
 * notes rely on. The waves are driven by two routines, one that scales and one that waits to
 * shrink, and each note restarts both.
 */
#include "app/playalong/PlayAlongEightManager.h"

#include "app/haptics/HapticFeedbackService.h"
#include "app/playalong/BandFigure.h"
#include "app/shared/ScreenCenter.h"
#include "app/shared/TemplateSpawner.h"
#include "engine/anim/Puppet.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Format.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"

using namespace pb;

namespace {
// The position in this table is the bar index, so key "1" plays bar 0.
constexpr KeyCode kBarKeys[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3, KeyCode::Alpha4,
                                KeyCode::Alpha5, KeyCode::Alpha6, KeyCode::Alpha7, KeyCode::Alpha8};
}  // namespace

// A new setting must be added to this list, or copies silently get its default. The audio source,
// animation state, gesture and routine handles are left out because they belong to one instance.
PlayAlongEightManager::PlayAlongEightManager(const PlayAlongEightManager& o)
    : Component(o),
      xyloButtons(o.xyloButtons),
      buttonSounds(o.buttonSounds),
      templatesToSpawn(o.templatesToSpawn),
      templateDestroyTime(o.templateDestroyTime),
      puppet(o.puppet),
      idleAnimationName(o.idleAnimationName),
      playingAnimationName(o.playingAnimationName),
      wavesAnimation(o.wavesAnimation),
      wavesScaleWhenPlaying(o.wavesScaleWhenPlaying),
      wavesScaleTweenDuration(o.wavesScaleTweenDuration),
      wavesScaleDownDelay(o.wavesScaleDownDelay),
      swipeThreshold(o.swipeThreshold) {}

void PlayAlongEightManager::Awake() {
    audioSource_ = BandGesture::OwnAudioSource(*this);
    if (Puppet* p = puppet.Get())
        rigAnimationState_ = p->animationState();
    else
        Log::Error("Puppet reference is missing!");
}

void PlayAlongEightManager::Start() {
    PlayIdleAnimation();
    // The waves start at zero size, so they are invisible until the first note.
    SetWavesScaleImmediate({0, 0, 0});
    WireButtons();
}

void PlayAlongEightManager::WireButtons() {
    if (xyloButtons.empty()) {
        Log::Warning("No xylophone buttons assigned!");
        return;
    }
    for (int i = 0; i < static_cast<int>(xyloButtons.size()); ++i) {
        Button* bar = xyloButtons[i].Get();
        // Empty slots are skipped without renumbering, so bar i still matches sound i.
        if (!bar) continue;
        BandGesture::Wire(*bar, this, i);
    }
}

void PlayAlongEightManager::OnButtonPointerDown(int buttonIndex, PointerEventData& e) {
    if (gesture_.Down(buttonIndex, e.position)) PlayButton(buttonIndex, e.position);
}

void PlayAlongEightManager::OnButtonPointerUp(int, PointerEventData&) {
    gesture_.Up();
}

void PlayAlongEightManager::OnButtonPointerEnter(int buttonIndex, PointerEventData& e) {
    if (gesture_.Enter(buttonIndex, e.position, swipeThreshold)) PlayButton(buttonIndex, e.position);
}

// Out-of-range indices and empty slots are ignored, so callers need not check them.
void PlayAlongEightManager::TriggerButton(int buttonIndex) {
    if (buttonIndex < 0 || buttonIndex >= static_cast<int>(xyloButtons.size()) || !xyloButtons[buttonIndex])
        return;
    PlayButton(buttonIndex, ScreenCenter(*xyloButtons[buttonIndex]->node()));
}

void PlayAlongEightManager::Update() {
    // The limit keeps k inside both the key table and the bar list: with 5 bars, keys "6" to "8"
    // do nothing.
    const int bars = std::min(8, static_cast<int>(xyloButtons.size()));
    for (int k = 0; k < bars; ++k)
        if (Input::GetKeyDown(kBarKeys[k])) TriggerButton(k);
}

void PlayAlongEightManager::PlayButton(int buttonIndex, Vec2 pointerPosition) {
    // Marking the bar here covers presses, slides and keys alike. It has to follow Down, which
    // clears the set, and it stops the finger from replaying the bar when it slides back.
    gesture_.touchedButtons.insert(buttonIndex);
    HapticFeedbackService::PlayLight(20, 130);
    PlayButtonSound(buttonIndex);
    SpawnTemplateAtPosition(pointerPosition);
    HandleWavesOnPlay();
    if (!isPlaying_) PlayPlayingAnimation();
}

// A bar without a clip, or beyond the end of the clip list, is silent, but the rest of its note
// still happens.
void PlayAlongEightManager::PlayButtonSound(int buttonIndex) {
    AudioSource* source = audioSource_.Get();
    if (!source || buttonIndex < 0 || buttonIndex >= static_cast<int>(buttonSounds.size())) return;
    if (buttonSounds[buttonIndex]) source->PlayOneShot(buttonSounds[buttonIndex]);
}

void PlayAlongEightManager::SpawnTemplateAtPosition(Vec2 screenPosition) {
    if (templatesToSpawn.empty()) return;
    Log::Info(Format("Star burst at y {0:F1}", screenPosition.y));
    TemplateSpawner::Spawn(templatesToSpawn, SceneNode::Find("Main Canvas"), screenPosition, 410,
                           templateDestroyTime);
}

// Restarting the delay on each note keeps the waves up: with a delay of 1.2 s, notes at 0 s and 1
// s start the shrinking at 2.2 s, not 1.2 s.
void PlayAlongEightManager::HandleWavesOnPlay() {
    if (!wavesAnimation) return;
    StopRoutine(wavesScaleRoutine_);
    wavesScaleRoutine_ = StartRoutine(AnimateWavesScale(wavesScaleWhenPlaying));
    StopRoutine(wavesScaleDownDelayRoutine_);
    wavesScaleDownDelayRoutine_ = StartRoutine(ScaleWavesDownLater());
}

Routine PlayAlongEightManager::ScaleWavesDownLater() {
    co_await WaitForSeconds(wavesScaleDownDelay);
    // A growing tween still running would write the same scale as the shrinking one, so it is
    // stopped first.
    StopRoutine(wavesScaleRoutine_);
    wavesScaleRoutine_ = StartRoutine(AnimateWavesScale({0, 0, 0}));
    wavesScaleDownDelayRoutine_ = {};
}

// The tween starts from the current scale, so a note during shrinking grows the waves from where
// they are, without a jump. From 0 to 85 over 0.6 s, the scale at 0.3 s is 42.5. A duration of
// zero or less sets the target at once.
Routine PlayAlongEightManager::AnimateWavesScale(Vec3 target) {
    Puppet* waves = wavesAnimation.Get();
    if (!waves) co_return;
    const Vec3 start = waves->transform().localScale();
    if (wavesScaleTweenDuration > 0) {
        for (float elapsed = 0; elapsed < wavesScaleTweenDuration;) {
            elapsed += Time::deltaTime();
            float t = Mathf::Clamp01(elapsed / wavesScaleTweenDuration);
            // The setter looks the figure up again at each step, so the figure may vanish during
            // the tween.
            SetWavesScaleImmediate(start + (target - start) * t);
            co_await NextFrame();
        }
    }
    SetWavesScaleImmediate(target);
    wavesScaleRoutine_ = {};
}

void PlayAlongEightManager::SetWavesScaleImmediate(Vec3 scale) {
    if (Puppet* waves = wavesAnimation.Get()) waves->transform().SetLocalScale(scale);
}

void PlayAlongEightManager::PlayPlayingAnimation() {
    AnimationState* state = rigAnimationState_.Get();
    if (!state || playingAnimationName.empty()) return;
    // The animation may complete after this component is gone, so the callback holds a handle.
    Handle<PlayAlongEightManager> self(this);
    // isPlaying_ is set only when the animation really started; if it is missing, no completion
    // would come to clear the flag.
    if (BandFigure::PlayOnce(state, playingAnimationName, "", [self] {
            if (PlayAlongEightManager* s = self.Get()) s->OnPlayingAnimationComplete();
        }))
        isPlaying_ = true;
}

void PlayAlongEightManager::OnPlayingAnimationComplete() {
    PlayIdleAnimation();
}

void PlayAlongEightManager::PlayIdleAnimation() {
    if (BandFigure::Idle(rigAnimationState_.Get(), idleAnimationName, "")) isPlaying_ = false;
}

// Stopping the waiting routine as well matters, because it would otherwise start a new scale tween
// later.
void PlayAlongEightManager::OnDisable() {
    StopRoutine(wavesScaleRoutine_);
    StopRoutine(wavesScaleDownDelayRoutine_);
    wavesScaleRoutine_ = {};
    wavesScaleDownDelayRoutine_ = {};
}
