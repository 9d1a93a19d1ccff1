/*
 * Turns presses, slides, keys and direct calls into one action, PlayButton, which gives the haptic
 * tick and the sound and starts two figures. Pointer events first pass through the shared
 * gesture_, which decides whether they play; keys and TriggerButton skip that test. The button's
 * own figure restarts each time, while isUniversalPlaying_ holds the shared figure back until its
 * completion callback clears the flag.
 */
#include "app/playalong/PlayAlongOneManager.h"

#include "app/haptics/HapticFeedbackService.h"
#include "app/playalong/BandFigure.h"
#include "engine/anim/Puppet.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"

using namespace pb;

namespace {
constexpr KeyCode kKeys[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3, KeyCode::Alpha4,
                             KeyCode::Alpha5};

AnimationState* StateOf(const Handle<Puppet>& puppet) {
    return puppet ? puppet->animationState() : nullptr;
}
std::string Who(int index) {
    return "Button " + std::to_string(index);
}
}  // namespace

PlayAlongOneManager::PlayAlongOneManager(const PlayAlongOneManager& o)
    : Component(o),
      buttonDataArray(o.buttonDataArray),
      universalPuppet(o.universalPuppet),
      universalIdleAnimationName(o.universalIdleAnimationName),
      universalPlayingAnimationName(o.universalPlayingAnimationName),
      swipeThreshold(o.swipeThreshold) {}

void PlayAlongOneManager::Awake() {
    audioSource_ = BandGesture::OwnAudioSource(*this);
}

void PlayAlongOneManager::Start() {
    for (int i = 0; i < static_cast<int>(buttonDataArray.size()); ++i) {
        const ButtonData& d = buttonDataArray[i];
        BandFigure::Idle(StateOf(d.buttonPuppet), d.idleAnimationName, Who(i));
    }
    BandFigure::Idle(StateOf(universalPuppet), universalIdleAnimationName, "Universal");
    isUniversalPlaying_ = false;

    for (int i = 0; i < static_cast<int>(buttonDataArray.size()); ++i) {
        Button* button = buttonDataArray[i].button.Get();
        // An entry without a button gets no pointer events but can still be played by its key or
        // by TriggerButton.
        if (!button) continue;
        BandGesture::Wire(*button, this, i);
    }
}

void PlayAlongOneManager::OnButtonPointerDown(int buttonIndex, PointerEventData& e) {
    if (gesture_.Down(buttonIndex, e.position)) PlayButton(buttonIndex);
}

// The arguments are ignored: there is one gesture for all buttons, and it ends whichever button
// reports the release.
void PlayAlongOneManager::OnButtonPointerUp(int, PointerEventData&) {
    gesture_.Up();
}

void PlayAlongOneManager::OnButtonPointerEnter(int buttonIndex, PointerEventData& e) {
    if (gesture_.Enter(buttonIndex, e.position, swipeThreshold)) PlayButton(buttonIndex);
}

void PlayAlongOneManager::TriggerButton(int buttonIndex) {
    PlayButton(buttonIndex);
}

void PlayAlongOneManager::Update() {
    // The 5 must match the length of kKeys. With three entries only keys "1" to "3" respond.
    const int count = std::min(5, static_cast<int>(buttonDataArray.size()));
    for (int k = 0; k < count; ++k)
        if (Input::GetKeyDown(kKeys[k])) PlayButton(k);
}

void PlayAlongOneManager::PlayButton(int buttonIndex) {
    if (buttonIndex < 0 || buttonIndex >= static_cast<int>(buttonDataArray.size())) return;
    const ButtonData& d = buttonDataArray[buttonIndex];
    // Keys and TriggerButton bypass gesture_.Down and Enter, so the button is recorded here for
    // every route.
    gesture_.touchedButtons.insert(buttonIndex);
    HapticFeedbackService::PlayLight(20, 130);
    if (AudioSource* source = audioSource_.Get(); source && d.sound) source->PlayOneShot(d.sound);

    // The button's own figure starts again on every press.
    Handle<Puppet> own = d.buttonPuppet;
    // Copied because `d` refers into buttonDataArray, which may have changed by the time the
    // animation completes.
    const std::string idle = d.idleAnimationName;
    const std::string who = Who(buttonIndex);
    BandFigure::PlayOnce(StateOf(own), d.playingAnimationName, who, [own, idle, who] {
        if (BandFigure::Has(StateOf(own), idle)) BandFigure::Idle(StateOf(own), idle, who);
    });

    // Only the shared figure is skipped; the sound and the button's own figure have already
    // started.
    if (isUniversalPlaying_) return;
    Handle<PlayAlongOneManager> self(this);
    // The flag is set only if PlayOnce reports success. Setting it regardless would block the
    // shared figure for good when nothing started, since no completion would clear it.
    if (BandFigure::PlayOnce(StateOf(universalPuppet), universalPlayingAnimationName, "Universal", [self] {
            PlayAlongOneManager* s = self.Get();
            if (!s) return;
            // Cleared before the idle animation is looked up, so a missing idle does not keep the
            // figure from playing again.
            s->isUniversalPlaying_ = false;
            if (BandFigure::Has(StateOf(s->universalPuppet), s->universalIdleAnimationName))
                BandFigure::Idle(StateOf(s->universalPuppet), s->universalIdleAnimationName, "Universal");
        }))
        isUniversalPlaying_ = true;
}
