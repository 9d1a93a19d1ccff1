/*
 * Plays one skeleton's idle or melody animations, entry i of each name list going to track i.
 * Awake finds the Puppet and its animation state; without them both play methods return early and
 * the figure stays still. Start shows the idle set, after which StartMelodyAnimation and
 * PauseMelodyAnimation switch between the sets, each switch dropping completion listeners and
 * clearing the tracks first. Non-looping melody tracks are kept going by a listener that sets the
 * animation again whenever it completes.
 */
#include "app/melody/MelodyCharacterController.h"

#include "engine/anim/AnimationState.h"
#include "engine/anim/Puppet.h"
#include "engine/core/Log.h"

using namespace pb;

void MelodyCharacterController::Awake() {
    Puppet* found = nullptr;
    if (SceneNode* rig = rigObjectTransform.Get()) {
        found = rig->GetComponent<Puppet>();
    } else if ((found = GetComponentInChildren<Puppet>(true))) {  // children wake after their parent
        rigObjectTransform = found->node();
    }
    if (!found || !found->animationState()) {
        Log::Error("Puppet component not found on character or its children: " + node()->name());
        return;
    }
    puppet_ = found;
    rigAnimationState_ = found->animationState();
    Log::Info("Found Puppet for melody character: " + node()->name());
}

void MelodyCharacterController::Start() {
    PlayIdleAnimation();
}

void MelodyCharacterController::OnDestroy() {
    UnsubscribeAll();
}

bool MelodyCharacterController::HasAnimation(const std::string& name) const {
    pb::AnimationState* state = rigAnimationState_.Get();
    if (state && state->data().FindAnimation(name)) return true;
    Log::Warning("Animation '" + name + "' not found for character: " + node()->name());
    return false;
}

bool MelodyCharacterController::LoopsTrack(size_t index) const {
    return index < loopMelodyAnimations.size() ? loopMelodyAnimations[index] : true;
}

void MelodyCharacterController::PlayIdleAnimation() {
    pb::AnimationState* state = rigAnimationState_.Get();
    if (!state || idleAnimationNames.empty()) return;
    currentState_ = AnimationState::Idle;
    // Listeners go before the tracks are cleared, so a dropped melody entry can no longer report
    // back and restart itself.
    UnsubscribeAll();
    state->ClearTracks();
    for (size_t i = 0; i < idleAnimationNames.size(); ++i) {
        const std::string& name = idleAnimationNames[i];
        // A skipped name leaves its own track empty and does not shift the others: {"idle", "",
        // "blink"} fills tracks 0 and 2.
        if (!name.empty() && HasAnimation(name)) state->SetAnimation(int(i), name, true);
    }
}

void MelodyCharacterController::StartMelodyAnimation() {
    pb::AnimationState* state = rigAnimationState_.Get();
    // A start while the melody already runs is ignored, so repeated calls do not restart the
    // tracks.
    if (!state || melodyAnimationNames.empty() || currentState_ == AnimationState::Melody) return;
    currentState_ = AnimationState::Melody;
    UnsubscribeAll();
    state->ClearTracks();
    for (size_t i = 0; i < melodyAnimationNames.size(); ++i) {
        const std::string& name = melodyAnimationNames[i];
        if (name.empty() || !HasAnimation(name)) continue;
        const bool loop = LoopsTrack(i);
        TrackEntryPtr entry = state->SetAnimation(int(i), name, loop);
        if (!entry) continue;
        // Resumes only within the first cycle: a looping track that ran further starts over.
        if (melodyAnimationTime_ > 0 && melodyAnimationTime_ < entry->animationEnd())
            entry->SetTrackTime(melodyAnimationTime_);
        if (!loop) Subscribe(entry);
    }
}

void MelodyCharacterController::PauseMelodyAnimation() {
    pb::AnimationState* state = rigAnimationState_.Get();
    if (!state || currentState_ != AnimationState::Melody) return;
    // Read before PlayIdleAnimation clears the tracks. Track 0's time serves every track: with 2.5
    // saved, an animation ending at 4 resumes at 2.5, while one ending at 2 begins at 0. If track
    // 0 is empty, the earlier saved time stays.
    if (TrackEntryPtr track0 = state->GetCurrent(0)) melodyAnimationTime_ = track0->trackTime();
    PlayIdleAnimation();
}

void MelodyCharacterController::OnMelodyAnimationComplete(TrackEntry& trackEntry) {
    Unsubscribe(trackEntry);
    if (currentState_ != AnimationState::Melody) return;
    pb::AnimationState* state = rigAnimationState_.Get();
    if (!state) return;
    for (size_t i = 0; i < melodyAnimationNames.size(); ++i) {
        if (melodyAnimationNames[i] != trackEntry.animation().name) continue;
        const bool loop = LoopsTrack(i);
        // The new entry goes on the track that just finished and begins without the saved time. It
        // is a different entry, so it needs its own subscription to repeat again.
        TrackEntryPtr again = state->SetAnimation(trackEntry.trackIndex(), melodyAnimationNames[i], loop);
        if (again && !loop) Subscribe(again);
        return;
    }
}

void MelodyCharacterController::Subscribe(const TrackEntryPtr& entry) {
    // The listener holds a handle instead of a raw pointer, so a completion arriving after this
    // controller is destroyed does nothing.
    Handle<MelodyCharacterController> self(this);
    ListenerToken token = entry->complete.AddListener([self](TrackEntry& e) {
        if (MelodyCharacterController* c = self.Get()) c->OnMelodyAnimationComplete(e);
    });
    completions_.emplace_back(entry, token);
}

void MelodyCharacterController::Unsubscribe(const TrackEntry& entry) {
    for (auto it = completions_.begin(); it != completions_.end(); ++it) {
        if (it->first.get() != &entry) continue;
        it->first->complete.RemoveListener(it->second);
        completions_.erase(it);
        return;
    }
}

void MelodyCharacterController::UnsubscribeAll() {
    for (auto& [entry, token] : completions_) entry->complete.RemoveListener(token);
    completions_.clear();
}

Puppet* MelodyCharacterController::puppet() const {
    return puppet_.Get();
}
