#include "app/games/tap/SpawnerLeft.h"

#include "app/games/ArcadeView.h"
#include "app/games/tap/TapSpawning.h"

using namespace pb;

void SpawnerLeft::Start() {
    ArcadeView::KeepAwake(node());
    StartRoutine(Spawn());
}

Routine SpawnerLeft::Spawn() {
    const float reserved = topReservedHeight;
    return TapSpawning::Run(sceneNodes, objectCollector, spawnArea, spawnedObjects, [reserved](Rect r) {
        float low = r.y + 20, high = r.y + r.height - reserved;
        if (high <= low) high = low + 1;
        return Vec2{r.x - 40, Random::Range(low, high)};
    });
}

void SpawnerLeft::OnDisable() { TapSpawning::Clear(spawnedObjects); }
void SpawnerLeft::OnDestroy() { TapSpawning::Clear(spawnedObjects); }
