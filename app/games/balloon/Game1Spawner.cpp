/*
 * Starts an endless routine that reads the collector's scores before each object, so a kind drops
 * out as soon as its count reaches the target. Each copy is made under this node and remembered by
 * handle. Disabling or destroying the spawner clears the remembered copies, and destroying it also
 * hides the banner that Start asked for.
 */
#include "app/games/balloon/Game1Spawner.h"

#include "app/ads/AdManager.h"
#include "app/games/ArcadeView.h"
#include "app/games/balloon/Game1ScoreController.h"
#include "engine/core/Random.h"

using namespace pb;

void Game1Spawner::Start() {
    ArcadeView::KeepAwake(node());
    StartRoutine(Spawn());
    if (AdManager* ads = AdManager::Instance()) ads->ShowBannerAd();
}

// One step after the other for as long as the spawner runs. A complete kind makes nothing and
// takes no time; once every kind is complete the spawner only waits (the field is going).
Routine Game1Spawner::Spawn() {
    while (true) {
        Game1ScoreController* collector = objectCollector.Get();
        const int k = Random::Range(0, int(sceneNodes.size()));
        const SceneNode* source = k < int(sceneNodes.size()) ? sceneNodes[size_t(k)].Get() : nullptr;
        // Without a collector, or for a kind that has no counter, the kind counts as open.
        const bool open = !collector || k >= int(collector->objectScores.size()) ||
                          collector->objectScores[size_t(k)] < Game1ScoreController::TargetScore;
        if (source && open) {
            const Vec2 corner = ArcadeView::TopRight();
            // With the corner at x 5 and a margin of 1.5, x falls between -3.5 and 3.5; this takes
            // the view as centred on x 0.
            const float x = Random::Range(xBound - corner.x, corner.x - xBound);
            spawnedObjects.emplace_back(Instantiate(*source, Vec3{x, corner.y + 1, 0}, 0, node()));
            co_await WaitForSeconds(Random::Range(1, 2));
            continue;
        }
        bool anyOpen = false;
        for (size_t i = 0; i < sceneNodes.size(); ++i)
            anyOpen = anyOpen || !collector || i >= collector->objectScores.size() ||
                      collector->objectScores[i] < Game1ScoreController::TargetScore;
        // If the drawn kind is complete but another is open, the loop draws again at once. With
        // nothing open or no template it has to yield here, or it would spin without ever ending
        // the frame.
        if (!anyOpen || !source) co_await NextFrame();
    }
}

// Handles of objects that are already gone give null and are skipped. The emptied list leaves
// nothing for a later call to destroy twice.
void Game1Spawner::ClearSpawned() {
    for (auto& h : spawnedObjects)
        if (SceneNode* n = h.Get()) Destroy(n);
    spawnedObjects.clear();
}

void Game1Spawner::OnDisable() {
    ClearSpawned();
}

void Game1Spawner::OnDestroy() {
    ClearSpawned();
    if (AdManager* ads = AdManager::Instance()) ads->HideBannerAd();
}
