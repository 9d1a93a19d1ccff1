/*
 * Drives a character made of skeletal tracks, animator state machines or both between idle and
 * melody. Awake turns the configured sources into runtime records, Start puts them all into idle,
 * and StartMelodyAnimation and PauseMelodyAnimation then switch every record together. Each record
 * remembers where its melody stopped, so the next start resumes there whether the stop froze the
 * animation or went back to idle. One-shot skeletal melodies are repeated through completion
 * listeners, which are tracked in one map so that they can be removed when a track changes or the
 * component is destroyed.
 */
#include "app/melody/MelodyAdvancedCharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Puppet.h"
#include "engine/core/Log.h"

using namespace pb;

namespace {
const Animation* FindAnimation(pb::AnimationState* state, const std::string& name) {
    return state ? state->data().FindAnimation(name) : nullptr;
}
}  // namespace

// ---- creation and start ----

void MelodyAdvancedCharacterController::Awake() {
    CacheRigSources();
    CacheAnimatorSources();
}

void MelodyAdvancedCharacterController::Start() {
    ApplyIdleState();
}

void MelodyAdvancedCharacterController::OnDestroy() {
    auto handlers = completionHandlers_;  // unsubscribing edits the map
    for (auto& [key, c] : handlers) c.entry->complete.RemoveListener(c.token);
    completionHandlers_.clear();
}

Puppet* MelodyAdvancedCharacterController::ResolvePuppet(const RigSourceConfig& sourceConfig) const {
    // An assigned rig without a Puppet yields null and is skipped with a warning; there is no
    // second search among the children.
    if (SceneNode* rig = sourceConfig.rigObjectTransform.Get()) return rig->GetComponent<Puppet>();
    return GetComponentInChildren<Puppet>(true);  // children wake after their parent
}

void MelodyAdvancedCharacterController::CacheRigSources() {
    rigSourceRuntimes_.clear();
    for (const RigSourceConfig& config : rigSources) {
        Puppet* puppet = ResolvePuppet(config);
        if (!puppet) {
            Log::Warning("Rig source '" + config.sourceName + "' is missing Puppet on " + node()->name());
            continue;
        }
        // Sources and tracks are allocated one by one because tracks point back to their source
        // and the completion map points to tracks. Stored by value in the vectors, they would move
        // as the vectors grow.
        auto source = std::make_unique<RigSourceRuntime>();
        // The runtime works on its own copy, so later edits to rigSources have no effect until the
        // sources are cached again.
        source->config = config;
        source->puppet = puppet;
        source->animationState = puppet->animationState();
        if (!source->animationState) {
            Log::Warning("Rig source '" + config.sourceName + "' has no AnimationState on " + node()->name());
            continue;
        }
        for (const RigTrackConfig& track : config.trackConfigs) {
            auto runtime = std::make_unique<RigTrackRuntime>();
            runtime->sourceRuntime = source.get();
            runtime->config = track;
            source->tracks.push_back(std::move(runtime));
        }
        rigSourceRuntimes_.push_back(std::move(source));
    }
}

void MelodyAdvancedCharacterController::CacheAnimatorSources() {
    animatorSourceRuntimes_.clear();
    for (const AnimatorSourceConfig& config : animatorSources) {
        if (!config.animator) continue;
        AnimatorSourceRuntime runtime;
        runtime.config = config;
        // 0 stands for no cached hash; TryGetAnimatorStateHash then computes one from the name.
        runtime.idleStateHash =
            config.idleStateName.empty() ? 0 : Animator::StringToHash(config.idleStateName);
        runtime.melodyStateHash =
            config.melodyStateName.empty() ? 0 : Animator::StringToHash(config.melodyStateName);
        animatorSourceRuntimes_.push_back(runtime);
    }
}

void MelodyAdvancedCharacterController::ApplyIdleState() {
    for (auto& source : rigSourceRuntimes_)
        for (auto& track : source->tracks) PlayRigIdleTrack(*track);
    for (AnimatorSourceRuntime& source : animatorSourceRuntimes_) {
        if (Animator* animator = source.config.animator.Get()) {
            // Speed belongs to the whole animator, so a value of 0 left by a freeze would hold the
            // idle state still as well.
            animator->speed = 1;
            PlayAnimatorIdleState(source);
        }
    }
}

