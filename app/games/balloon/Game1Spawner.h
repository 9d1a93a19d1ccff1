// The balloon game's sky: one object a second above the top edge, of a kind drawn at random
// among those not yet caught 20 times, at a random x inside the margins. The objects are its
// children; they go with it when it is disabled or destroyed.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneNode.h"

class Game1ScoreController;

class Game1Spawner : public pb::Component {
    PB_COMPONENT(Game1Spawner)
  public:
    std::vector<pb::Handle<pb::SceneNode>> sceneNodes;  // one template per kind
    float xBound = 1.5f;                                // kept free at each side
    pb::Handle<Game1ScoreController> objectCollector;
    std::vector<pb::Handle<pb::SceneNode>> spawnedObjects;

  protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    pb::Routine Spawn();
    void ClearSpawned();
};
