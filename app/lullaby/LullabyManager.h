// The lullaby scene's controller: one lullaby (a template holding its characters and music) on
// the canvas at a time. The scene opens on one of the first three; the lullaby buttons choose
// another, after the interstitial flow.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneNode.h"

class LullabyManager : public pb::Component {
    PB_COMPONENT(LullabyManager)
  public:
    std::vector<pb::Handle<pb::SceneNode>> templatesToSpawn;
    pb::Handle<pb::SceneNode> canvasTransform;  // this node when not set
    std::vector<pb::Handle<pb::SceneNode>> spawnedTemplates;

    void SpawnTemplateByIndex(int index);
    pb::SceneNode* SpawnTemplate(int randomIndex);
    void ClearSpawnedTemplates();
    void GoBackHome();

  protected:
    void Start() override;
    void OnDestroy() override;
};
