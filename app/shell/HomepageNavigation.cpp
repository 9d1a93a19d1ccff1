/*
 * Locks the tile on its first tap, then navigates directly or passes the navigation on as a
 * callback.
 */
#include "app/shell/HomepageNavigation.h"

#include "app/ads/InterstitialAdManager.h"
#include "app/shell/SceneNavigator.h"
#include "engine/core/Log.h"

void HomepageNavigation::GoToScene() {
    pb::Log::Info("GoToScene called for " + sceneName);
    if (isClicked) return;
    isClicked = true;
    // The callback owns a copy of the name, so it doesn't need this tile to exist when it runs.
    std::string target = sceneName;
    auto go = [target] { SceneNavigator::NavigateTo(target); };
    InterstitialAdManager* pacing = InterstitialAdManager::Instance();
    if (isFree && pacing) {
        pb::Log::Info("Navigating with interstitial flow");
        pacing->ShowTemplateThenAd(go, false, false);
    } else {
        pb::Log::Info("Navigating directly");
        go();
    }
}