// ---- the melody ----

void MelodyAdvancedCharacterController::StartMelodyAnimation() {
    // A second start while the melody plays would throw the tracks back to their saved times.
    if (isMelodyStateActive_) return;
    // Set before the tracks begin, as OnRigTrackComplete repeats a one-shot only while this is
    // true.
    isMelodyStateActive_ = true;
    for (auto& source : rigSourceRuntimes_)
        for (auto& track : source->tracks) PlayRigMelodyTrack(*track, true);
    for (AnimatorSourceRuntime& source : animatorSourceRuntimes_) PlayAnimatorMelodyState(source);
}

void MelodyAdvancedCharacterController::PauseMelodyAnimation() {
    if (!isMelodyStateActive_) return;
    // Cleared first, so a completion that arrives from here on does not start the melody again.
    isMelodyStateActive_ = false;
    for (auto& source : rigSourceRuntimes_)
        for (auto& track : source->tracks) PauseRigTrack(*track);
    for (AnimatorSourceRuntime& source : animatorSourceRuntimes_) PauseAnimatorState(source);
}

// ---- skeletal tracks ----

bool MelodyAdvancedCharacterController::IsTrackEntryPlayingAnimation(const TrackEntry* trackEntry,
                                                                     const std::string& animationName) {
    return trackEntry && !trackEntry->isEmptyAnimation() && trackEntry->animation().name == animationName;
}

// Brings a saved time into the animation's range. With a duration of 2 s, a loop saved at 5 s
// resumes at 5 - 2 * 2 = 1 s, and a one-shot saved at 2.4 s resumes at 1.999 s.
float MelodyAdvancedCharacterController::GetValidTrackTime(float savedTime, float duration, bool loops) {
    // Also keeps the loop formula below from dividing by zero.
    if (duration <= 0) return 0;
    if (loops) return std::clamp(savedTime - std::floor(savedTime / duration) * duration, 0.0f, duration);
    if (savedTime < 0) return 0;
    // Just short of the end, so a resumed one-shot still has its last pose to play.
    return std::min(savedTime, std::max(0.0f, duration - 0.001f));
}

// Continues a frozen melody in place when it can, and otherwise sets the animation anew, at the
// saved time if asked. An empty name leaves the track as it is.
void MelodyAdvancedCharacterController::PlayRigMelodyTrack(RigTrackRuntime& track, bool resumeFromSavedTime) {
    pb::AnimationState* state = track.sourceRuntime->animationState.Get();
    const RigTrackConfig& config = track.config;
    if (!state || !track.sourceRuntime->puppet || config.melodyAnimationName.empty()) return;
    const Animation* melody = FindAnimation(state, config.melodyAnimationName);
    if (!melody) {
        Log::Warning("Melody animation '" + config.melodyAnimationName + "' not found on " + node()->name());
        return;
    }
    if (config.stopBehavior == StopBehavior::PauseMelody && track.isPausedMelodyTrack) {
        // The flag alone is not enough: something else may have taken the track since the pause,
        // and then the melody has to be set again. The frozen entry kept its listener, so this
        // path registers none.
        TrackEntryPtr current = state->GetCurrent(config.trackIndex);
        if (IsTrackEntryPlayingAnimation(current.get(), config.melodyAnimationName)) {
            // The frozen entry simply goes on.
            current->SetTimeScale(1);
            track.currentTrackEntry = current;
            track.isPausedMelodyTrack = false;
            return;
        }
    }
    TrackEntryPtr entry = state->SetAnimation(config.trackIndex, melody, config.loopMelodyAnimation);
    if (!entry) return;
    // The saved time stays after use, so a repeat must pass false here to begin from 0.
    if (resumeFromSavedTime && track.hasSavedTrackTime)
        entry->SetTrackTime(
            GetValidTrackTime(track.savedTrackTime, melody->duration, config.loopMelodyAnimation));
    track.isPausedMelodyTrack = false;
    RegisterTrackCompletion(track, entry);
}

