/*
 * Finds the area, then runs the shared tap-game spawning with a spawn point below its bottom edge;
 * disabling or destroying the spawner clears what it made.
 */
#include "app/games/tap/SpawnerBottom.h"

#include "app/games/ArcadeView.h"
#include "app/games/tap/TapSpawning.h"

using namespace pb;

// Looks among the children of the start node, then of each ancestor in turn, so a nearer area wins
// over one of the same name elsewhere. Inactive nodes and those without a RectTransform are passed
// over.
RectTransform* SpawnerBottom::FindArea(const SceneNode* from) {
    for (const SceneNode* n = from; n; n = n->parent())
        for (SceneNode* child : n->children())
            if (child->name() == AreaName && child->activeInHierarchy())
                if (auto* rt = dynamic_cast<RectTransform*>(&child->transform())) return rt;
    SceneNode* found = SceneNode::Find(AreaName);
    return found ? dynamic_cast<RectTransform*>(&found->transform()) : nullptr;
}

void SpawnerBottom::Start() {
    spawnArea = FindArea(node());
    ArcadeView::KeepAwake(node());
    StartRoutine(Spawn());
}

Routine SpawnerBottom::Spawn() {
    // Run keeps references to these fields, so the routine must not outlive the spawner.
    return TapSpawning::Run(sceneNodes, objectCollector, spawnArea, spawnedObjects, [](Rect r) {
        return Vec2{Random::Range(r.x, r.x + r.width), r.y - 40};
    });
}

void SpawnerBottom::OnDisable() {
    TapSpawning::Clear(spawnedObjects);
}
void SpawnerBottom::OnDestroy() {
    TapSpawning::Clear(spawnedObjects);
}
