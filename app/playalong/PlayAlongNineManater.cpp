/*
 * Layers short button animations over a default one on the same figure. Awake finds the animation
 * state and the audio source, and Start then plays the default on track 0 and connects the
 * buttons, so the state must exist by then. A click leads to TriggerButtonAnimation, which plays
 * on the button's own track and empties that track on completion. Without a state, neither
 * animations nor sounds play.
 */
#include "app/playalong/PlayAlongNineManater.h"

#include "app/haptics/HapticFeedbackService.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Puppet.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

using namespace pb;

PlayAlongNineManater::PlayAlongNineManater(const PlayAlongNineManater& o)
    : Component(o),
      puppet(o.puppet),
      defaultAnimationName(o.defaultAnimationName),
      loopDefaultAnimation(o.loopDefaultAnimation),
      buttons(o.buttons),
      buttonAnimationNames(o.buttonAnimationNames),
      buttonSounds(o.buttonSounds),
      createAudioSourceIfNeeded(o.createAudioSourceIfNeeded),
      volume(o.volume) {}

void PlayAlongNineManater::Awake() {
    if (!puppet) puppet = GetComponentInChildren<Puppet>(true);
    if (!puppet) {
        Log::Error("No Puppet component found on this object or its children.");
        return;
    }
    rigAnimationState_ = puppet->animationState();
    if (!rigAnimationState_) {
        Log::Error("Failed to get AnimationState from Puppet.");
        return;
    }
    audioSource_ = GetComponent<AudioSource>();
    // An audio source already on the node keeps its own settings; only one created here gets
    // these.
    if (!audioSource_ && createAudioSourceIfNeeded) {
        audioSource_ = node()->AddComponent<AudioSource>();
        audioSource_->SetPlayOnAwake(false);
        audioSource_->SetVolume(volume);
    }
}

void PlayAlongNineManater::Start() {
    PlayDefaultAnimation();
    WireButtons();
}

void PlayAlongNineManater::PlayDefaultAnimation() {
    AnimationState* state = rigAnimationState_.Get();
    if (!state) return;
    if (!state->data().FindAnimation(defaultAnimationName)) {
        Log::Warning("Default animation '" + defaultAnimationName + "' not found in skeleton.");
        return;
    }
    state->SetAnimation(0, defaultAnimationName, loopDefaultAnimation);
}

// Both values are kept even if the animation is not found; in that case the figure goes on with
// what it was playing.
void PlayAlongNineManater::SetDefaultAnimation(const std::string& animationName, bool loop) {
    defaultAnimationName = animationName;
    loopDefaultAnimation = loop;
    PlayDefaultAnimation();
}

void PlayAlongNineManater::WireButtons() {
    if (buttons.empty()) {
        Log::Warning("No buttons assigned to ButtonControllerWithAnimation.");
        return;
    }
    // One name too few leaves every button unconnected, not just the last, because the loop below
    // reads a name for each button.
    if (buttonAnimationNames.size() < buttons.size()) {
        Log::Error("Not enough animation names provided for all buttons.");
        return;
    }
    AnimationState* state = rigAnimationState_.Get();
    Handle<PlayAlongNineManater> self(this);
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
        Button* button = buttons[i].Get();
        if (!button) continue;
        // Recorded before the animation is checked, so TrackOf also answers for a button that gets
        // no click listener because its animation is missing.
        buttonToTrackIndex_.emplace_back(button, i + 1);
        if (!state || !state->data().FindAnimation(buttonAnimationNames[i])) {
            Log::Warning(Format("Animation '{0}' not found for button {1}.", buttonAnimationNames[i], i));
            continue;
        }
        button->onClick.AddListener([self, i] {
            if (PlayAlongNineManater* s = self.Get()) s->TriggerButtonAnimation(i);
        });
    }
}

int PlayAlongNineManater::TrackOf(const Button* button) const {
    for (auto& [b, track] : buttonToTrackIndex_)
        if (b.Get() == button) return track;
    return -1;
}

void PlayAlongNineManater::TriggerButtonAnimation(int buttonIndex) {
    AnimationState* state = rigAnimationState_.Get();
    // The limit is the number of names, not of buttons, so a direct call can play a name that has
    // no button.
    if (!state || buttonIndex < 0 || buttonIndex >= static_cast<int>(buttonAnimationNames.size())) return;
    HapticFeedbackService::PlayLight(20, 130);
    // Track 0 belongs to the default animation, so button 0 uses track 1 and button 3 uses track
    // 4.
    const int track = buttonIndex + 1;
    if (TrackEntryPtr entry = state->SetAnimation(track, buttonAnimationNames[buttonIndex], false)) {
        Handle<AnimationState> weakState(state);
        // The listener has to remove itself, but its token exists only once AddListener has
        // returned; the shared pointer lets the lambda read it later. The entry is held weakly
        // because it owns the listener, and a strong pointer would keep both alive in a cycle.
        auto token = std::make_shared<ListenerToken>();
        std::weak_ptr<TrackEntry> weak = entry;
        *token = entry->complete.AddListener([weakState, weak, token, track](TrackEntry&) {
            if (auto e = weak.lock()) e->complete.RemoveListener(*token);
            if (AnimationState* s = weakState.Get()) s->SetEmptyAnimation(track, 0);
        });
    }
    // Sounds are optional: buttonSounds may be shorter than the names or have empty places, and
    // the animation still plays.
    if (AudioSource* source = audioSource_.Get();
        source && buttonIndex < static_cast<int>(buttonSounds.size()) && buttonSounds[buttonIndex])
        source->PlayOneShot(buttonSounds[buttonIndex], volume);
}