void MelodyAdvancedCharacterController::PauseRigTrack(RigTrackRuntime& track) {
    pb::AnimationState* state = track.sourceRuntime->animationState.Get();
    if (!state) return;
    const RigTrackConfig& config = track.config;
    TrackEntryPtr current = state->GetCurrent(config.trackIndex);
    const bool playsMelody = IsTrackEntryPlayingAnimation(current.get(), config.melodyAnimationName);
    if (playsMelody) {
        // Saved for both stop behaviours. A track that returns to idle needs it to resume, and a
        // frozen one needs it if its entry has been replaced by the next start.
        track.savedTrackTime = current->trackTime();
        track.hasSavedTrackTime = true;
    }
    if (config.stopBehavior == StopBehavior::PauseMelody && playsMelody) {
        current->SetTimeScale(0);  // frozen; its completion listener stays
        track.currentTrackEntry = current;
        track.isPausedMelodyTrack = true;
        return;
    }
    track.isPausedMelodyTrack = false;
    // Reached when the track is set to go idle, or when it was not playing the melody at the time
    // of the pause.
    PlayRigIdleTrack(track);
}

void MelodyAdvancedCharacterController::PlayRigIdleTrack(RigTrackRuntime& track) {
    pb::AnimationState* state = track.sourceRuntime->animationState.Get();
    if (!state || !track.sourceRuntime->puppet) return;
    // Has to come before currentTrackEntry changes, because the listener is looked up by that
    // entry.
    UnregisterTrackCompletion(track);
    const std::string& idle = track.config.idleAnimationName;
    if (!idle.empty()) {
        if (const Animation* animation = FindAnimation(state, idle)) {
            track.currentTrackEntry = state->SetAnimation(track.config.trackIndex, animation, true);
            return;
        }
        Log::Warning("Idle animation '" + idle + "' not found on " + node()->name());
    }
    // With no idle name, or one the skeleton lacks, the track is emptied so the melody does not
    // run on.
    state->ClearTrack(track.config.trackIndex);
    track.currentTrackEntry = nullptr;
}

void MelodyAdvancedCharacterController::RegisterTrackCompletion(RigTrackRuntime& track,
                                                                const TrackEntryPtr& trackEntry) {
    // Removes the listener of the entry being replaced, while currentTrackEntry still names it.
    UnregisterTrackCompletion(track);
    track.currentTrackEntry = trackEntry;
    // A looping melody repeats by itself and needs no listener.
    if (track.config.loopMelodyAnimation) return;
    Handle<MelodyAdvancedCharacterController> self(this);
    ListenerToken token = trackEntry->complete.AddListener([self](TrackEntry& e) {
        if (MelodyAdvancedCharacterController* c = self.Get()) c->OnRigTrackComplete(&e);
    });
    // Keyed by the entry's address, which is what the completion callback receives and looks up.
    completionHandlers_[trackEntry.get()] = {trackEntry, &track, token};
}

void MelodyAdvancedCharacterController::UnregisterTrackCompletion(RigTrackRuntime& track) {
    if (!track.currentTrackEntry) return;
    auto it = completionHandlers_.find(track.currentTrackEntry.get());
    // Normal for idle and looping entries, which never had a listener.
    if (it == completionHandlers_.end()) return;
    it->second.entry->complete.RemoveListener(it->second.token);
    completionHandlers_.erase(it);
}

void MelodyAdvancedCharacterController::OnRigTrackComplete(TrackEntry* completedTrack) {
    if (!completedTrack) return;
    auto it = completionHandlers_.find(completedTrack);
    if (it == completionHandlers_.end()) return;
    // Copied out because the erase below ends the map entry, and the restart then adds a new one
    // to the same map. The restart passes false, so a repeat begins at 0 and not at the last
    // pause.
    Completion done = it->second;
    done.entry->complete.RemoveListener(done.token);
    completionHandlers_.erase(it);
    // A one-shot melody animation starts again each time it completes while the melody plays.
    if (isMelodyStateActive_ && done.track) PlayRigMelodyTrack(*done.track, false);
}

