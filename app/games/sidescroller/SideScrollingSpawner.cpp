/*
 * A routine picks a kind, places a copy of its template beyond the right edge, gives it a movement
 * component and pauses. The choice depends on the collector's counts and target. Copies are
 * remembered by handle, so that disabling or destroying the spawner can remove those still there.
 */
#include "app/games/sidescroller/SideScrollingSpawner.h"

#include "app/ads/AdManager.h"
#include "app/games/ArcadeView.h"
#include "app/games/sidescroller/SideScrollingCollectorGame.h"
#include "app/games/sidescroller/SideScrollingObjectMovement.h"
#include "engine/core/Random.h"

using namespace pb;

void SideScrollingSpawner::Start() {
    ArcadeView::KeepAwake(node());
    // Measured before the routine starts, because SpawnLoop places every object by it.
    screenBounds = ArcadeView::TopRight();
    if (AdManager* ads = AdManager::Instance()) ads->ShowBannerAd();
    StartRoutine(SpawnLoop());
}

// Collects the kinds still below the target and draws evenly among them: if only kinds 1 and 3 are
// open, each has half the chance. A kind without a counter, or a missing collector, counts as
// open.
int SideScrollingSpawner::ChooseKind() const {
    std::vector<int> open;
    const SideScrollingCollectorGame* scores = scoreController.Get();
    for (int k = 0; k < int(objectTemplates.size()); ++k)
        if (!scores || k >= int(scores->objectScores.size()) ||
            scores->objectScores[size_t(k)] < scores->targetScore)
            open.push_back(k);
    if (open.empty()) return Random::Range(0, int(objectTemplates.size()));
    return open[size_t(Random::Range(0, int(open.size())))];
}

Routine SideScrollingSpawner::SpawnLoop() {
    while (true) {
        const int k = ChooseKind();
        // With no templates at all ChooseKind still returns a number, so the index is checked
        // before use.
        if (const SceneNode* source =
                k < int(objectTemplates.size()) ? objectTemplates[size_t(k)].Get() : nullptr) {
            SceneNode* copy = Instantiate(
                *source, Vec3{screenBounds.x + xOffsetFromScreen, Random::Range(yMin, yMax), 0}, 0, node());
            spawnedObjects.emplace_back(copy);
            // With the default values the speed lies between 2.5 and 3.5.
            copy->AddComponent<SideScrollingObjectMovement>()->speed =
                objectSpeed + Random::Range(-speedVariation, speedVariation);
        }
        // The pause stands outside the condition so that a missing template also waits; otherwise
        // the loop would never yield.
        co_await WaitForSeconds(Random::Range(minSpawnRate, maxSpawnRate));
    }
}

// Objects that were caught or drifted out give a null handle and are skipped.
void SideScrollingSpawner::ClearSpawned() {
    for (auto& h : spawnedObjects)
        if (SceneNode* n = h.Get()) Destroy(n);
    spawnedObjects.clear();
}

void SideScrollingSpawner::OnDisable() {
    ClearSpawned();
}

void SideScrollingSpawner::OnDestroy() {
    ClearSpawned();
    if (AdManager* ads = AdManager::Instance()) ads->HideBannerAd();
}
