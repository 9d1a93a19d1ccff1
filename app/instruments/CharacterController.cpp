/*
 * Drives the character as a small state machine in which currentState_ decides what may start. A
 * reaction stops the idle routine, plays its set and then waits for one of two signals: the
 * complete event of a chosen track or, if none could be subscribed, a timed FallbackReturn. Both
 * lead to ReturnToIdle(false), which starts the idle loop again. Old routines and subscriptions
 * are dropped before each new reaction, so a late signal from the previous one cannot cut it
 * short.
 */
#include "app/instruments/CharacterController.h"

#include <algorithm>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Puppet.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneNode.h"

using namespace pb;

void CharacterController::Start() {
    StartIdleAnimations();
}

void CharacterController::OnDisable() {
    StopRoutines();
    RemoveCompletionSubscriptions();
}

void CharacterController::StopRoutines() {
    StopRoutine(idleAnimationRoutine_);
    idleAnimationRoutine_ = {};
    StopRoutine(fallbackReturnRoutine_);
    fallbackReturnRoutine_ = {};
}

void CharacterController::StartIdleAnimations() {
    // Repeated calls are harmless: a running loop is kept and never doubled.
    if (idleAnimationRoutine_.running() || currentState_ != AnimationState::Idle) return;
    if (!isActiveAndEnabled()) return;  // routines need a live component
    idleAnimationRoutine_ = StartRoutine(IdleLoop());
}

Routine CharacterController::IdleLoop() {
    while (currentState_ == AnimationState::Idle) {
        if (idleSkeletonTracks.empty()) {
            // An empty set is looked at again on the next frame, so tracks added later are picked
            // up.
            co_await NextFrame();
            continue;
        }
        PlaySet(idleSkeletonTracks, nullptr);
        float duration = SetDuration(idleSkeletonTracks);
        // A set with only looping or unknown animations has length 0, and 1 second stands in for
        // it. The random wait that follows comes on top: a 2-second set repeats after 2.2 to 2.5
        // seconds with the default times.
        co_await WaitForSeconds(duration > 0 ? duration : 1.0f);
        co_await WaitForSeconds(Random::Range(minIdleTime, maxIdleTime));
    }
}

void CharacterController::PlaySlightlyHappyAnimation() {
    // Calls during a reaction are dropped and do not count towards playCountForVeryHappy.
    if (currentState_ != AnimationState::Idle || happySkeletonTracks.empty()) return;
    StopRoutines();
    RemoveCompletionSubscriptions();
    currentState_ = AnimationState::Happy;
    bool subscribed = PlaySet(happySkeletonTracks, &CharacterController::OnHappyAnimationComplete);
    // With the default of 4, three reactions bring the counter to 3; the fourth call raises it to
    // 4 and goes straight on to the very happy set, if there is one, replacing the happy animation
    // just started.
    if (++playCounter_ >= playCountForVeryHappy) {
        PlayVeryHappyAnimation();
        return;
    }
    if (!subscribed) StartFallbackReturn(happySkeletonTracks, AnimationState::Happy);
}

void CharacterController::PlayVeryHappyAnimation() {
    if (veryHappySkeletonTracks.empty() || currentState_ == AnimationState::VeryHappy) return;
    StopRoutines();
    RemoveCompletionSubscriptions();
    currentState_ = AnimationState::VeryHappy;
    bool subscribed = PlaySet(veryHappySkeletonTracks, &CharacterController::OnVeryHappyAnimationComplete);
    playCounter_ = 0;
    if (!subscribed) StartFallbackReturn(veryHappySkeletonTracks, AnimationState::VeryHappy);
}

void CharacterController::OnHappyAnimationComplete() {
    if (currentState_ == AnimationState::Happy) ReturnToIdle(false);
}

void CharacterController::OnVeryHappyAnimationComplete() {
    if (currentState_ == AnimationState::VeryHappy) ReturnToIdle(false);
}

// False keeps playCounter_, so happy reactions add up across returns to idle; the public overload
// passes true and starts the count again. The state must be Idle before StartIdleAnimations, which
// otherwise does nothing.
void CharacterController::ReturnToIdle(bool resetCounter) {
    StopRoutine(fallbackReturnRoutine_);
    fallbackReturnRoutine_ = {};
    RemoveCompletionSubscriptions();
    currentState_ = AnimationState::Idle;
    if (resetCounter) playCounter_ = 0;
    StartIdleAnimations();
}

