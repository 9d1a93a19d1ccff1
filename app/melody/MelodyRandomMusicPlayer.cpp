/*
 * One routine alternates between playing a clip and pausing, and CanPlay gates both. LateUpdate
 * watches the same audio source and cuts the clip when the melody has ended. The routine lives
 * from OnEnable to OnDisable, and its handle makes sure a new start replaces the old loop.
 */
#include "app/melody/MelodyRandomMusicPlayer.h"

#include <algorithm>

#include "app/melody/MelodyPlayerController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Time.h"

using namespace pb;

void MelodyRandomMusicPlayer::Awake() {
    if (!audioSource) audioSource = GetComponent<AudioSource>();
    if (!melodyPlayerController)
        melodyPlayerController = SceneNode::FindObjectOfType<MelodyPlayerController>();
}

void MelodyRandomMusicPlayer::OnValidate() {
    // The minimum is settled first because the maximum is raised to it: -1 and -3 become 0 and 0.
    minIntervalSeconds = std::max(0.0f, minIntervalSeconds);
    maxIntervalSeconds = std::max(maxIntervalSeconds, minIntervalSeconds);
}

void MelodyRandomMusicPlayer::OnEnable() {
    // Stopping the earlier routine first keeps two loops from playing over each other on one
    // source.
    StopRoutine(randomMusicRoutine_);
    randomMusicRoutine_ = StartRoutine(RandomMusicLoop());
}

void MelodyRandomMusicPlayer::OnDisable() {
    StopRoutine(randomMusicRoutine_);
    randomMusicRoutine_ = {};
    // With the loop stopped, nothing in it would end a clip that is still sounding.
    if (AudioSource* source = audioSource.Get(); source && source->isPlaying()) source->Stop();
}

// Routines run in an order of their own; checking once more after them stops the extra clip in
// the very frame the melody stopped, whichever routine stopped it.
void MelodyRandomMusicPlayer::LateUpdate() {
    MelodyPlayerController* melody = melodyPlayerController.Get();
    AudioSource* source = audioSource.Get();
    if (source && source->isPlaying() && (!melody || !melody->IsPlaying())) source->Stop();
}

bool MelodyRandomMusicPlayer::CanPlay() const {
    MelodyPlayerController* melody = melodyPlayerController.Get();
    return audioSource && !audioClips.empty() && melody && melody->IsPlaying();
}

// Call only after CanPlay returned true: it guarantees a source and at least one entry, and
// neither is checked here.
void MelodyRandomMusicPlayer::PlayRandomClip() {
    const int index = Random::Range(0, static_cast<int>(audioClips.size()));
    if (!audioClips[index]) return;  // an empty entry plays nothing
    AudioSource* source = audioSource.Get();
    source->SetClip(audioClips[index]);
    source->Play();
}

// If the melody stops during a clip, the next clip waits for the melody to return and then for a
// full pause. If it stops during the pause, the rest of the pause is dropped and a clip starts as
// soon as the melody is back.
Routine MelodyRandomMusicPlayer::RandomMusicLoop() {
    while (true) {
        while (!CanPlay()) co_await NextFrame();
        PlayRandomClip();
        // The extra clip lasts no longer than the melody.
        while (audioSource && audioSource->isPlaying()) {
            MelodyPlayerController* melody = melodyPlayerController.Get();
            if (!melody || !melody->IsPlaying()) {
                audioSource->Stop();
                break;
            }
            co_await NextFrame();
        }
        while (!CanPlay()) co_await NextFrame();
        const float pause = Random::Range(minIntervalSeconds, maxIntervalSeconds);
        float waited = 0;
        while (waited < pause && CanPlay()) {
            co_await NextFrame();
            // Frame times are summed, so the pause ends on the first frame at or past its length.
            waited += Time::deltaTime();
        }
    }
}
