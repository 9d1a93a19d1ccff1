/*
 * Both public calls turn an index into a PuppetConfig and put its animation names on the
 * skeleton's tracks; the play variant then also starts a routine for the clips. Animation and
 * sound are independent, so a missing skeleton does not silence the clips. The routine handle and
 * one generated audio source are shared by all entries, so a new sequence replaces the one before
 * it.
 */
#include "app/melody/RigTrackController.h"

#include "engine/anim/AnimationState.h"
#include "engine/anim/Puppet.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"

using namespace pb;

void RigTrackController::PlayIdleAnimationOnIndex(int index) {
    PlayConfiguredAnimationSet(index, true);
}

void RigTrackController::PlayPlayAnimationOnIndex(int index) {
    PlayConfiguredAnimationSet(index, false);
    PlayConfiguredAudioSet(index);
}

// Returns null for an index out of range. The pointer leads into puppetConfigs, so it must not be
// kept across a change of that list.
const RigTrackController::PuppetConfig* RigTrackController::GetConfig(int index) const {
    if (index < 0 || index >= static_cast<int>(puppetConfigs.size())) return nullptr;
    return &puppetConfigs[index];
}

void RigTrackController::PlayConfiguredAnimationSet(int index, bool playIdleAnimations) {
    const PuppetConfig* config = GetConfig(index);
    Puppet* skeleton = config ? config->skeleton.Get() : nullptr;
    pb::AnimationState* state = skeleton ? skeleton->animationState() : nullptr;
    if (!state) {
        Log::Warning("RigTrackController: invalid skeleton config at index " + std::to_string(index) +
                     " on " + node()->name());
        return;
    }
    const auto& set = playIdleAnimations ? config->idleAnimations : config->playAnimations;
    if (set.empty()) {
        Log::Warning(std::string("RigTrackController: ") +
                     (playIdleAnimations ? "idleAnimations" : "playAnimations") + " is empty at index " +
                     std::to_string(index) + " on " + node()->name());
        return;
    }
    // Without this, tracks of a longer earlier set would go on: after three idle entries, a play
    // set with one entry would leave tracks 1 and 2 running.
    state->ClearTracks();
    for (size_t i = 0; i < set.size(); ++i) {
        // An empty name leaves its track unused but keeps the numbering: "a", "", "b" play on
        // tracks 0 and 2.
        if (set[i].empty()) continue;
        if (state->data().FindAnimation(set[i]))
            state->SetAnimation(int(i), set[i], playIdleAnimations);
        else
            Log::Warning("RigTrackController: animation '" + set[i] + "' not found on skeleton '" +
                         skeleton->node()->name() + "'");
    }
}

void RigTrackController::PlayConfiguredAudioSet(int index) {
    const PuppetConfig* config = GetConfig(index);
    if (!config || config->audioClips.empty()) return;
    std::vector<std::shared_ptr<AudioClip>> clips;
    // Empty entries are dropped first, so they add no extra gap: A, null, B plays as A, one second
    // of silence, B.
    for (const auto& clip : config->audioClips)
        if (clip) clips.push_back(clip);
    if (clips.empty()) return;
    // The old routine has to end before the source is reused, or it would set its own next clip
    // over the new sequence.
    StopRoutine(audioPlaybackRoutine_);
    audioPlaybackRoutine_ = {};
    AudioSource* source = GetOrCreateGeneratedAudioSource();
    source->Stop();
    audioPlaybackRoutine_ = StartRoutine(PlayAudioSequence(std::move(clips), source));
}

AudioSource* RigTrackController::GetOrCreateGeneratedAudioSource() {
    // The source is created on first use, as a child of this node, and reused afterwards. Because
    // a handle is kept, a destroyed child simply leads to a new one.
    if (AudioSource* source = generatedAudioSource_.Get()) return source;
    SceneNode* child = SceneNode::Create(AudioSourceName, node());
    auto* source = child->AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetLoop(false);  // the mixer plays every source two-dimensionally
    generatedAudioSource_ = source;
    return source;
}

// The clips come by value because the routine outlives the call that started it, and later edits
// to the config do not affect a running sequence.
Routine RigTrackController::PlayAudioSequence(std::vector<std::shared_ptr<AudioClip>> clips,
                                              Handle<AudioSource> source) {
    for (size_t i = 0; i < clips.size(); ++i) {
        if (AudioSource* s = source.Get()) {
            s->SetClip(clips[i]);
            s->Play();
        }
        while (source && source->isPlaying()) co_await NextFrame();
        // No gap follows the last clip, so isPlayingSequence turns false as soon as that clip has
        // ended.
        if (i + 1 < clips.size()) co_await WaitForSeconds(GapSeconds);
    }
    audioPlaybackRoutine_ = {};
}
