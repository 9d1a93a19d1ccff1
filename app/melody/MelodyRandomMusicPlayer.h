// Adds random extra clips while the melody plays: whenever the melody player reports playing, it
// plays a random clip from its list, waits a random minIntervalSeconds..maxIntervalSeconds after
// it ends, and plays another. When the melody stops the extra clip stops at once.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace pb {
class AudioSource;
}
class MelodyPlayerController;

class MelodyRandomMusicPlayer : public pb::Component {
    PB_COMPONENT(MelodyRandomMusicPlayer)
  public:
    pb::Handle<MelodyPlayerController> melodyPlayerController;  // found in the scene when empty
    pb::Handle<pb::AudioSource> audioSource;                    // the one on this object when empty
    std::vector<std::shared_ptr<pb::AudioClip>> audioClips;
    float minIntervalSeconds = 2;
    float maxIntervalSeconds = 5;

    // Keeps the interval sane after an edit: min at least 0, max at least min.
    void OnValidate();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    bool CanPlay() const;
    void PlayRandomClip();
    pb::Routine RandomMusicLoop();

    pb::RoutineHandle randomMusicRoutine_;
};
