/*
 * A tile press, a game's end and both ways back each queue their change behind
 * ThroughInterstitial. The callbacks hold a handle to the hub, since the scene may be gone by the
 * time they run. SpawnTemplate is the common step that puts a game on the canvas; currentIndex and
 * playedGames decide what OnGameEnd does next.
 */
#include "app/moregames/MoreGamesManager.h"

#include <algorithm>

#include "app/ads/AdFlow.h"
#include "app/ads/AdManager.h"
#include "app/shared/PlaceTemplate.h"
#include "app/shell/SceneNavigator.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

using namespace pb;

MoreGamesManager* MoreGamesManager::Find() {
    return SceneNode::FindObjectOfType<MoreGamesManager>();
}

void MoreGamesManager::Start() {
    if (AdManager* ads = AdManager::Instance()) {
        ads->currentScene = SectionName;
        ads->ShowBannerAd();
    }
}

// Starts a new round: the played list is emptied, and the panel and any old game go before the
// interstitial, so neither shows behind it.
void MoreGamesManager::SpawnTemplateByIndex(int index) {
    currentIndex = index;
    playedGames.clear();
    if (SceneNode* panel = homePanel.Get()) panel->SetActive(false);
    ClearSpawnedTemplates();
    Handle<MoreGamesManager> self(this);
    ThroughInterstitial([self, index] {
        if (MoreGamesManager* hub = self.Get()) hub->SpawnTemplate(index);
    });
}

SceneNode* MoreGamesManager::SpawnTemplate(int index) {
    // Needed here too, because OnGameEnd arrives with the finished game still on the canvas.
    ClearSpawnedTemplates();
    SceneNode* source =
        index >= 0 && index < int(templatesToSpawn.size()) ? templatesToSpawn[size_t(index)].Get() : nullptr;
    if (!source) {
        // A tile or a game asking for a game the list does not hold: the tiles come back.
        Log::Error(Format("No game at index {0} ({1} in the list)", index, int(templatesToSpawn.size())));
        // Without the panel the player would face an empty canvas, as the tile press has hidden
        // it.
        if (SceneNode* panel = homePanel.Get()) panel->SetActive(true);
        return nullptr;
    }
    SceneNode* parent = canvasTransform ? canvasTransform.Get() : node();
    SceneNode* game = PlaceTemplate(*source, parent);
    spawnedTemplates.emplace_back(game);
    // Keeps each index in the list once, even when a game is spawned again in the same round.
    if (std::find(playedGames.begin(), playedGames.end(), index) == playedGames.end())
        playedGames.push_back(index);
    LogSpawned(source->name());
    return game;
}

void MoreGamesManager::ClearSpawnedTemplates() {
    // Games already destroyed elsewhere yield null and are skipped.
    for (auto& h : spawnedTemplates)
        if (SceneNode* n = h.Get()) Destroy(n);
    spawnedTemplates.clear();
}

void MoreGamesManager::OnGameEnd() {
    Handle<MoreGamesManager> self(this);
    ThroughInterstitial([self] {
        MoreGamesManager* hub = self.Get();
        if (!hub) return;
        if (!hub->templatesToSpawn.empty()) {
            // Wraps at the end of the list. With four games and a press on tile 2, the order is 2,
            // 3, 0, 1; the next index is 2 again, already played, so the hub leaves the scene.
            int next = hub->currentIndex + 1 >= int(hub->templatesToSpawn.size()) ? 0 : hub->currentIndex + 1;
            hub->currentIndex = next;
            auto& played = hub->playedGames;
            if (std::find(played.begin(), played.end(), next) == played.end()) {
                hub->SpawnTemplate(next);
                return;
            }
        }
        // Reached when the round is complete or the list is empty.
        SceneNavigator::NavigateBack();
    });
}

// playedGames stays as it is here; the next tile press empties it.
void MoreGamesManager::GoBackSubHome() {
    Handle<MoreGamesManager> self(this);
    ThroughInterstitial([self] {
        MoreGamesManager* hub = self.Get();
        if (!hub) return;
        hub->ClearSpawnedTemplates();
        if (SceneNode* panel = hub->homePanel.Get()) panel->SetActive(true);
    });
}

void MoreGamesManager::GoBackHome() {
    ThroughInterstitial([] { SceneNavigator::NavigateBack(); });
}
