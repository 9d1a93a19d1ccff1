/*
 * Switches the penguin between a loop of resting animations and one-off reactions. A single
 * routine handle, currentAnimationRoutine_, holds whichever of IdleLoop and TouchReaction is
 * running, and currentState says which is wanted. React stops the current routine and starts a
 * reaction; ReactionOver brings the idle loop back. The character's emotion is passed on to
 * SimpleAnimationController, which times it separately.
 */
#include "app/moregames/dressup/DressupManager.h"

#include <memory>

#include "app/ads/AdManager.h"
#include "app/moregames/MoreGamesManager.h"
#include "app/moregames/dressup/SimpleAnimationController.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Puppet.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

using namespace pb;

namespace {
// Gives null for an empty list. The pointer refers into the caller's vector, so it holds only
// while that vector is unchanged.
const std::string* Pick(const std::vector<std::string>& names) {
    return names.empty() ? nullptr : &names[size_t(Random::Range(0, int(names.size())))];
}
}  // namespace

void DressupManager::Start() {
    if (AdManager* ads = AdManager::Instance()) ads->ShowBannerAd();
    if (Puppet* penguin = penguinPuppet.Get()) rigAnimationState = penguin->animationState();
    StartIdleAnimations();
}

void DressupManager::WarnMissing(const std::string& name) const {
    Log::Warning("Animation '" + name + "' not found for character: " + node()->name());
}

void DressupManager::StartIdleAnimations() {
    // The running check keeps a second loop from starting beside the first and fighting over track
    // 0.
    if (currentState != AnimationState::Idle || currentAnimationRoutine_.running() || !isActiveAndEnabled())
        return;
    currentAnimationRoutine_ = StartRoutine(IdleLoop());
}

Routine DressupManager::IdleLoop() {
    while (currentState == AnimationState::Idle) {
        const std::string* name = Pick(penguinRestingAnimations);
        // The pb:: prefix is needed: inside this class, plain AnimationState means the enum of
        // idle and touch reaction.
        pb::AnimationState* state = rigAnimationState.Get();
        const Animation* a = state && name ? state->data().FindAnimation(*name) : nullptr;
        if (!a) {
            if (name) WarnMissing(*name);
            // With no puppet, no names or an unknown name, the loop tries again after a second.
            // Without this wait it would spin without ever yielding.
            co_await WaitForSeconds(1);
            continue;
        }
        state->SetAnimation(0, *name, false);
        co_await WaitForSeconds(a->duration);
        co_await WaitForSeconds(Random::Range(0.0f, 0.1f));
    }
    currentAnimationRoutine_ = {};
}

void DressupManager::PlayHappyAnimation() {
    React(happyEmotionAnimations, penguinHappyAnimations);
}
void DressupManager::PlayWrongAnimation() {
    React(wrongEmotionAnimations, penguinWrongAnimations);
}

void DressupManager::React(const std::vector<std::string>& emotions,
                           const std::vector<std::string>& penguin) {
    // The character reacts even when there is no penguin to animate, so this comes before the
    // check of rigAnimationState.
    if (SimpleAnimationController* character = animationController.Get())
        if (const std::string* emotion = Pick(emotions)) character->PlayEmotionOnce(*emotion);
    if (!rigAnimationState) return;
    currentState = AnimationState::TouchReaction;
    StopRoutine(currentAnimationRoutine_);
    currentAnimationRoutine_ = {};
    const std::string* name = Pick(penguin);
    if (!name || !isActiveAndEnabled()) return;
    currentAnimationRoutine_ = StartRoutine(TouchReaction(*name));
}

// The name is taken by value so that the routine owns its text across the waits.
Routine DressupManager::TouchReaction(std::string name) {
    const unsigned reaction = ++reaction_;
    pb::AnimationState* state = rigAnimationState.Get();
    const Animation* a = state ? state->data().FindAnimation(name) : nullptr;
    if (!a) {
        WarnMissing(name);
        currentAnimationRoutine_ = {};
        ReactionOver();
        co_return;
    }
    if (TrackEntryPtr entry = state->SetAnimation(0, name, false)) {
        Handle<DressupManager> self(this);
        // The token exists only after AddListener returns, so the listener shares a slot that is
        // filled afterwards and uses it to remove itself. The handle gives null if the manager is
        // destroyed before the animation completes.
        auto token = std::make_shared<ListenerToken>();
        TrackEntry* raw = entry.get();
        *token = entry->complete.AddListener([self, token, raw, reaction](TrackEntry&) {
            raw->complete.RemoveListener(*token);
            // Only the reaction that is still running ends at its completion.
            if (DressupManager* m = self.Get(); m && m->reaction_ == reaction) m->ReactionOver();
        });
    }
    // Second way to end the reaction, in case the completion event does not come; a zero duration
    // waits 3 s. Whichever signal comes first ends it.
    co_await WaitForSeconds(a->duration > 0 ? a->duration : 3.0f);
    // Cleared before ReactionOver, which would otherwise stop the very routine that is calling it.
    currentAnimationRoutine_ = {};
    ReactionOver();
}

void DressupManager::ReactionOver() {
    if (currentState == AnimationState::Idle) return;  // the other signal came first
    StopRoutine(currentAnimationRoutine_);
    currentAnimationRoutine_ = {};
    // Must be set before StartIdleAnimations, which refuses to start in any other state.
    currentState = AnimationState::Idle;
    StartIdleAnimations();
}

// Unlike ReactionOver, this also acts when already idle: it cuts the current resting animation and
// starts the loop afresh.
void DressupManager::ReturnToIdle() {
    StopRoutine(currentAnimationRoutine_);
    currentAnimationRoutine_ = {};
    currentState = AnimationState::Idle;
    StartIdleAnimations();
}

void DressupManager::GoBackHome() {
    Log::Info("Called Back Sub");
    if (MoreGamesManager* hub = MoreGamesManager::Find()) hub->GoBackSubHome();
}

void DressupManager::OnDestroy() {
    if (AdManager* ads = AdManager::Instance()) ads->HideBannerAd();
}
