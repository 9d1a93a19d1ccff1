/*
 * Pointer events, digit keys and PlayMelody all end in PlayMelodyWithPosition, which gives the
 * haptic tick, spawns the star burst and asks the melody manager to play or extend. Awake resolves
 * the references that Start relies on; Start then wires the buttons before it hands over the
 * character list and makes the first selection. The pointer handlers share the pressed flag, the
 * last position and the set of touched buttons to tell a swipe from small movements. Character
 * changes and the way home go through ThenAd, so their callbacks may run later and look the
 * manager up again through a handle.
 */
#include "app/melody/MelodyPlayerController.h"

#include <algorithm>

#include "app/ads/AdManager.h"
#include "app/ads/InterstitialAdManager.h"
#include "app/haptics/HapticFeedbackService.h"
#include "app/shared/ScreenCenter.h"
#include "app/shared/TemplateSpawner.h"
#include "app/shell/SceneNavigator.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerEventRelay.h"

using namespace pb;

namespace {

// Digit keys in button order: 1..9 play buttons 0..8, 0 plays button 9.
constexpr KeyCode kDigitKeys[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3, KeyCode::Alpha4,
                                  KeyCode::Alpha5, KeyCode::Alpha6, KeyCode::Alpha7, KeyCode::Alpha8,
                                  KeyCode::Alpha9, KeyCode::Alpha0};

// After a due interstitial has closed, or at once when none is due.
void ThenAd(std::function<void()> next) {
    // Without an ad manager the action runs directly, so a scene opened without ads still changes
    // characters and leads home.
    if (InterstitialAdManager* pacing = InterstitialAdManager::Instance())
        pacing->ShowTemplateThenAd(std::move(next), false, false);
    else
        next();
}

}  // namespace

// False also when no manager was found, so callers need no null check of their own.
bool MelodyPlayerController::IsPlaying() const {
    MelodyInstrumentManager* manager = melodyManager.Get();
    return manager && manager->IsPlaying();
}

void MelodyPlayerController::Awake() {
    if (!melodyManager) melodyManager = SceneNode::FindObjectOfType<MelodyInstrumentManager>();
    if (!templateSpawner) {
        templateSpawner = GetComponent<TemplateSpawner>();
        // A spawner is added when the node has none, which is why the next use can dereference the
        // handle without a test.
        if (!templateSpawner) {
            templateSpawner = node()->AddComponent<TemplateSpawner>();
            Log::Info("Added TemplateSpawner component automatically");
        }
    }
    // An empty list here leaves the spawner's own templates in place; a filled one replaces them.
    if (!starTemplates.empty()) templateSpawner->templatesToSpawn = starTemplates;
}

void MelodyPlayerController::Start() {
    if (AdManager* ads = AdManager::Instance()) {
        ads->currentScene = SectionName;
        ads->ShowBannerAd();
    }
    SceneNavigator::ClearNavigationHistory();
    WireTouchButtons();
    WireCharacterButtons();
    // Comes last because it selects a character, which moves the highlight on the character
    // buttons and may bring up an ad.
    SetupMelodyManager();
}

// Gives each existing touch button four pointer listeners that carry its index. Empty slots are
// skipped but keep their number, so with slot 1 empty the third button still reports index 2.
void MelodyPlayerController::WireTouchButtons() {
    Handle<MelodyPlayerController> self(this);
    using Handler = void (MelodyPlayerController::*)(int, PointerEventData&);
    const std::pair<PointerEventType, Handler> entries[] = {
        {PointerEventType::PointerDown, &MelodyPlayerController::OnButtonPointerDown},
        {PointerEventType::PointerUp, &MelodyPlayerController::OnButtonPointerUp},
        {PointerEventType::PointerEnter, &MelodyPlayerController::OnButtonPointerEnter},
        {PointerEventType::PointerExit, &MelodyPlayerController::OnButtonPointerExit},
    };
    for (int i = 0; i < static_cast<int>(keyboardButtons.size()); ++i) {
        Button* button = keyboardButtons[i].Get();
        if (!button) continue;
        // The melody starts on pointer down; a click listener left in place would act a second
        // time on release.
        button->onClick.RemoveAllListeners();
        auto* relay = button->GetComponent<PointerEventRelay>();
        if (!relay) relay = button->node()->AddComponent<PointerEventRelay>();
        // Clearing a relay that was already there keeps one press from reaching several listeners.
        relay->Clear();
        for (auto [type, handler] : entries) {
            relay->Add(type).AddListener([self, i, handler](PointerEventData& e) {
                // The handle turns the listener into a no-op once the controller is gone, even if
                // the button outlives it.
                if (MelodyPlayerController* c = self.Get()) (c->*handler)(i, e);
            });
        }
    }
}

void MelodyPlayerController::WireCharacterButtons() {
    // With 5 buttons and 3 characters, the last two buttons get no listener, so no button can ask
    // for a character that is missing from the list.
    const size_t count = std::min(characterButtons.size(), charactersData.size());
    Handle<MelodyPlayerController> self(this);
    for (size_t i = 0; i < count; ++i) {
        Button* button = characterButtons[i].Get();
        if (!button) continue;
        if (auto* image = button->GetComponent<Image>(); image && charactersData[i].icon)
            image->sprite = charactersData[i].icon;
        const int index = static_cast<int>(i);
        button->onClick.AddListener([self, index] {
            if (MelodyPlayerController* c = self.Get()) {
                c->HapticTick();
                c->SelectCharacter(index);
            }
        });
    }
}