void CharacterController::StartFallbackReturn(const std::vector<SkeletonTracks>& set,
                                              AnimationState expected) {
    StopRoutine(fallbackReturnRoutine_);
    float duration = SetDuration(set);
    if (!isActiveAndEnabled()) return;
    fallbackReturnRoutine_ = StartRoutine(FallbackReturn(duration > 0 ? duration : 0.5f, expected));
}

Routine CharacterController::FallbackReturn(float seconds, AnimationState expected) {
    co_await WaitForSeconds(seconds);
    // Forgotten first, because ReturnToIdle stops whatever this handle holds and that would be the
    // routine now running.
    fallbackReturnRoutine_ = {};
    if (currentState_ == expected) ReturnToIdle(false);
}

void CharacterController::RemoveCompletionSubscriptions() {
    for (auto& s : completionSubscriptions_)
        if (s.trackEntry) s.trackEntry->complete.RemoveListener(s.handler);
    completionSubscriptions_.clear();
}

// Plays every usable skeleton but subscribes onComplete to one track entry at most, so a reaction
// ends once. Idle passes null and gets no subscription. False tells a reaction's caller to start
// the timer instead.
bool CharacterController::PlaySet(const std::vector<SkeletonTracks>& set, Handler onComplete) {
    bool subscribed = false;
    for (const SkeletonTracks& entry : set) {
        if (!entry.puppet || entry.tracks.empty()) continue;
        TrackEntryPtr candidate = PlayTracks(entry);
        if (!onComplete || subscribed || !candidate || !entry.useForCompletion) continue;
        Handle<CharacterController> self(this);
        ListenerToken token = candidate->complete.AddListener([self, onComplete](TrackEntry&) {
            if (CharacterController* c = self.Get()) (c->*onComplete)();
        });
        completionSubscriptions_.push_back({candidate, token});
        subscribed = true;
    }
    return subscribed;
}

TrackEntryPtr CharacterController::PlayTracks(const SkeletonTracks& entry) {
    Puppet* puppet = entry.puppet.Get();
    pb::AnimationState* state = puppet->animationState();
    if (!state) return nullptr;
    const int completionTrack = std::max(0, entry.completionTrackIndex);
    TrackEntryPtr candidate;
    for (int t = 0; t < static_cast<int>(entry.tracks.size()); ++t) {
        const TrackAnimation& track = entry.tracks[t];
        const std::string* name = DrawName(track);
        if (!name) continue;
        if (!state->data().FindAnimation(*name)) {
            Log::Warning("Animation '" + *name + "' not found on skeleton '" + puppet->node()->name() +
                         "' in character '" + node()->name() + "'.");
            continue;
        }
        TrackEntryPtr played = state->SetAnimation(t, *name, track.loop);
        if (!played) continue;
        if (track.mixDuration > 0) played->SetMixDuration(track.mixDuration);
        // Stays null when the completion track has no name, an unknown animation or an index past
        // the list; PlaySet then tries the next skeleton.
        if (t == completionTrack) candidate = played;
    }
    return candidate;
}

// Counts the non-empty names, draws k among them and walks to the k-th. For {"a", "", "b"} the
// count is 2; with k = 1, "a" lowers k to 0, the empty name leaves it alone and "b" is returned.
// The pointer refers into the track's own list.
const std::string* CharacterController::DrawName(const TrackAnimation& track) {
    int count = 0;
    for (auto& n : track.animationNames) count += !n.empty();
    if (count == 0) return nullptr;
    int k = Random::Range(0, count);
    for (auto& n : track.animationNames)
        if (!n.empty() && k-- == 0) return &n;
    return nullptr;
}

// Takes the longest of all candidate names, not the one drawn: names of 1 and 3 seconds give 3
// even when the short one plays.
float CharacterController::SetDuration(const std::vector<SkeletonTracks>& set) {
    float longest = 0;
    for (const SkeletonTracks& entry : set) {
        Puppet* puppet = entry.puppet.Get();
        if (!puppet || entry.tracks.empty() || !puppet->skeletonData()) continue;
        for (const TrackAnimation& track : entry.tracks) {
            if (track.loop) continue;
            for (auto& name : track.animationNames) {
                if (name.empty()) continue;
                if (const Animation* a = puppet->skeletonData()->FindAnimation(name))
                    longest = std::max(longest, a->duration);
            }
        }
    }
    return longest;
}
