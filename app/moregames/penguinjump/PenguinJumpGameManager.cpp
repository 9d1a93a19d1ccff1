/*
 * Wires the three buttons to their handlers when the scene starts and hides the game-over panel.
 * Each listener holds a handle to the manager instead of a raw pointer, so a click that arrives
 * after the manager is gone does nothing. The banner shown in Start is taken down again in
 * OnDestroy.
 */
#include "app/moregames/penguinjump/PenguinJumpGameManager.h"

#include "app/ads/AdManager.h"
#include "app/moregames/MoreGamesManager.h"
#include "app/shell/SceneNavigator.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"

using namespace pb;

void PenguinJumpGameManager::Start() {
    Handle<PenguinJumpGameManager> self(this);
    auto bind = [&](Handle<Button>& button, void (PenguinJumpGameManager::*handler)()) {
        if (Button* b = button.Get())
            b->onClick.AddListener([self, handler] {
                if (PenguinJumpGameManager* m = self.Get()) (m->*handler)();
            });
    };
    bind(startButton, &PenguinJumpGameManager::StartGame);
    bind(restartButton, &PenguinJumpGameManager::RestartGame);
    bind(homeButton, &PenguinJumpGameManager::GoToHome);
    if (SceneNode* panel = gameOverPanel.Get()) panel->SetActive(false);
    if (AdManager* ads = AdManager::Instance()) ads->ShowBannerAd();
}

void PenguinJumpGameManager::OnDestroy() {
    if (AdManager* ads = AdManager::Instance()) ads->HideBannerAd();
}

void PenguinJumpGameManager::StartGame() {
    Time::SetTimeScale(1);
}

void PenguinJumpGameManager::RestartGame() {
    Time::SetTimeScale(1);
    SceneNavigator::ReloadCurrentScene();
}

void PenguinJumpGameManager::GoToHome() {
    Time::SetTimeScale(1);
    // Without a hub to go back to, the tap only sets the time scale.
    if (MoreGamesManager* hub = MoreGamesManager::Find()) hub->GoBackSubHome();
}
