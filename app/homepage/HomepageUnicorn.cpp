/*
 * Drives the mascot with one routine at a time, kept in animationRoutine: Greeting hands over to
 * TalkLoop, and a tap swaps in React, which may start TalkLoop anew. These all play their steps
 * through PlayAnimation, which sets track 0, starts the clip and waits for both. The talk motion
 * on kTalkTrack is laid over that only while a voice outlasts its animation. Stopping a routine
 * midway skips its remaining lines, so whoever stops it has to tidy up the talk motion and
 * reacting_.
 */
#include "app/homepage/HomepageUnicorn.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneNode.h"

using namespace pb;

std::vector<std::string> HomepageUnicorn::DefaultTalks() {
    std::vector<std::string> talks;
    // The order matters, because randomTalksSounds is matched by index: index 12 is "Home 16", so
    // its voice is clip 12. Numbers 15, 17 and 18 are absent here and serve as greetings by
    // default.
    for (int n : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 16, 19, 20, 21, 22, 23, 25, 26, 27})
        talks.push_back("Home/En QN4 Home " + std::to_string(n));
    return talks;
}

std::vector<std::string> HomepageUnicorn::DefaultMoves() {
    return {"A_movements/jump",
            "A_movements/look_board_at_feet",
            "A_movements/playing_guitar",
            "A_movements/playing_tambourine",
            "A_movements/pointing",
            "A_movements/resting",
            "A_movements/spin"};
}

void HomepageUnicorn::Start() {
    if (!puppet) puppet = GetComponentInChildren<Puppet>(true);
    if (puppet) rigAnimationState = puppet->animationState();
    audioSource = GetComponent<AudioSource>();
    if (!audioSource) {
        auto* source = node()->AddComponent<AudioSource>();
        source->SetPlayOnAwake(false);
        audioSource = source;
    }
    if (!rigAnimationState) {
        Log::Warning("HomepageUnicorn: no puppet with a skeleton to animate");
        return;
    }
    Restart(Greeting());
}

void HomepageUnicorn::StopRandomAnimations() {
    playAnimationRandomly = false;
    // A React stopped midway never reaches its own reset, and with the flag left on every later
    // tap would be ignored.
    reacting_ = false;
    if (animationRoutine) StopRoutine(animationRoutine);
    animationRoutine = {};
    EndTalkMotion();
}

void HomepageUnicorn::OnTapped() {
    if (reacting_ || !rigAnimationState) return;
    // The greeting or the talk loop goes on after the giggle; a stopped mascot only giggles.
    const bool thenTalk = animationRoutine.running();
    // thenTalk is read before this call, because Restart stops the running routine and replaces
    // the handle.
    Restart(React(thenTalk));
}

void HomepageUnicorn::EndTalkMotion() {
    if (rigAnimationState && rigAnimationState->GetCurrent(kTalkTrack))
        rigAnimationState->SetEmptyAnimation(kTalkTrack, 0.15f);
}

Routine HomepageUnicorn::React(bool thenTalk) {
    reacting_ = true;
    // The interrupted step can no longer end its own talk motion.
    EndTalkMotion();
    // Without a giggle the line that was sounding stops with the step it belonged to.
    if (!tapSound && audioSource) audioSource->Stop();
    co_await PlayAnimation(tapAnimation, tapSound);
    reacting_ = false;
    // The next loop is started directly and not through Restart, which would stop the routine
    // stored in the handle: this one, still running.
    animationRoutine = {};
    if (thenTalk)
        animationRoutine =
            StartRoutine(TalkLoop(randomTalks, randomTalksSounds, betweenAnimation, kMovesPerCycle));
}

void HomepageUnicorn::Restart(Routine routine) {
    // Stopped before the new one starts, or two routines would set track 0 in turn.
    if (animationRoutine) StopRoutine(animationRoutine);
    animationRoutine = StartRoutine(std::move(routine));
}

std::shared_ptr<AudioClip> HomepageUnicorn::ClipAt(const Clips& clips, int index) {
    // A clip list shorter than the names is allowed: with two clips, index 2 gives null and the
    // line plays without a voice.
    return index >= 0 && index < int(clips.size()) ? clips[index] : nullptr;
}

Routine HomepageUnicorn::Greeting() {
    if (!greetings.empty()) {
        int g = Random::Range(0, int(greetings.size()));
        co_await PlayAnimation(greetings[g], ClipAt(greetingsSounds, g), true);
    }
    // The talk loop replaces this routine as the mascot's one driver.
    animationRoutine =
        StartRoutine(TalkLoop(randomTalks, randomTalksSounds, betweenAnimation, kMovesPerCycle));
}

// The lists are taken by value, so they live in the coroutine's frame across its waits. Changing
// randomTalks later has no effect until a new loop starts.
Routine HomepageUnicorn::TalkLoop(std::vector<std::string> lines, Clips clips, std::vector<std::string> moves,
                                  int movesPerCycle) {
    playAnimationRandomly = true;
    while (playAnimationRandomly) {
        // PlayAnimation returns without waiting when a name is unknown. If that happens to the
        // whole cycle the count stays the same, and the loop would never give up the frame.
        const int playedBefore = played_;
        if (!lines.empty()) {
            int t = Random::Range(0, int(lines.size()));
            co_await PlayAnimation(lines[t], ClipAt(clips, t), true);
        }
        for (int i = 0; i < movesPerCycle && !moves.empty(); ++i)
            co_await PlayAnimation(moves[Random::Range(0, int(moves.size()))], nullptr);
        // Nothing in this cycle could be played: wait a frame rather than spin.
        if (played_ == playedBefore) co_await NextFrame{};
    }
}

Routine HomepageUnicorn::PlayAnimation(std::string name, std::shared_ptr<AudioClip> clip, bool spoken) {
    AnimationState* state = rigAnimationState.Get();
    const Animation* animation = state ? state->data().FindAnimation(name) : nullptr;
    if (!animation) {
        Log::Warning("Animation not found: " + name);
        co_return;
    }
    AudioSource* source = audioSource.Get();
    if (clip && source) {
        source->SetClip(clip);
        source->Play();
    }
    state->SetAnimation(0, animation, false);
    ++played_;
    // With a 2 s animation and a 3.5 s clip, the talk motion loops from 2 s to 3.5 s and the step
    // ends at 3.7 s. With a 1.5 s clip it ends at 2.2 s.
    co_await WaitForSeconds(animation->duration);
    // The routine stops with this component, so the condition may read its fields.
    if (clip && audioSource && audioSource->isPlaying()) {
        if (spoken && rigAnimationState) rigAnimationState->SetAnimation(kTalkTrack, animation, true);
        // The handle is tested again on each check, since the audio source may be destroyed during
        // the wait.
        co_await WaitWhile([this] { return audioSource && audioSource->isPlaying(); });
        if (spoken) EndTalkMotion();
    }
    co_await WaitForSeconds(0.2);
}
