/*
 * Runs a two-state animation loop on a Puppet: idle picks with pauses, interrupted by touch
 * reactions. Awake finds the puppet, Start fills in default names and begins the idle loop, and
 * Update turns presses into PlayTouchAnimation. Both loops run through the single handle
 * currentAnimationRoutine_, so one must be stopped or its handle cleared before the other can
 * begin. Without a puppet animation state neither loop starts.
 */
#include "app/lullaby/LullabyAnimationController.h"

#include <memory>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Puppet.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

using namespace pb;

void LullabyAnimationController::Awake() {
    Puppet* found = nullptr;
    // An assigned rig is the only place searched; the children are tried only when none is set,
    // and the node found there is then remembered.
    if (SceneNode* rig = rigObjectTransform.Get()) {
        found = rig->GetComponent<Puppet>();
    } else {
        found = node()->GetComponentInChildren<Puppet>(true);
        if (found) rigObjectTransform = found->node();
    }
    if (!found) {
        Log::Error("Puppet component not found on character or its children: " + node()->name());
        return;
    }
    puppet = found;
    rigAnimationState = found->animationState();
    Log::Info("Found Puppet for lullaby character: " + node()->name());
}

void LullabyAnimationController::Start() {
    if (idleAnimationNames.empty()) {
        Log::Warning("No idle animations specified for character: " + node()->name());
        idleAnimationNames = {"idle"};
    }
    if (touchAnimationNames.empty()) {
        Log::Warning("No touch animations specified for character: " + node()->name());
        touchAnimationNames = {"touch"};
    }
    StartIdleAnimations();
}

void LullabyAnimationController::Update() {
    const bool touched = Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began;
    // One test for mouse and touch together, so a touch that also reports as a mouse press in the
    // same frame starts a single reaction.
    if (Input::GetMouseButtonDown(0) || touched) PlayTouchAnimation();
}

void LullabyAnimationController::StartIdleAnimations() {
    // Does nothing while a routine is running, so repeated calls cannot stack loops. A routine
    // that wants to hand over to idle must clear the handle first.
    if (currentState != AnimationState::Idle || currentAnimationRoutine_.running()) return;
    if (!rigAnimationState || !isActiveAndEnabled()) return;
    currentAnimationRoutine_ = StartRoutine(IdleLoop());
}

float LullabyAnimationController::Duration(const std::string& name) const {
    pb::AnimationState* state = rigAnimationState.Get();
    const Animation* a = state ? state->data().FindAnimation(name) : nullptr;
    // A missing animation gives -1, which callers keep apart from a real one of length 0.
    return a ? a->duration : -1;
}

void LullabyAnimationController::WarnMissing(const std::string& name) const {
    Log::Warning("Animation '" + name + "' not found for character: " + node()->name());
}

// Plays one pick to its end, then rests. With the default pauses, an animation of 1.5 s is
// followed by the next pick 1.7 to 2.0 s after it began.
Routine LullabyAnimationController::IdleLoop() {
    while (currentState == AnimationState::Idle) {
        const std::string name = idleAnimationNames[size_t(Random::Range(0, int(idleAnimationNames.size())))];
        const float duration = Duration(name);
        pb::AnimationState* state = rigAnimationState.Get();
        if (duration < 0 || !state) {
            WarnMissing(name);
            // This wait is needed: with no usable animation the loop would otherwise spin without
            // ever giving control back.
            co_await WaitForSeconds(1);
            continue;
        }
        state->SetAnimation(0, name, false);
        co_await WaitForSeconds(duration);
        co_await WaitForSeconds(Random::Range(minIdleTime, maxIdleTime));
    }
    currentAnimationRoutine_ = {};
}

void LullabyAnimationController::StopCurrentRoutine() {
    StopRoutine(currentAnimationRoutine_);
    currentAnimationRoutine_ = {};
}

void LullabyAnimationController::PlayTouchAnimation() {
    if (!rigAnimationState || touchAnimationNames.empty() || !isActiveAndEnabled()) return;
    currentState = AnimationState::TouchReaction;
    // Stops the idle loop or an earlier reaction, so an old wait cannot end the new reaction too
    // soon.
    StopCurrentRoutine();
    currentAnimationRoutine_ = StartRoutine(TouchReaction());
}

Routine LullabyAnimationController::TouchReaction() {
    const std::string name = touchAnimationNames[size_t(Random::Range(0, int(touchAnimationNames.size())))];
    const float duration = Duration(name);
    pb::AnimationState* state = rigAnimationState.Get();
    if (duration < 0 || !state) {
        WarnMissing(name);
        currentAnimationRoutine_ = {};
        currentState = AnimationState::Idle;
        StartIdleAnimations();
        co_return;
    }
    if (TrackEntryPtr entry = state->SetAnimation(0, name, false)) {
        Handle<LullabyAnimationController> self(this);
        auto token = std::make_shared<ListenerToken>();
        TrackEntry* raw = entry.get();
        *token = entry->complete.AddListener([self, token, raw](TrackEntry& e) {
            // The listener removes itself after one completion. The token is shared because it
            // gets its value only after the lambda has been made.
            raw->complete.RemoveListener(*token);
            if (LullabyAnimationController* c = self.Get()) c->OnTouchAnimationComplete(e);
        });
    }
    // touchAnimationDuration serves only an animation whose length is 0; a positive length is used
    // as it is.
    co_await WaitForSeconds(duration > 0 ? duration : touchAnimationDuration);
    currentAnimationRoutine_ = {};
    currentState = AnimationState::Idle;
    StartIdleAnimations();
}

void LullabyAnimationController::OnTouchAnimationComplete(TrackEntry&) {
    currentState = AnimationState::Idle;
    // While the reaction routine is still waiting this starts nothing, as the handle is in use;
    // the routine itself begins the idle loop when it ends.
    StartIdleAnimations();
}

void LullabyAnimationController::ReturnToIdle() {
    StopCurrentRoutine();
    currentState = AnimationState::Idle;
    StartIdleAnimations();
}
