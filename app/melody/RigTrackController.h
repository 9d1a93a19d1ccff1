// Plays numbered sets of idle or play animations on skeletons: set i of each entry's list plays
// entry by entry on tracks 0, 1, ... (idle sets looping, play sets once). A play set also plays
// the entry's clips one after another with a second of silence between them, on an audio source
// of its own; asking again stops the running sequence and starts over.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace pb {
class AudioSource;
class Puppet;
}  // namespace pb

class RigTrackController : public pb::Component {
    PB_COMPONENT(RigTrackController)
  public:
    static constexpr float GapSeconds = 1.0f;  // silence between two clips of a sequence
    static constexpr const char* AudioSourceName = "RigTrackController_AudioSource";

    struct PuppetConfig {
        pb::Handle<pb::Puppet> skeleton;
        std::vector<std::string> idleAnimations;  // entry i plays on track i
        std::vector<std::string> playAnimations;
        std::vector<std::shared_ptr<pb::AudioClip>> audioClips;
    };

    std::vector<PuppetConfig> puppetConfigs;

    void PlayIdleAnimationOnIndex(int index);
    void PlayPlayAnimationOnIndex(int index);

    pb::AudioSource* generatedAudioSource() const { return generatedAudioSource_.Get(); }
    bool isPlayingSequence() const { return audioPlaybackRoutine_.running(); }

  private:
    void PlayConfiguredAnimationSet(int index, bool playIdleAnimations);
    const PuppetConfig* GetConfig(int index) const;
    void PlayConfiguredAudioSet(int index);
    pb::AudioSource* GetOrCreateGeneratedAudioSource();
    pb::Routine PlayAudioSequence(std::vector<std::shared_ptr<pb::AudioClip>> clips,
                                  pb::Handle<pb::AudioSource> source);

    pb::Handle<pb::AudioSource> generatedAudioSource_;
    pb::RoutineHandle audioPlaybackRoutine_;
};