// ---- animator state machines ----

float MelodyAdvancedCharacterController::SanitizeNormalizedTime(float normalizedTime) {
    // NaN needs the isfinite test, as it compares false with 0. Larger values pass unchanged: 2.25
    // stays 2.25, while -0.1 becomes 0.
    if (!std::isfinite(normalizedTime) || normalizedTime < 0) return 0;
    return normalizedTime;
}

// Finds the hash to play and confirms that the layer has such a state. A missing animator or an
// empty name returns false silently, as a source may leave either state unnamed; a name the layer
// lacks also logs a warning.
bool MelodyAdvancedCharacterController::TryGetAnimatorStateHash(Animator* animator, int layer,
                                                                const std::string& stateName, int cachedHash,
                                                                int& stateHash) {
    stateHash = 0;
    if (!animator || stateName.empty()) return false;
    const int hash = cachedHash != 0 ? cachedHash : Animator::StringToHash(stateName);
    if (animator->HasState(layer, hash)) {
        stateHash = hash;
        return true;
    }
    // Said once per animator, layer and name.
    const std::string key =
        std::to_string(animator->GetInstanceID()) + "|" + std::to_string(layer) + "|" + stateName;
    // insert reports false for a key already present, which is what silences repeats. Instance 42,
    // layer 0 and state idle give the key 42|0|idle.
    if (!missingAnimatorStateWarnings_.insert(key).second) return false;
    Log::Warning("Animator state '" + stateName + "' not found on layer " + std::to_string(layer) + " for " +
                 animator->node()->name());
    return false;
}

void MelodyAdvancedCharacterController::PlayAnimatorIdleState(AnimatorSourceRuntime& source) {
    Animator* animator = source.config.animator.Get();
    int hash = 0;
    if (!TryGetAnimatorStateHash(animator, source.config.layer, source.config.idleStateName,
                                 source.idleStateHash, hash))
        return;
    // Stored for later calls, which then skip hashing the name.
    source.idleStateHash = hash;
    animator->Play(hash, source.config.layer, 0);
    // A step of zero length evaluates the new state now without moving time on.
    animator->Update(0);
}

void MelodyAdvancedCharacterController::PlayAnimatorMelodyState(AnimatorSourceRuntime& source) {
    Animator* animator = source.config.animator.Get();
    int hash = 0;
    if (!TryGetAnimatorStateHash(animator, source.config.layer, source.config.melodyStateName,
                                 source.melodyStateHash, hash))
        return;
    source.melodyStateHash = hash;
    // Undoes the freeze from PauseAnimatorState, which leaves the speed at 0.
    animator->speed = 1;
    animator->Play(hash, source.config.layer,
                   source.hasSavedNormalizedTime ? SanitizeNormalizedTime(source.savedNormalizedTime) : 0);
    animator->Update(0);
}

// Notes the melody's position first and only then freezes the animator or sends it to idle, since
// going idle would replace the state being read.
void MelodyAdvancedCharacterController::PauseAnimatorState(AnimatorSourceRuntime& source) {
    Animator* animator = source.config.animator.Get();
    if (!animator) return;
    int hash = 0;
    if (TryGetAnimatorStateHash(animator, source.config.layer, source.config.melodyStateName,
                                source.melodyStateHash, hash)) {
        source.melodyStateHash = hash;
        AnimatorStateInfo current = animator->GetCurrentAnimatorStateInfo(source.config.layer);
        // Accepts either hash, so the configured name may be the short one or the full path. If
        // the layer is in another state, the position saved earlier is kept.
        if (hash == current.shortNameHash || hash == current.fullPathHash) {
            source.savedNormalizedTime = current.normalizedTime;
            source.hasSavedNormalizedTime = true;
        }
    }
    if (source.config.stopBehavior == StopBehavior::PauseMelody) {
        animator->speed = 0;  // frozen
        return;
    }
    animator->speed = 1;
    PlayAnimatorIdleState(source);
}