void MelodyPlayerController::SetupMelodyManager() {
    MelodyInstrumentManager* manager = melodyManager.Get();
    if (!manager || charactersData.empty()) {
        Log::Error("Cannot setup melody manager: missing references");
        return;
    }
    // The manager needs the list before the selection below, because it receives just an index
    // into it.
    manager->charactersData = charactersData;
    manager->characterContainer = characterContainer;
    auto firstFree =
        std::find_if(charactersData.begin(), charactersData.end(), [](auto& c) { return c.isFree; });
    // With isFree reading false, true, true the selection is index 1; when no character is free it
    // falls back to index 0.
    SelectCharacter(firstFree == charactersData.end() ? 0
                                                      : static_cast<int>(firstFree - charactersData.begin()));
}

void MelodyPlayerController::SelectCharacter(int index) {
    if (!melodyManager || index < 0 || index >= static_cast<int>(charactersData.size())) return;
    // The highlight moves at once; the figure and its melody change after a due ad.
    for (int i = 0; i < static_cast<int>(characterButtons.size()); ++i) {
        Button* button = characterButtons[i].Get();
        if (!button) continue;
        for (SceneNode* child : button->node()->children()) {
            // The highlight is the first child with this tag; the image is filled for the chosen
            // index and emptied for the others. Children before it, such as a label, are left
            // alone.
            if (!child->CompareTag("GameController")) continue;
            if (auto* image = child->GetComponent<Image>()) image->fillAmount = i == index ? 1.0f : 0.0f;
            break;
        }
    }
    Handle<MelodyInstrumentManager> manager = melodyManager;
    ThenAd([manager, index] {
        if (MelodyInstrumentManager* m = manager.Get()) m->SelectCharacter(index);
    });
}

// Starts a new gesture: the touched set is emptied and the position becomes the reference for the
// first swipe distance. The press plays at once, whichever button it hit.
void MelodyPlayerController::OnButtonPointerDown(int, PointerEventData& eventData) {
    isPointerDown_ = true;
    lastPointerPosition_ = eventData.position;
    touchedButtons_.clear();
    PlayMelodyWithPosition(eventData.position);
}

void MelodyPlayerController::OnButtonPointerUp(int, PointerEventData&) {
    isPointerDown_ = false;
    touchedButtons_.clear();
}

// Plays when a held pointer slides onto a button. With swipeThreshold 1, going from (100, 200) to
// (103, 204) is a distance of 5 and plays; a move of half a pixel does not.
void MelodyPlayerController::OnButtonPointerEnter(int buttonIndex, PointerEventData& eventData) {
    if (!isPointerDown_) return;
    const float distance = (eventData.position - lastPointerPosition_).Magnitude();
    // Updated before the test, so the distance is measured between two successive events and small
    // moves do not add up.
    lastPointerPosition_ = eventData.position;
    if (distance < swipeThreshold || touchedButtons_.count(buttonIndex)) return;
    touchedButtons_.insert(buttonIndex);
    PlayMelodyWithPosition(eventData.position);
}

void MelodyPlayerController::OnButtonPointerExit(int buttonIndex, PointerEventData&) {
    // Leaving a button makes it playable again, so sliding away and back within one press can play
    // it twice.
    if (isPointerDown_) touchedButtons_.erase(buttonIndex);
}

void MelodyPlayerController::PlayMelody() {
    // The halves are whole pixels: a width of 1081 gives 540.
    PlayMelodyWithPosition({float(Screen::width() / 2), float(Screen::height() / 2)});
}

void MelodyPlayerController::PlayMelodyWithPosition(Vec2 position) {
    MelodyInstrumentManager* manager = melodyManager.Get();
    if (!manager) return;
    HapticTick();
    // A missing spawner costs just the stars; the melody still plays.
    if (TemplateSpawner* spawner = templateSpawner.Get()) spawner->SpawnTemplateAtPosition(position);
    manager->PlayOrExtend();
}

void MelodyPlayerController::HapticTick() {
    if (enableHaptics)
        HapticFeedbackService::Tick(haptics_, hapticDurationMs, hapticAmplitude,
                                    "Melody haptic feedback failed: ");
}

void MelodyPlayerController::Update() {
    const int buttons = static_cast<int>(keyboardButtons.size());
    // The loop stops at the shorter of the two lists: with six buttons the keys 7, 8, 9 and 0 do
    // nothing. Keys bypass the pointer state, so they do not disturb a swipe in progress.
    for (int k = 0; k < 10 && k < buttons; ++k) {
        if (!Input::GetKeyDown(kDigitKeys[k]) || !keyboardButtons[k]) continue;
        PlayMelodyWithPosition(ScreenCenter(*keyboardButtons[k]->node()));
    }
}

void MelodyPlayerController::GoBackHome() {
    ThenAd([] { SceneNavigator::NavigateTo(SceneNavigator::HomeScene); });
}

void MelodyPlayerController::OnDestroy() {
    // The haptic state is kept from tick to tick and given back here.
    haptics_.Release();
    if (AdManager* ads = AdManager::Instance()) ads->HideBannerAd();
}
