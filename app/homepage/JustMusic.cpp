/*
 * Runs playback as routines steered by two flags, isPlaying and isPaused. Play sets the flags,
 * then starts PlayRandomClips and, for a timed option, Countdown; both loops watch the flags and
 * stop moving on when these change. Stop, pressed by the user or reached through Countdown, ends
 * both routines and hands a sounding source to a separate FadeOut. The three routine handles are
 * reset whenever a routine ends or is stopped, so a set handle stands for work still going on.
 * Button visibility is recomputed after each change of the flags.
 */
#include "app/homepage/JustMusic.h"

#include <algorithm>

#include "app/ads/AdManager.h"
#include "app/grownups/GrownUpSettings.h"
#include "app/homepage/HomepageManager.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Time.h"

using namespace pb;

namespace {

// A null parent or a missing name gives null, so an unassigned selection leaves its mark's handle
// empty, which Show then ignores.
SceneNode* DirectChild(SceneNode* parent, const std::string& name) {
    if (!parent) return nullptr;
    for (SceneNode* child : parent->children())
        if (child->name() == name) return child;
    return nullptr;
}

void Show(const Handle<SceneNode>& node, bool on) {
    if (node) node->SetActive(on);
}

}  // namespace

// The 0 for UntilStopped is no length to count down: StartTimer leaves before asking for it, since
// a countdown from 0 would end playback at once.
float JustMusic::SecondsFor(DurationOption option) {
    switch (option) {
        case DurationOption::FiveMinutes:
            return 300;
        case DurationOption::FifteenMinutes:
            return 900;
        case DurationOption::UntilStopped:
            break;
    }
    return 0;
}

void JustMusic::Awake() {
    if (!audioSource) {
        Log::Info("Creating AudioSource component");
        auto* source = node()->AddComponent<AudioSource>();
        // Looping must stay off: PlayRandomClips moves to the next song only when the source falls
        // silent.
        source->SetLoop(false);
        source->SetPlayOnAwake(false);
        audioSource = source;
    }
    audioSource->SetGroup(AudioGroup::Music);  // follows the grown-ups' music volume
    // The duration a grown-up chose to start with.
    currentDuration = static_cast<DurationOption>(GrownUpSettings::MusicTimeDefault());
    // Buttons may outlive the player (when placed outside its node): they call it while it lives.
    pb::Handle<JustMusic> self(this);
    auto bind = [&](const Handle<Button>& b, void (JustMusic::*fn)()) {
        if (b)
            b->onClick.AddListener([self, fn] {
                if (self) (self.Get()->*fn)();
            });
    };
    bind(playButton, &JustMusic::Play);
    bind(pauseButton, &JustMusic::Pause);
    bind(stopButton, &JustMusic::Stop);
    const std::pair<Handle<SceneNode>*, DurationOption> options[] = {
        {&selectionOne, DurationOption::UntilStopped},
        {&selectionTwo, DurationOption::FiveMinutes},
        {&selectionThree, DurationOption::FifteenMinutes},
    };
    // Selections that are unset or carry no Button are skipped. The listener needs "option =
    // option" because C++17 does not let a lambda capture a structured binding by its plain name.
    for (auto [selection, option] : options)
        if (Button* b = *selection ? (*selection)->GetComponent<Button>() : nullptr)
            b->onClick.AddListener([self, option = option] {
                if (self) self->SetDurationOption(option);
            });
    _selectionOneNoSelection = DirectChild(selectionOne.Get(), NoSelectedName);
    _selectionTwoNoSelection = DirectChild(selectionTwo.Get(), NoSelectedName);
    _selectionThreeNoSelection = DirectChild(selectionThree.Get(), NoSelectedName);
    UpdateSelectionMarks();
    UpdateButtonVisibility();
}

void JustMusic::Start() {
    if (AdManager* ads = AdManager::Instance()) ads->ShowBannerAd();
    UpdateButtonVisibility();
}

void JustMusic::OnDestroy() {
    StopAllRoutines();
    if (AdManager* ads = AdManager::Instance()) ads->HideBannerAd();
}

// Play and Pause are never shown together: stopped shows Play, playing shows Pause, and paused,
// where both flags are true, shows Play again. If either button is missing nothing changes, the
// stop button included.
void JustMusic::UpdateButtonVisibility() {
    if (!playButton || !pauseButton) return;
    playButton->node()->SetActive(!isPlaying || isPaused);
    pauseButton->node()->SetActive(isPlaying && !isPaused);
    if (stopButton) stopButton->node()->SetActive(true);
}

