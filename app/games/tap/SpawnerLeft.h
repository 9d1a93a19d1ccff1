// The crossing tap game's left edge: one object a second just left of the area (set in the
// scene) at a random height below a band kept free at the top, of a kind not yet tapped 20
// times; the objects move right by themselves and are the area's children.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneNode.h"
#include "engine/ui/RectTransform.h"

class ScoreControllerClick;

class SpawnerLeft : public pb::Component {
    PB_COMPONENT(SpawnerLeft)
  public:
    std::vector<pb::Handle<pb::SceneNode>> sceneNodes;
    pb::Handle<ScoreControllerClick> objectCollector;
    pb::Handle<pb::RectTransform> spawnArea;
    float topReservedHeight = 250;
    std::vector<pb::Handle<pb::SceneNode>> spawnedObjects;

  protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    pb::Routine Spawn();
};
