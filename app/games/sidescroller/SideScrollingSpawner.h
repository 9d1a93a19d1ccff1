// The side-scroller's right edge: objects of the kinds not yet complete (of any kind once all
// are) appear just right of the screen at random heights and pauses, each drifting left at the
// base speed give or take a little. The objects are its children.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneNode.h"

class SideScrollingCollectorGame;

class SideScrollingSpawner : public pb::Component {
    PB_COMPONENT(SideScrollingSpawner)
  public:
    std::vector<pb::Handle<pb::SceneNode>> objectTemplates;  // one per kind
    float minSpawnRate = 1, maxSpawnRate = 2.5f;             // seconds between two objects
    float objectSpeed = 3, speedVariation = 0.5f;
    float yMin = -3.5f, yMax = 3.5f;
    float xOffsetFromScreen = 1;
    pb::Handle<SideScrollingCollectorGame> scoreController;
    pb::Vec2 screenBounds;  // the world point of the screen's top-right corner
    std::vector<pb::Handle<pb::SceneNode>> spawnedObjects;

    // The kind of the next object.
    int ChooseKind() const;

  protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    pb::Routine SpawnLoop();
    void ClearSpawned();
};
