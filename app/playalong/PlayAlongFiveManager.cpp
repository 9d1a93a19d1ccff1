/*
 * Plays a band with two animated figures that start together and return to idle together. Presses,
 * slides and number keys all end in PlayButton, which gives the haptic tick, sound and star burst
 * and starts the figures unless they are already playing. The figures' completions are counted,
 * and the last one puts both back to idle. Awake must have fetched the animation states before
 * Start asks for the idle loops.
 */
#include "app/playalong/PlayAlongFiveManager.h"

#include "app/haptics/HapticFeedbackService.h"
#include "app/playalong/BandFigure.h"
#include "app/shared/ScreenCenter.h"
#include "app/shared/TemplateSpawner.h"
#include "engine/anim/Puppet.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Format.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"

using namespace pb;

namespace {
// The position in this table is the button index, so key "9" plays button 8.
constexpr KeyCode kKeys[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3,
                             KeyCode::Alpha4, KeyCode::Alpha5, KeyCode::Alpha6,
                             KeyCode::Alpha7, KeyCode::Alpha8, KeyCode::Alpha9};
}  // namespace

// Only settings are listed, so a new one must be added here or copies get its default. The
// animation states, audio source, gesture and counters are per instance.
PlayAlongFiveManager::PlayAlongFiveManager(const PlayAlongFiveManager& o)
    : Component(o),
      buttons(o.buttons),
      buttonSounds(o.buttonSounds),
      templatesToSpawn(o.templatesToSpawn),
      templateDestroyTime(o.templateDestroyTime),
      primaryPuppet(o.primaryPuppet),
      primaryIdleAnimationName(o.primaryIdleAnimationName),
      primaryPlayingAnimationName(o.primaryPlayingAnimationName),
      secondaryPuppet(o.secondaryPuppet),
      secondaryIdleAnimationName(o.secondaryIdleAnimationName),
      secondaryPlayingAnimationName(o.secondaryPlayingAnimationName),
      swipeThreshold(o.swipeThreshold) {}

void PlayAlongFiveManager::Awake() {
    // The source is settled before the figures are looked up, so a missing figure costs only its
    // animation, not the sound.
    audioSource_ = BandGesture::OwnAudioSource(*this);
    if (Puppet* p = primaryPuppet.Get())
        primaryRigAnimationState_ = p->animationState();
    else
        Log::Error("Primary Puppet reference is missing!");
    if (Puppet* p = secondaryPuppet.Get())
        secondaryRigAnimationState_ = p->animationState();
    else
        Log::Error("Secondary Puppet reference is missing!");
}

// Built afresh on each call, so the state pointer is current. It is null when the figure is
// missing, and BandFigure then plays nothing and logs nothing.
PlayAlongFiveManager::Figure PlayAlongFiveManager::Primary() {
    return {primaryRigAnimationState_.Get(), primaryIdleAnimationName, primaryPlayingAnimationName,
            "Primary"};
}

PlayAlongFiveManager::Figure PlayAlongFiveManager::Secondary() {
    return {secondaryRigAnimationState_.Get(), secondaryIdleAnimationName, secondaryPlayingAnimationName,
            "Secondary"};
}

void PlayAlongFiveManager::Start() {
    // Idle starts before the button check, so the figures move even in a band without buttons.
    PlayIdleAnimations();
    if (buttons.empty()) {
        Log::Warning("No buttons assigned!");
        return;
    }
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
        // A gap in the list keeps its number, so the later buttons still match their sounds and
        // keys.
        if (!buttons[i]) continue;
        BandGesture::Wire(*buttons[i], this, i);
    }
}

void PlayAlongFiveManager::OnButtonPointerDown(int buttonIndex, PointerEventData& e) {
    if (gesture_.Down(buttonIndex, e.position)) PlayButton(buttonIndex, e.position);
}

void PlayAlongFiveManager::OnButtonPointerUp(int, PointerEventData&) {
    gesture_.Up();
}

void PlayAlongFiveManager::OnButtonPointerEnter(int buttonIndex, PointerEventData& e) {
    if (gesture_.Enter(buttonIndex, e.position, swipeThreshold)) PlayButton(buttonIndex, e.position);
}

void PlayAlongFiveManager::TriggerButton(int buttonIndex) {
    if (buttonIndex < 0 || buttonIndex >= static_cast<int>(buttons.size()) || !buttons[buttonIndex]) return;
    // A key has no pointer position, so the burst is placed at the button's centre on the screen.
    PlayButton(buttonIndex, ScreenCenter(*buttons[buttonIndex]->node()));
}

void PlayAlongFiveManager::Update() {
    // The smaller of the two counts bounds k, so neither the key table nor the button list is
    // overrun.
    const int count = std::min(9, static_cast<int>(buttons.size()));
    for (int k = 0; k < count; ++k)
        if (Input::GetKeyDown(kKeys[k])) TriggerButton(k);
}

void PlayAlongFiveManager::PlayButton(int buttonIndex, Vec2 pointerPosition) {
    // The mark is set after Down has emptied the set, and it makes Enter refuse this button until
    // the gesture ends.
    gesture_.touchedButtons.insert(buttonIndex);
    HapticFeedbackService::PlayLight(20, 130);
    AudioSource* source = audioSource_.Get();
    // A missing source, a short clip list or an empty clip only silences the note; the burst and
    // the figures still follow.
    if (source && buttonIndex >= 0 && buttonIndex < static_cast<int>(buttonSounds.size()) &&
        buttonSounds[buttonIndex])
        source->PlayOneShot(buttonSounds[buttonIndex]);
    if (!templatesToSpawn.empty()) {
        Log::Info(Format("Star burst at y {0:F1}", pointerPosition.y));
        TemplateSpawner::Spawn(templatesToSpawn, SceneNode::Find("Main Canvas"), pointerPosition, 410,
                               templateDestroyTime);
    }
    // Notes during a running animation do not restart it, so quick playing does not make the
    // figures jerk back to their first frame.
    if (!isPlaying_) PlayPlayingAnimations();
}

// total_ counts only figures that really started, so one with a missing animation is not waited
// for. With both playing, the first completion gives 1 of 2 and changes nothing, and the second
// gives 2 of 2 and brings back idle. The counters are reset for each round.
void PlayAlongFiveManager::PlayPlayingAnimations() {
    isPlaying_ = true;
    completed_ = 0;
    total_ = 0;
    // Completions arrive later, possibly after this component is gone, so they go through a
    // handle.
    Handle<PlayAlongFiveManager> self(this);
    for (const Figure& f : {Primary(), Secondary()}) {
        if (BandFigure::PlayOnce(f.state, f.playing, f.who, [self] {
                if (PlayAlongFiveManager* s = self.Get()) s->OnOneComplete();
            }))
            ++total_;
    }
    // If neither figure started, no completion will come, so the flag is cleared here to let the
    // next note try again.
    if (total_ == 0) isPlaying_ = false;
}

void PlayAlongFiveManager::OnOneComplete() {
    if (++completed_ >= total_) PlayIdleAnimations();
}

// The flag is cleared whether or not the idle loops exist, so a missing idle animation does not
// block the next playing animation.
void PlayAlongFiveManager::PlayIdleAnimations() {
    for (const Figure& f : {Primary(), Secondary()}) BandFigure::Idle(f.state, f.idle, f.who);
    isPlaying_ = false;
}
