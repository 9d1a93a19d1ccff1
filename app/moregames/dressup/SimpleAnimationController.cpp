/*
 * Plays animations on the character's tracks and brings track 0 back to idle after an emotion.
 * Awake finds the puppet and its animation state, which the other methods need.
 * PlayAnimationOnTrack sends a non-idle animation on track 0 to PlayEmotionOnce, whose routine
 * waits out its length and then asks PlayAnimationOnTrack for the idle. currentAnimations records
 * the last name set on each track.
 */
#include "app/moregames/dressup/SimpleAnimationController.h"

#include "engine/anim/AnimationState.h"
#include "engine/anim/Puppet.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

using namespace pb;

void SimpleAnimationController::Awake() {
    if (!rigObject) rigObject = node();
    // The rig object itself is searched first, then the children of this node. If neither has a
    // puppet, animationState stays empty and later play requests just log a warning.
    Puppet* found = rigObject->GetComponent<Puppet>();
    if (!found) found = node()->GetComponentInChildren<Puppet>(true);
    if (!found) {
        Log::Error("Could not find Puppet component");
        return;
    }
    puppet = found;
    animationState = found->animationState();
    Log::Info("Animation controller initialized successfully");
}

void SimpleAnimationController::Start() {
    PlayAnimationOnTrack(0, idleEmotionAnimation);
}

void SimpleAnimationController::PlayAnimationOnTrack(int trackIndex, const std::string& animationName) {
    pb::AnimationState* state = animationState.Get();
    if (!state || animationName.empty()) {
        Log::Warning("Cannot play animation: animation state is null or animation name is empty");
        return;
    }
    if (!state->data().FindAnimation(animationName)) {
        Log::Warning("Animation not found: " + animationName);
        return;
    }
    Log::Info(Format("Playing animation on track {0}: {1}", trackIndex, animationName));
    // For example, "track_0/emotion/happy1" on track 0 goes to PlayEmotionOnce and plays once,
    // while the idle, or anything on track 2, carries on below and loops.
    if (trackIndex == 0 && animationName != idleEmotionAnimation) {
        PlayEmotionOnce(animationName);
        return;
    }
    const bool loop = trackIndex != 0 || animationName == idleEmotionAnimation;
    if (TrackEntryPtr entry = state->SetAnimation(trackIndex, animationName, loop))
        entry->SetMixDuration(mixDuration);
    currentAnimations[trackIndex] = animationName;
}

void SimpleAnimationController::PlayEmotionOnce(const std::string& emotionName) {
    auto it = trackRoutines_.find(0);
    if (it != trackRoutines_.end()) {
        // The earlier emotion's routine must go, or its timer would put the idle back in the
        // middle of the new emotion.
        StopRoutine(it->second);
        trackRoutines_.erase(it);
    }
    if (!isActiveAndEnabled()) return;
    trackRoutines_[0] = StartRoutine(Emotion(emotionName));
}

Routine SimpleAnimationController::Emotion(std::string name) {
    pb::AnimationState* state = animationState.Get();
    const Animation* animation = state ? state->data().FindAnimation(name) : nullptr;
    if (!animation) {
        Log::Warning("Emotion animation not found: " + name);
        co_return;
    }
    Log::Info("Playing emotion: " + name);
    if (TrackEntryPtr entry = state->SetAnimation(0, name, false)) entry->SetMixDuration(mixDuration);
    currentAnimations[0] = name;
    co_await WaitForSeconds(animation->duration);
    // The idle name is not sent on to PlayEmotionOnce, so this call does not stop the routine it
    // runs in. The finished routine's handle is then dropped.
    PlayAnimationOnTrack(0, idleEmotionAnimation);
    trackRoutines_.erase(0);
}

void SimpleAnimationController::StopTrackRoutines() {
    for (auto& [track, routine] : trackRoutines_) StopRoutine(routine);
    trackRoutines_.clear();
}

void SimpleAnimationController::ResetAllAnimations() {
    // Stopped before the tracks are cleared, so that no pending emotion acts after the reset.
    // Clearing also takes off what the upper tracks carry; only the idle is started again.
    StopTrackRoutines();
    if (pb::AnimationState* state = animationState.Get()) state->ClearTracks();
    currentAnimations.clear();
    PlayAnimationOnTrack(0, idleEmotionAnimation);
}

void SimpleAnimationController::OnDestroy() {
    StopTrackRoutines();
}
