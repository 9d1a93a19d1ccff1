// The music modal's player: plays the clips in a shuffle without repeats (every clip once per
// cycle), until stopped or for 5 or 15 minutes of playing time, with a short fade-out when it
// stops while sounding. Paused time does not count.
//
//   Stopped --Play--> Playing --Pause--> Paused --Play--> Playing (same clip, countdown resumes)
//   Playing --Stop or countdown end--> Stopped (fade-out);  Paused --Stop--> Stopped (at once)
// Choosing a duration while playing or paused starts playback afresh with the new duration; a
// song that was sounding fades out under the new shuffle. A pause in the half-second gap between
// two songs holds the next one until Play.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

namespace pb {
class SceneNode;
}

class JustMusic : public pb::Component {
    PB_COMPONENT(JustMusic)
  public:
    enum class DurationOption { UntilStopped = 0, FiveMinutes = 1, FifteenMinutes = 2 };
    static constexpr const char* NoSelectedName = "NoSelected";

    std::vector<std::shared_ptr<pb::AudioClip>> audioClips;
    pb::Handle<pb::AudioSource> audioSource;  // made at creation when unset
    float fadeTime = 0.5f;

    pb::Handle<pb::Button> playButton, pauseButton, stopButton;
    // The duration options (until stopped, 5 minutes, 15 minutes): objects with a button and a
    // direct child "NoSelected", the mark shown on the chosen one.
    pb::Handle<pb::SceneNode> selectionOne, selectionTwo, selectionThree;
    pb::Handle<pb::SceneNode> _selectionOneNoSelection, _selectionTwoNoSelection, _selectionThreeNoSelection;

    DurationOption currentDuration = DurationOption::UntilStopped;
    bool isPlaying = false;  // also while paused
    bool isPaused = false;
    std::vector<int> playedClipIndices;  // clips heard in the current shuffle cycle
    pb::RoutineHandle playbackRoutine, timerRoutine, fadeRoutine;
    float remainingTime = 0;  // seconds of the countdown

    void Play();
    void Pause();
    void Stop();
    void SetDurationOption(DurationOption option);
    void SetDurationOption(int option);  // 0, 1 or 2; anything else is refused with a warning
    void OnCloseModal();

    static float SecondsFor(DurationOption option);  // 300, 900; 0 for UntilStopped

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    pb::Routine PlayRandomClips();
    pb::Routine Countdown();
    pb::Routine FadeOut();
    void StartTimer();
    void ResumeTimer();
    void StopRoutineIn(pb::RoutineHandle& handle);
    void UpdateButtonVisibility();
    void UpdateSelectionMarks();
    int DrawUnplayedIndex();
};