// All three marks go off first, so only the one matching currentDuration can be left on.
void JustMusic::UpdateSelectionMarks() {
    Show(_selectionOneNoSelection, false);
    Show(_selectionTwoNoSelection, false);
    Show(_selectionThreeNoSelection, false);
    switch (currentDuration) {
        case DurationOption::UntilStopped:
            Show(_selectionOneNoSelection, true);
            break;
        case DurationOption::FiveMinutes:
            Show(_selectionTwoNoSelection, true);
            break;
        case DurationOption::FifteenMinutes:
            Show(_selectionThreeNoSelection, true);
            break;
    }
}

void JustMusic::SetDurationOption(DurationOption option) {
    currentDuration = option;
    UpdateSelectionMarks();
    if (isPlaying) {
        // The song that was sounding fades out under the fresh shuffle instead of being cut.
        if (audioSource && audioSource->isPlaying()) audioSource->StopWithFade(fadeTime);
        // Stop has to come first, as it clears both flags. Without it Play would either resume the
        // paused clip or return early, and neither path starts a countdown with the new length.
        Stop();
        Play();
    }
}

void JustMusic::SetDurationOption(int option) {
    // The bounds mirror the values of DurationOption, so a new option must widen them too.
    if (option < 0 || option > 2) {
        Log::Warning("JustMusic: no duration option " + std::to_string(option));
        return;
    }
    SetDurationOption(static_cast<DurationOption>(option));
}

void JustMusic::StopRoutineIn(RoutineHandle& handle) {
    if (handle) StopRoutine(handle);
    handle = {};
}

void JustMusic::Play() {
    Log::Info("Play button pressed. isPaused: " + FormatBool(isPaused) +
              ", isPlaying: " + FormatBool(isPlaying));
    // Checked before isPlaying, which is also true while paused: in the other order a paused
    // player could never resume.
    if (isPaused) {
        if (audioSource) audioSource->UnPause();
        // Cleared before ResumeTimer because Countdown counts only while isPaused is false.
        isPaused = false;
        ResumeTimer();
        UpdateButtonVisibility();
        return;
    }
    if (isPlaying) return;
    isPlaying = true;
    isPaused = false;
    playedClipIndices.clear();
    // A fade cut short never reaches the volume reset at its end, so the volume is raised here or
    // the new songs would play at the half-faded level.
    if (fadeRoutine.running()) {
        StopRoutineIn(fadeRoutine);
        if (audioSource) audioSource->SetVolume(1);
    }
    StopRoutineIn(playbackRoutine);
    playbackRoutine = StartRoutine(PlayRandomClips());
    StartTimer();
    UpdateButtonVisibility();
}

void JustMusic::Pause() {
    Log::Info("Pause button pressed. isPlaying: " + FormatBool(isPlaying) +
              ", isPaused: " + FormatBool(isPaused));
    if (!isPlaying || isPaused) return;
    if (audioSource) audioSource->Pause();
    isPaused = true;
    // remainingTime is kept for ResumeTimer. Countdown subtracts only whole seconds, so a pause
    // 10.4 seconds into 300 leaves 290.
    StopRoutineIn(timerRoutine);
    UpdateButtonVisibility();
}

void JustMusic::Stop() {
    Log::Info("Stop button pressed. isPlaying: " + FormatBool(isPlaying));
    // A second press during the fade-out ends here, since the flags are already clear, and the
    // fade runs on undisturbed.
    if (!isPlaying && !isPaused) return;
    StopRoutineIn(playbackRoutine);
    StopRoutineIn(timerRoutine);
    if (audioSource) {
        // A paused source is not sounding: it stops at once, without a fade.
        if (audioSource->isPlaying()) {
            StopRoutineIn(fadeRoutine);
            fadeRoutine = StartRoutine(FadeOut());
        } else {
            audioSource->Stop();
        }
    }
    // Cleared while FadeOut may still be lowering the volume: Play is allowed again at once and
    // cuts the fade off itself.
    isPlaying = false;
    isPaused = false;
    remainingTime = 0;
    playedClipIndices.clear();
    UpdateButtonVisibility();
}

void JustMusic::OnCloseModal() {
    if (auto* home = SceneNode::FindObjectOfType<HomepageManager>()) home->CloseBabyMusicModal();
}

