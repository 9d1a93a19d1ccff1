// Makes short-lived decorations: one template, drawn at random, appears a little above a screen
// point under the canvas and is destroyed after templateDestroyTime seconds.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Vector.h"

class TemplateSpawner : public pb::Component {
    PB_COMPONENT(TemplateSpawner)
  public:
    std::vector<pb::Handle<pb::SceneNode>> templatesToSpawn;
    float templateDestroyTime = 2.0f;
    float spawnHeightOffset = 410.0f;           // screen pixels above the point
    pb::Handle<pb::SceneNode> canvasTransform;  // parent of what is spawned

    // Spawns one random template near `screenPosition`; returns it (null when nothing spawned).
    pb::SceneNode* SpawnTemplateAtPosition(pb::Vec2 screenPosition);
    // The same rule for callers without a spawner: one of `templates` at random (an empty entry
    // spawns nothing), `heightOffset` pixels above the point, under `parent`, for `lifetime` s.
    static pb::SceneNode* Spawn(const std::vector<pb::Handle<pb::SceneNode>>& templates,
                                pb::SceneNode* parent, pb::Vec2 screenPosition, float heightOffset,
                                float lifetime);
    void SetTemplates(std::vector<pb::Handle<pb::SceneNode>> newTemplates) {
        templatesToSpawn = std::move(newTemplates);
    }

  protected:
    void Awake() override;
};
