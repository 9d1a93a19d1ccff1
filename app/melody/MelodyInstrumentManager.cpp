/*
 * Runs the melody stage's playback: SelectCharacter puts a figure and its clip in place, and
 * PlayOrExtend starts them or prolongs them. StartMelody launches the Countdown routine, which
 * ends in StopMelody when the time runs out or the clip reaches its end. Sound and figure start
 * and stop together in these two methods. The songEnded_ flag carries over from one stop to the
 * next start and decides between resuming and rewinding.
 */
#include "app/melody/MelodyInstrumentManager.h"

#include "app/melody/IMelodyAnimationController.h"
#include "app/melody/MelodyAdvancedCharacterController.h"
#include "app/melody/MelodyCharacterController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"

using namespace pb;

namespace {
// The figure's controller: an advanced one first, then a simple one, then any implementation.
Component* FindController(SceneNode* figure) {
    if (auto* c = figure->GetComponentInChildren<MelodyAdvancedCharacterController>(true)) return c;
    if (auto* c = figure->GetComponentInChildren<MelodyCharacterController>(true)) return c;
    for (Component* c : figure->GetComponentsInChildren<Component>(true))
        if (dynamic_cast<IMelodyAnimationController*>(c)) return c;
    return nullptr;
}
}  // namespace

// A scene-level singleton: a destroyed manager reads absent, so the next scene's manager claims it.
MelodyInstrumentManager* MelodyInstrumentManager::Instance() {
    return SingletonSlot<MelodyInstrumentManager>::Instance();
}

void MelodyInstrumentManager::Awake() {
    // A manager that fails the claim leaves here, before it adds an AudioSource.
    if (!ClaimSingleton(SingletonSlot<MelodyInstrumentManager>::Get(), this, false)) return;
    if (!audioSource) {
        auto* source = node()->AddComponent<AudioSource>();
        source->SetPlayOnAwake(false);
        source->SetLoop(false);
        audioSource = source;
    }
}

IMelodyAnimationController* MelodyInstrumentManager::characterController() const {
    // The handle stores a Component, so the interface is reached by a cast; an empty handle gives
    // null, which callers must check.
    return dynamic_cast<IMelodyAnimationController*>(characterController_.Get());
}

void MelodyInstrumentManager::Initialize(std::vector<CharacterData> data, Handle<SceneNode> container) {
    charactersData = std::move(data);
    characterContainer = container;
}

void MelodyInstrumentManager::SelectCharacter(int index) {
    if (index < 0 || index >= static_cast<int>(charactersData.size())) return;
    currentCharacterIndex_ = index;
    // Stops while the old figure and clip are still in place, because StopMelody pauses that
    // controller and measures the end against that clip.
    StopMelody();
    if (SceneNode* old = currentCharacter_.Get()) Destroy(old);
    currentCharacter_ = nullptr;
    characterController_ = nullptr;

    if (SceneNode* templ = charactersData[index].characterTemplate.Get()) {
        SceneNode* figure = Instantiate(*templ, characterContainer.Get());
        currentCharacter_ = figure;
        characterController_ = FindController(figure);
    }
    if (!characterController_)
        Log::Error("Character template does not have a melody animation controller component!");

    if (AudioSource* source = audioSource.Get()) source->SetClip(charactersData[index].melodySound);
    // Cleared last, since the StopMelody above may have set it for the previous clip.
    songEnded_ = false;
}

void MelodyInstrumentManager::PlayOrExtend() {
    AudioSource* source = audioSource.Get();
    if (!source || !source->clip() || !characterController()) return;
    // Set before StartMelody, because Countdown runs only while this is above zero. It replaces
    // the remaining time and does not add to it: with 3 seconds, a touch 2 seconds in moves the
    // stop to 5 seconds after the first touch.
    timeUntilStop_ = extendDuration;
    if (!isPlaying_) StartMelody();
}

void MelodyInstrumentManager::StartMelody() {
    isPlaying_ = true;
    if (AudioSource* source = audioSource.Get()) {
        if (!source->isPlaying() && !songEnded_) {
            source->Play();  // a paused clip resumes where it was
        } else if (songEnded_) {
            source->SetTime(0);
            songEnded_ = false;
            source->Play();
        }
    }
    if (IMelodyAnimationController* c = characterController()) c->StartMelodyAnimation();
    // Ends any earlier countdown, so that two routines never subtract from the same timer.
    StopRoutine(timerRoutine_);
    timerRoutine_ = StartRoutine(Countdown());
}

bool MelodyInstrumentManager::AtClipEnd() const {
    AudioSource* source = audioSource.Get();
    // A tune still being made has not begun, let alone ended.
    return source && source->clip() && !source->clip()->pending() &&
           source->time() >= source->clip()->length() - EndMargin;
}

Routine MelodyInstrumentManager::Countdown() {
    while (timeUntilStop_ > 0) {
        timeUntilStop_ -= Time::deltaTime();
        AudioSource* source = audioSource.Get();
        if (source && source->isPlaying() && AtClipEnd()) {
            songEnded_ = true;
            timerRoutine_ = {};  // this routine ends here; StopMelody must not stop it under itself
            StopMelody();
            co_return;
        }
        co_await NextFrame();
    }
    timerRoutine_ = {};
    if (isPlaying_) StopMelody();
}

void MelodyInstrumentManager::StopMelody() {
    isPlaying_ = false;
    timeUntilStop_ = 0;
    StopRoutine(timerRoutine_);
    timerRoutine_ = {};
    if (AudioSource* source = audioSource.Get(); source && source->isPlaying()) {
        // Tested before the source is stopped, while its time still shows how far the clip got.
        // Pausing keeps that position for the next start; stopping goes with songEnded_, which
        // makes StartMelody rewind.
        if (AtClipEnd()) {
            songEnded_ = true;
            source->Stop();
        } else {
            source->Pause();
        }
    }
    if (IMelodyAnimationController* c = characterController()) c->PauseMelodyAnimation();
}