// Redraws until it hits an index not yet in playedClipIndices. With 3 clips and {2, 0} played,
// only 1 is accepted; the next call finds 3 entries and clears the list, so the last song of one
// cycle may also open the next. There must be at least one clip, which PlayRandomClips checks
// before calling.
int JustMusic::DrawUnplayedIndex() {
    const int count = int(audioClips.size());
    if (int(playedClipIndices.size()) >= count) playedClipIndices.clear();
    auto played = [this](int i) {
        return std::find(playedClipIndices.begin(), playedClipIndices.end(), i) != playedClipIndices.end();
    };
    int index = Random::Range(0, count);
    while (played(index)) index = Random::Range(0, count);
    playedClipIndices.push_back(index);
    return index;
}

Routine JustMusic::PlayRandomClips() {
    static constexpr const char* kEnded = "Clip sequence ended: playback is off";
    if (audioClips.empty()) {
        Log::Warning("No audio clips assigned to JustMusic");
        isPlaying = false;
        UpdateButtonVisibility();
        // A routine that ends by itself drops its own handle, so that later calls do not try to
        // stop a finished routine.
        playbackRoutine = {};
        co_return;
    }
    while (true) {
        if (!isPlaying) {
            Log::Info(kEnded);
            playbackRoutine = {};
            co_return;
        }
        const int index = DrawUnplayedIndex();
        const auto& clip = audioClips[index];
        if (audioSource) {
            audioSource->SetClip(clip);
            audioSource->Play();
        }
        Log::Info("Playing clip: " + (clip ? clip->name() : std::string("(none)")));
        // A paused source is not sounding, so without the isPaused test a pause would look like
        // the end of the song and start the next one.
        while ((audioSource && audioSource->isPlaying()) || isPaused) {
            if (!isPlaying) {
                Log::Info(kEnded);
                playbackRoutine = {};
                co_return;
            }
            co_await NextFrame{};
        }
        if (!isPlaying) {
            Log::Info(kEnded);
            playbackRoutine = {};
            co_return;
        }
        // This wait also keeps the outer loop yielding when there is no source and the loop above
        // ends at once.
        co_await WaitForSeconds(0.5);
        // Paused in the gap: the next song waits for Play.
        while (isPaused && isPlaying) co_await NextFrame{};
    }
}

void JustMusic::StartTimer() {
    StopRoutineIn(timerRoutine);
    if (currentDuration == DurationOption::UntilStopped) return;
    remainingTime = SecondsFor(currentDuration);
    timerRoutine = StartRoutine(Countdown());
}

void JustMusic::ResumeTimer() {
    // For an endless session there is nothing to resume; Stop has also zeroed remainingTime for a
    // finished one.
    if (remainingTime > 0 && currentDuration != DurationOption::UntilStopped) {
        StopRoutineIn(timerRoutine);
        timerRoutine = StartRoutine(Countdown());
    }
}

Routine JustMusic::Countdown() {
    Log::Info(Format("Timer started with {0} seconds remaining", remainingTime));
    while (remainingTime > 0 && isPlaying && !isPaused) {
        co_await WaitForSeconds(1);
        remainingTime -= 1;
    }
    // Forgotten before Stop(), which would otherwise stop this very routine.
    timerRoutine = {};
    // Running out of time does not wait for the song to end: Stop fades it out midway. A loop left
    // because of a pause or a stop skips this.
    if (remainingTime <= 0 && isPlaying) {
        Log::Info("Timer completed, stopping playback");
        Stop();
    }
}

// Lowers the volume in a straight line over fadeTime: from volume 1 with fadeTime 0.5, it is at
// 0.5 after 0.25 seconds. A fadeTime of 0 skips the loop, and with it the division, and stops at
// once. The handle is tested again after each frame because the source may be destroyed during the
// wait.
Routine JustMusic::FadeOut() {
    AudioSource* source = audioSource.Get();
    if (!source) co_return;
    const float start = source->volume();
    Handle<AudioSource> handle(source);
    float elapsed = 0;
    while (elapsed < fadeTime && handle) {
        handle->SetVolume(std::clamp(start * (1 - elapsed / fadeTime), 0.0f, start));
        elapsed += Time::deltaTime();
        co_await NextFrame{};
    }
    if (handle) {
        handle->Stop();
        // Restored only after the source has stopped, so the old level is not heard again but the
        // next song starts with it.
        handle->SetVolume(start);
    }
    fadeRoutine = {};
}
