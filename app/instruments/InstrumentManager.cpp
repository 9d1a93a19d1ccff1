/*
 * Switches between instruments and plays their notes. Initialize wires the selector buttons to
 * SelectInstrument, which hands the choice, directly or through the ad flow, to
 * ActivateInstrument; that moves the highlight and swaps the character. PlayKey then sounds a note
 * of the current instrument and starts a monitor routine that calms the character once the notes
 * stop. These steps share the current index, the character handles and the playing flag, and
 * selecting and playing are both refused until Initialize has run.
 */
#include "app/instruments/InstrumentManager.h"

#include "app/ads/InterstitialAdManager.h"
#include "app/haptics/HapticFeedbackService.h"
#include "app/instruments/CharacterController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

using namespace pb;

// A scene-level singleton: a destroyed manager reads absent, so the next scene's manager claims it.
InstrumentManager* InstrumentManager::Instance() {
    return SingletonSlot<InstrumentManager>::Instance();
}

CharacterController* InstrumentManager::currentCharacterController() const {
    return currentCharacterController_.Get();
}

void InstrumentManager::Awake() {
    if (!ClaimSingleton(SingletonSlot<InstrumentManager>::Get(), this, false)) return;
}

void InstrumentManager::OnDestroy() {
    haptics_.Release();
}

void InstrumentManager::Initialize(std::vector<Instrument> instrumentList,
                                   std::vector<Handle<Button>> selectorButtons,
                                   std::vector<Handle<Button>> keys, Handle<SceneNode> container) {
    instruments = std::move(instrumentList);
    instrumentButtons = std::move(selectorButtons);
    keyboardButtons = std::move(keys);
    characterContainer = container;

    // The listeners hold a handle instead of a raw pointer, so a press that comes after this
    // manager is gone does nothing. Clearing the old listeners first keeps a second Initialize
    // from making one press select twice.
    Handle<InstrumentManager> self(this);
    for (int i = 0; i < static_cast<int>(instrumentButtons.size()); ++i) {
        Button* button = instrumentButtons[i].Get();
        if (!button) continue;
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([self, i] {
            InstrumentManager* m = self.Get();
            if (!m) return;
            if (m->enableHaptics)
                HapticFeedbackService::Tick(m->haptics_, m->hapticDurationMs, m->hapticAmplitude,
                                            "Instrument button haptic feedback failed: ");
            m->SelectInstrument(i);
        });
    }
    // Must be set before the first selection, since SelectInstrument refuses every index until
    // then.
    isInitialized_ = true;
    SelectInstrument(0);
}

void InstrumentManager::SelectInstrument(int index) {
    if (index < 0 || index >= static_cast<int>(instruments.size()) || !isInitialized_) return;
    // The first valid selection skips the ad flow, so the scene opens with a character at once. An
    // index out of range has already returned above and does not use up this exemption.
    if (isFirstTime_) {
        isFirstTime_ = false;
        ActivateInstrument(index);
        return;
    }
    Handle<InstrumentManager> self(this);
    auto activate = [self, index] {
        if (InstrumentManager* m = self.Get()) m->ActivateInstrument(index);
    };
    if (InterstitialAdManager* pacing = InterstitialAdManager::Instance())
        pacing->ShowTemplateThenAd(activate, false, false);
    else
        activate();
}

// Fills the first tagged child of the current instrument's button and empties it on the others:
// with three buttons and index 1 the fills are 0, 1, 0. It reads currentInstrumentIndex_, so that
// has to be updated first.
void InstrumentManager::RefreshSelectorHighlights() {
    for (int i = 0; i < static_cast<int>(instrumentButtons.size()); ++i) {
        Button* button = instrumentButtons[i].Get();
        if (!button) continue;
        for (SceneNode* child : button->node()->children()) {
            if (!child->CompareTag("GameController")) continue;
            if (auto* img = child->GetComponent<Image>())
                img->fillAmount = i == currentInstrumentIndex_ ? 1.0f : 0.0f;
            break;
        }
    }
}

void InstrumentManager::ActivateInstrument(int index) {
    currentInstrumentIndex_ = index;
    RefreshSelectorHighlights();

    if (SceneNode* old = currentCharacter_.Get()) {
        // The monitor goes with the old character; left running, it would go on timing notes for
        // the new one.
        StopRoutine(playingStateRoutine_);
        playingStateRoutine_ = {};
        Destroy(old);
        currentCharacterController_ = nullptr;
    }
    currentCharacter_ = nullptr;

    SceneNode* templ = instruments[index].characterTemplate.Get();
    if (templ) {
        SceneNode* character = Instantiate(*templ, characterContainer.Get());
        currentCharacter_ = character;
        // Without a controller the character still stands on stage, but PlayKey returns early and
        // the keys stay silent.
        currentCharacterController_ = character->GetComponent<CharacterController>();
        if (!currentCharacterController_)
            Log::Error("Character template does not have CharacterController component!");
    } else {
        Log::Error("Character template does not have CharacterController component!");
    }
    isPlaying_ = false;
}

void InstrumentManager::PlayKey(int keyIndex) {
    if (keyIndex < 0 || keyIndex > 9 || !isInitialized_) return;
    if (currentInstrumentIndex_ < 0 || currentInstrumentIndex_ >= static_cast<int>(instruments.size()))
        return;
    CharacterController* character = currentCharacterController_.Get();
    if (!character) return;

    const auto& sounds = instruments[currentInstrumentIndex_].keyboardSounds;
    // A short list or a null clip only mutes this key; the character still reacts to it.
    if (keyIndex < static_cast<int>(sounds.size()) && sounds[keyIndex]) {
        Camera* cam = Camera::main();
        AudioSource::PlayClipAtPoint(sounds[keyIndex], cam ? cam->transform().position() : Vec3{}, 1.0f);
    }

    // Set before the monitor starts, because its check compares against this time and a stale
    // value could end it at once.
    lastPlayTime_ = Time::time();
    // Only the first note of a run starts the monitor; later notes just move lastPlayTime_ on.
    if (!isPlaying_) {
        isPlaying_ = true;
        StopRoutine(playingStateRoutine_);
        playingStateRoutine_ = StartRoutine(PlayingStateMonitor());
    }
    character->PlaySlightlyHappyAnimation();
}

// Polls instead of restarting a timer for each note. With the last note at 10.0 s, the character
// calms at the first check after 12.0 s, so at about 12.1 s at the latest.
Routine InstrumentManager::PlayingStateMonitor() {
    while (true) {
        if (Time::time() - lastPlayTime_ > PlayingTimeout) {
            isPlaying_ = false;
            if (CharacterController* c = currentCharacterController_.Get()) c->ReturnToIdle();
            playingStateRoutine_ = {};
            co_return;
        }
        co_await WaitForSeconds(0.1);
    }
}
