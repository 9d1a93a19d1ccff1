// The host of the games scene: a panel of tiles, one per arcade game; a tile puts its game on
// the canvas for good (the panel goes). OnGameEnd moves on to the next game not yet played in
// this visit, or leaves the scene; the back button leaves through the interstitial flow.
// (Not the instruments scene's controller, Instruments::GameManager.)
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneNode.h"

namespace Games {

class GameManager : public pb::Component {
    PB_COMPONENT(GameManager)
  public:
    static constexpr const char* SectionName = "Games";

    std::vector<pb::Handle<pb::SceneNode>> templatesToSpawn;  // the games, in list order
    pb::Handle<pb::SceneNode> canvasTransform;
    pb::Handle<pb::SceneNode> homePanel;  // destroyed when a game is chosen
    int currentIndex = 0;
    std::vector<int> playedGames;  // every creation appends its index
    std::vector<pb::Handle<pb::SceneNode>> spawnedTemplates;

    void PlayGame(int index);
    pb::SceneNode* SpawnTemplate(int index);
    void ClearSpawnedTemplates();
    void OnGameEnd();
    void GoBackHome();

  protected:
    void Start() override;
    void OnDestroy() override;
};

}  // namespace Games
