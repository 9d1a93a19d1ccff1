#include "app/games/tap/SpawnerLeft.h"

#include "app/games/ArcadeView.h"
#include "app/games/tap/TapSpawning.h"

using namespace pb;

void SpawnerLeft::Start() {
    ArcadeView::KeepAwake(node());
    StartRoutine(Spawn());
}

Routine SpawnerLeft::Spawn() {
    // The routine belongs to this spawner, so the band is read afresh at every step.
    return TapSpawning::Run(sceneNodes, objectCollector, spawnArea, spawnedObjects, [this](Rect r) {
        float low = r.y + 20, high = r.y + r.height - topReservedHeight;
        if (high <= low) high = low + 1;
        return Vec2{r.x - 40, Random::Range(low, high)};
    });
}

void SpawnerLeft::OnDisable() {
    TapSpawning::Clear(spawnedObjects);
}
void SpawnerLeft::OnDestroy() {
    TapSpawning::Clear(spawnedObjects);
}
