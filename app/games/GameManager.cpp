/*
 * Runs a visit to the games scene: PlayGame removes the tile panel and spawns the chosen game, and
 * OnGameEnd moves on from there. currentIndex says where in the list the visit stands, and
 * playedGames decides when it is over. SpawnTemplate clears the previous game first, so one game
 * at a time is on the canvas.
 */
#include "app/games/GameManager.h"

#include <algorithm>

#include "app/ads/AdFlow.h"
#include "app/ads/AdManager.h"
#include "app/shared/PlaceTemplate.h"
#include "app/shell/SceneNavigator.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

using namespace pb;

namespace Games {

void GameManager::Start() {
    if (AdManager* ads = AdManager::Instance()) ads->currentScene = SectionName;
}

void GameManager::OnDestroy() {
    if (AdManager* ads = AdManager::Instance()) ads->HideBannerAd();
}

void GameManager::PlayGame(int index) {
    if (SceneNode* panel = homePanel.Get()) Destroy(panel);
    if (AdManager* ads = AdManager::Instance()) ads->ShowBannerAd();
    currentIndex = index;
    SpawnTemplate(index);
}

SceneNode* GameManager::SpawnTemplate(int index) {
    ClearSpawnedTemplates();
    SceneNode* source =
        index >= 0 && index < int(templatesToSpawn.size()) ? templatesToSpawn[size_t(index)].Get() : nullptr;
    if (!source) {
        // A tile for a game the list does not hold: nothing to show, so the child goes home.
        Log::Error(Format("No game at index {0} ({1} in the list)", index, int(templatesToSpawn.size())));
        SceneNavigator::NavigateBack();
        return nullptr;
    }
    SceneNode* game = PlaceTemplate(*source, canvasTransform ? canvasTransform.Get() : node());
    // Recorded only after the game has been placed, so a bad index never counts as played. The
    // handle is what lets ClearSpawnedTemplates remove the game later.
    spawnedTemplates.emplace_back(game);
    playedGames.push_back(index);
    LogSpawned(source->name());
    return game;
}

void GameManager::ClearSpawnedTemplates() {
    for (auto& h : spawnedTemplates)
        if (SceneNode* n = h.Get()) Destroy(n);
    spawnedTemplates.clear();
}

void GameManager::OnGameEnd() {
    const int count = int(templatesToSpawn.size());
    // Wraps from the last game to the first. With 3 games and a start at index 1, the visit plays
    // 1, 2 and 0; the next would be 1 again, which is already in playedGames, so the scene is
    // left. With an empty list next is 0, and SpawnTemplate logs the error and goes back.
    const int next = currentIndex + 1 >= count ? 0 : currentIndex + 1;
    currentIndex = next;
    if (std::find(playedGames.begin(), playedGames.end(), next) != playedGames.end())
        SceneNavigator::NavigateBack();
    else
        SpawnTemplate(next);
}

void GameManager::GoBackHome() {
    ThroughInterstitial([] { SceneNavigator::NavigateBack(); });
}

}  // namespace Games
