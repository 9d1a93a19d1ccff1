/*
 * Prepares the scene in two steps. Awake finds the managers that were not assigned and gives the
 * keyboard its pop-up templates; Start then reports the section to the ads, initializes the
 * keyboard and passes the instruments on to the InstrumentManager. A missing ad manager or
 * keyboard is skipped, so the rest of the setup still runs.
 */
#include "app/instruments/GameManager.h"

#include <algorithm>

#include "app/ads/AdManager.h"
#include "app/ads/InterstitialAdManager.h"
#include "app/instruments/InstrumentManager.h"
#include "app/instruments/KeyboardController.h"
#include "app/shared/TemplateSpawner.h"
#include "app/shell/SceneNavigator.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

using namespace pb;

namespace Instruments {

void GameManager::Awake() {
    if (!instrumentManager) instrumentManager = SceneNode::FindObjectOfType<InstrumentManager>();
    if (!keyboardController) keyboardController = SceneNode::FindObjectOfType<KeyboardController>();
    if (!setupTemplateSpawnerAutomatically) return;
    KeyboardController* keyboard = keyboardController.Get();
    if (!keyboard) return;
    auto* spawner = keyboard->GetComponent<TemplateSpawner>();
    if (!spawner) spawner = keyboard->node()->AddComponent<TemplateSpawner>();
    // An empty list leaves the templates already set on the keyboard and spawner in place.
    if (!templatesToSpawn.empty()) {
        keyboard->SetKeyPressTemplates(templatesToSpawn);
        spawner->templatesToSpawn = templatesToSpawn;
    }
}

void GameManager::Start() {
    if (AdManager* ads = AdManager::Instance()) {
        ads->currentScene = SectionName;
        ads->ShowBannerAd();
    }
    if (KeyboardController* keyboard = keyboardController.Get()) keyboard->Initialize(keyboardButtons);
    SetupInstrumentManager();
}

void GameManager::SetupInstrumentManager() {
    InstrumentManager* manager = instrumentManager.Get();
    if (!manager || instrumentsData.empty()) {
        Log::Error("Cannot setup instrument manager: missing references");
        return;
    }
    std::vector<InstrumentManager::Instrument> instruments;
    for (const InstrumentData& data : instrumentsData)
        instruments.push_back({data.name, data.sounds, data.characterTemplate});

    // Icons are set only where a button and an instrument share an index: 5 buttons and 3
    // instruments give 3 icons. The manager still receives both full lists.
    const size_t shown = std::min(instrumentButtons.size(), instrumentsData.size());
    for (size_t i = 0; i < shown; ++i) {
        Button* button = instrumentButtons[i].Get();
        Image* image = button ? button->GetComponent<Image>() : nullptr;
        if (image && instrumentsData[i].icon) image->sprite = instrumentsData[i].icon;
    }
    manager->Initialize(std::move(instruments), instrumentButtons, keyboardButtons, characterContainer);
}

void GameManager::GoBackHome() {
    // The way home is passed on as a callback for the interstitial flow; without that manager it
    // is called directly, so the button still leaves the scene.
    auto back = [] { SceneNavigator::NavigateBack(); };
    if (InterstitialAdManager* pacing = InterstitialAdManager::Instance())
        pacing->ShowTemplateThenAd(back, false, false);
    else
        back();
}

void GameManager::OnDestroy() {
    if (AdManager* ads = AdManager::Instance()) ads->HideBannerAd();
}

}  // namespace Instruments
