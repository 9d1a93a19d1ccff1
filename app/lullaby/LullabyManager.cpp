/*
 * Keeps a single lullaby on the canvas by destroying the old copy before placing a new one. Start
 * spawns a random opening lullaby directly, while SpawnTemplateByIndex clears the canvas and
 * spawns once the interstitial flow calls back. The banner is asked for at Start and hidden when
 * the scene's manager is destroyed.
 */
#include "app/lullaby/LullabyManager.h"

#include <algorithm>

#include "app/ads/AdFlow.h"
#include "app/ads/AdManager.h"
#include "app/shared/PlaceTemplate.h"
#include "app/shell/SceneNavigator.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

using namespace pb;

void LullabyManager::Start() {
    if (AdManager* ads = AdManager::Instance()) ads->ShowBannerAd();
    if (!canvasTransform) canvasTransform = node();
    if (templatesToSpawn.empty()) {
        Log::Error("No templates specified to spawn!");
        return;
    }
    SpawnTemplate(Random::Range(0, 3));
}

// The old lullaby is removed before the index is checked, so a bad index or a dead template
// returns null and leaves the canvas empty.
SceneNode* LullabyManager::SpawnTemplate(int randomIndex) {
    ClearSpawnedTemplates();
    // The opening pick draws from the first three; a shorter list must not read past its end.
    SceneNode* source = randomIndex >= 0 && randomIndex < int(templatesToSpawn.size())
                            ? templatesToSpawn[size_t(randomIndex)].Get()
                            : nullptr;
    if (!source) {
        Log::Error(Format("No lullaby at index {0}", randomIndex));
        return nullptr;
    }
    SceneNode* copy = PlaceTemplate(*source, canvasTransform ? canvasTransform.Get() : node());
    spawnedTemplates.emplace_back(copy);
    LogSpawned(source->name());
    return copy;
}

void LullabyManager::SpawnTemplateByIndex(int index) {
    // Clears at once so the old lullaby does not stay on during the ad flow. SpawnTemplate clears
    // again, which covers two choices made before the first callback.
    ClearSpawnedTemplates();
    Handle<LullabyManager> self(this);
    ThroughInterstitial([self, index] {
        if (LullabyManager* m = self.Get()) m->SpawnTemplate(index);
    });
}

void LullabyManager::ClearSpawnedTemplates() {
    for (auto& h : spawnedTemplates)
        if (SceneNode* n = h.Get()) Destroy(n);
    spawnedTemplates.clear();
}

void LullabyManager::GoBackHome() {
    // Captures nothing, so it does not depend on this manager still being there.
    ThroughInterstitial([] { SceneNavigator::NavigateBack(); });
}

void LullabyManager::OnDestroy() {
    if (AdManager* ads = AdManager::Instance()) ads->HideBannerAd();
}
