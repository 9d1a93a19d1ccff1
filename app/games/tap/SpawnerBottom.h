// The rising tap game's ground: one object a second just below the bottom of the area (the
// scene object named "Main Canvas"), of a kind not yet tapped 20 times; the objects rise by
// themselves and are the area's children.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneNode.h"
#include "engine/ui/RectTransform.h"

class ScoreControllerClick;

class SpawnerBottom : public pb::Component {
    PB_COMPONENT(SpawnerBottom)
  public:
    static constexpr const char* AreaName = "Main Canvas";

    std::vector<pb::Handle<pb::SceneNode>> sceneNodes;  // one template per kind
    pb::Handle<ScoreControllerClick> objectCollector;
    pb::Handle<pb::RectTransform> spawnArea;
    std::vector<pb::Handle<pb::SceneNode>> spawnedObjects;

    // The area's own node named "Main Canvas": the nearest above the spawner, else the scene's.
    static pb::RectTransform* FindArea(const pb::SceneNode* from);

  protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    pb::Routine Spawn();
};
