/*
 * Routes pointer events, digit keys and MIDI notes into PlayButton, which gives the feedback for a
 * key and asks the live InstrumentManager for its sound. Initialize attaches four pointer handlers
 * to each key through a relay; these share one pointer-down flag, one last position and one set of
 * touched keys to tell a glide from a repeat. Each press runs as its own routine per key, with the
 * running routines and the resting scales kept in maps by key index. Update ignores hardware input
 * until Initialize has run.
 */
#include "app/instruments/KeyboardController.h"

#include "app/haptics/HapticFeedbackService.h"
#include "app/instruments/InstrumentManager.h"
#include "app/shared/ScreenCenter.h"
#include "app/shared/TemplateSpawner.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/midi/MidiKeyboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerEventRelay.h"

using namespace pb;

namespace {

// Prefers the graphic the button itself names and falls back to an Image on the key's node; null
// when there is neither, so callers test the result.
Image* KeyImage(Button* key) {
    if (!key) return nullptr;
    if (Graphic* g = key->graphic())
        if (auto* img = dynamic_cast<Image*>(g)) return img;
    return key->GetComponent<Image>();
}

// Digit keys in key order: 1..9 play keys 0..8, 0 plays key 9.
constexpr KeyCode kDigitKeys[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3, KeyCode::Alpha4,
                                  KeyCode::Alpha5, KeyCode::Alpha6, KeyCode::Alpha7, KeyCode::Alpha8,
                                  KeyCode::Alpha9, KeyCode::Alpha0};
constexpr int kMiddleC = 60;

}  // namespace

void KeyboardController::Awake() {
    if (!templateSpawner) {
        templateSpawner = GetComponent<TemplateSpawner>();
        if (!templateSpawner) {
            templateSpawner = node()->AddComponent<TemplateSpawner>();
            Log::Info("Added TemplateSpawner component automatically");
        }
    }
    // Templates set here win over the spawner's own list; an empty list leaves the spawner as it
    // was configured.
    if (!keyPressTemplates.empty()) templateSpawner->templatesToSpawn = keyPressTemplates;
}

// Works before or after Awake: without a spawner the list is only stored, and Awake passes it on.
// An empty list does not clear what the spawner already has.
void KeyboardController::SetKeyPressTemplates(const std::vector<Handle<SceneNode>>& templates) {
    keyPressTemplates = templates;
    if (templateSpawner && !templates.empty()) templateSpawner->templatesToSpawn = templates;
}

void KeyboardController::Initialize(const std::vector<Handle<Button>>& keyboardButtons) {
    keyButtons = keyboardButtons;
    Handle<KeyboardController> self(this);
    for (int i = 0; i < static_cast<int>(keyButtons.size()); ++i) {
        Button* key = keyButtons[i].Get();
        if (!key) continue;
        if (Image* img = KeyImage(key)) img->color = normalColor;
        key->onClick.RemoveAllListeners();  // keys answer pointer events only
        auto* relay = key->GetComponent<PointerEventRelay>();
        if (!relay) relay = key->node()->AddComponent<PointerEventRelay>();
        // Drops handlers from an earlier Initialize, which would otherwise make one touch play the
        // key twice.
        relay->Clear();
        using Handler = void (KeyboardController::*)(int, PointerEventData&);
        const std::pair<PointerEventType, Handler> entries[] = {
            {PointerEventType::PointerDown, &KeyboardController::OnButtonPointerDown},
            {PointerEventType::PointerUp, &KeyboardController::OnButtonPointerUp},
            {PointerEventType::PointerEnter, &KeyboardController::OnButtonPointerEnter},
            {PointerEventType::PointerExit, &KeyboardController::OnButtonPointerExit},
        };
        for (auto [type, handler] : entries) {
            relay->Add(type).AddListener([self, i, handler](PointerEventData& e) {
                if (KeyboardController* k = self.Get()) (k->*handler)(i, e);
            });
        }
    }
    isInitialized_ = true;
}

void KeyboardController::OnButtonPointerDown(int index, PointerEventData& e) {
    isPointerDown_ = true;
    lastPointerPosition_ = e.position;
    // Each press begins a new glide, so keys played in the last one may sound again.
    touchedButtons_.clear();
    PlayButton(index, e.position);
}

