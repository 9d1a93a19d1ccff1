/*
 * Turns Escape and Ctrl+Q into a single step back. Update reads the keys and calls Back, which
 * tries the open gate, then the top EscapeButton, then the scene itself, and stops at the first
 * that applies. Leaving a section is remembered in leaving_ until the next scene load begins, so
 * that repeated presses don't start the trip home twice.
 */
#include "app/shell/BackKeyHandler.h"

#include "app/ads/InterstitialAdManager.h"
#include "app/cloud/AdultManager.h"
#include "app/shell/EscapeButton.h"
#include "app/shell/SceneNavigator.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"

using namespace pb;

namespace {
constexpr const char* kStartupScene = "Splash";
}

void BackKeyHandler::Awake() {
    DontDestroyOnLoad(node());
    // The listener holds a Handle rather than a bare pointer, so a call after this handler is gone
    // does nothing.
    loadToken_ =
        SceneNavigator::BeforeSceneLoad().AddListener([h = Handle<BackKeyHandler>(this)](const std::string&) {
            if (h) h->leaving_.clear();
        });
}

void BackKeyHandler::OnDestroy() {
    SceneNavigator::BeforeSceneLoad().RemoveListener(loadToken_);
}

void BackKeyHandler::Update() {
    const bool escape = Input::GetKeyDown(KeyCode::Escape);
    const bool ctrl = Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl);
    const bool quit = ctrl && Input::GetKeyDown(KeyCode::Q);
    if (!escape && !quit) return;
    if (escape) {
        Back();
        return;
    }
    // Back would close an open gate, so Ctrl+Q has to check for one first.
    AdultManager* gate = AdultManager::Instance();
    if (!(gate && gate->isOpen())) Back();
}

void BackKeyHandler::Back() {
    Engine& engine = Engine::Current();
    const std::string scene = engine.scenes().activeSceneName();
    if (SceneNavigator::IsLoading() || engine.quitting()) return;
    if (AdultManager* gate = AdultManager::Instance(); gate && gate->isOpen()) {
        gate->OnClose();
        return;
    }
    if (EscapeButton* button = EscapeButton::Top()) {
        button->Press();
        return;
    }
    // Tested after the gate and the buttons, so those can still be closed in the start-up scene.
    if (scene == kStartupScene) return;  // nothing to leave before home
    if (scene == SceneNavigator::HomeScene)
        AskToQuit();
    else if (leaving_ != scene)
        LeaveSection(scene);
}

// The mark is set before the flow starts because `back` may be called later; until a load begins,
// Back skips this scene. Without an ad manager the navigation starts at once.
void BackKeyHandler::LeaveSection(const std::string& scene) {
    leaving_ = scene;
    auto back = [] { SceneNavigator::NavigateBack(); };
    if (InterstitialAdManager* pacing = InterstitialAdManager::Instance())
        pacing->ShowTemplateThenAd(back, false, false);
    else
        back();
}

void BackKeyHandler::AskToQuit() {
    auto quit = [] {
        Log::Info("Quitting: a grown-up said so");
        Engine::Current().Quit();
    };
    if (AdultManager* gate = AdultManager::Instance())
        gate->ShowAdultPanel(quit, {});
    else
        quit();
}