void KeyboardController::OnButtonPointerUp(int, PointerEventData&) {
    isPointerDown_ = false;
    touchedButtons_.clear();
}

// Measures from the last press or enter, not from the start of the glide. After a press at (100,
// 50), entering the next key at (160, 50) covers 60 pixels and plays it. An enter at the very spot
// of the press covers 0, below the threshold of 1, and stays silent.
void KeyboardController::OnButtonPointerEnter(int index, PointerEventData& e) {
    if (!isPointerDown_) return;
    float distance = (e.position - lastPointerPosition_).Magnitude();
    lastPointerPosition_ = e.position;
    if (distance >= swipeThreshold && !touchedButtons_.count(index)) PlayButton(index, e.position);
}

void KeyboardController::OnButtonPointerExit(int index, PointerEventData&) {
    // Forgetting the key on the way out lets the finger glide back and play it again.
    if (isPointerDown_) touchedButtons_.erase(index);
}

void KeyboardController::PlayButton(int index, Vec2 position) {
    touchedButtons_.insert(index);
    if (enableHaptics)
        HapticFeedbackService::Tick(haptics_, hapticDurationMs, hapticAmplitude,
                                    "Keyboard haptic feedback failed: ");
    AnimatePress(index);
    if (templateSpawner) templateSpawner->SpawnTemplateAtPosition(position);
    if (InstrumentManager* manager = InstrumentManager::Instance()) manager->PlayKey(index);
}

void KeyboardController::AnimatePress(int index) {
    if (index < 0 || index >= static_cast<int>(keyButtons.size()) || !keyButtons[index]) return;
    auto running = buttonAnimations_.find(index);
    // The stopped routine never reaches its own restore step; the new one takes over putting the
    // key's colour and size back.
    if (running != buttonAnimations_.end()) StopRoutine(running->second);
    buttonAnimations_[index] = StartRoutine(PressAnimation(index));
}

Routine KeyboardController::PressAnimation(int index) {
    // AnimatePress has checked the index and the handle just before starting this routine, so the
    // key is used directly here.
    Button* key = keyButtons[index].Get();
    Transform& t = key->transform();
    // The resting scale is taken once, before the first press, so a press that cuts another
    // short never leaves the key shrunk.
    auto rest = restingScales_.try_emplace(index, t.localScale()).first->second;
    if (Image* img = KeyImage(key)) img->color = pressedColor;
    // Scaling from the stored size keeps quick presses at 0.95 of it. Taking the current size
    // instead would give 0.95, then 0.9025, and so on.
    t.SetLocalScale(rest * 0.95f);

    co_await WaitForSeconds(animationDuration);

    // The key is looked up again because it may have been destroyed during the wait.
    if (Button* k = keyButtons[index].Get()) {
        if (Image* img = KeyImage(k)) img->color = normalColor;
        k->transform().SetLocalScale(rest);
    }
    buttonAnimations_.erase(index);
}

void KeyboardController::Update() {
    if (!isInitialized_) return;
    const int keys = static_cast<int>(keyButtons.size());
    // Stops at the shorter of the ten digits and the keys present. A key press has no pointer
    // position, so the decoration appears at the key's centre.
    for (int i = 0; i < 10 && i < keys; ++i) {
        if (!Input::GetKeyDown(kDigitKeys[i]) || !keyButtons[i]) continue;
        PlayButton(i, ScreenCenter(*keyButtons[i]->node()));
    }
    // A MIDI keyboard's white keys from middle C play keys 0-9.
    for (int note : MidiKeyboard::Get().notesDown()) {
        const int i = MidiKeyboard::WhiteKeyFrom(note, kMiddleC);
        // Notes that give an index outside the key list are skipped. Beyond index 9 a key would
        // still animate, but PlayKey ignores it.
        if (i >= 0 && i < keys && keyButtons[i]) PlayButton(i, ScreenCenter(*keyButtons[i]->node()));
    }
}

void KeyboardController::OnDestroy() {
    haptics_.Release();
}
