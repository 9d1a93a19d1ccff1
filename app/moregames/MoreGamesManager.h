// The hub of the mini-games scene: a home panel of tiles, one per game; a tile puts its game on
// the canvas in place of the panel. A game either asks to go back to the tiles (GoBackSubHome)
// or reports its end (OnGameEnd), and the hub moves on to the next game of its list not yet
// played since the last tile press, or leaves the scene. Every change passes the interstitial
// flow first. Games find the hub with FindObjectOfType.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneNode.h"

class MoreGamesManager : public pb::Component {
    PB_COMPONENT(MoreGamesManager)
  public:
    static constexpr const char* SectionName = "MoreGames";

    std::vector<pb::Handle<pb::SceneNode>> templatesToSpawn;  // the games, in list order
    pb::Handle<pb::SceneNode> canvasTransform;
    pb::Handle<pb::SceneNode> homePanel;
    int currentIndex = 0;
    std::vector<int> playedGames;
    std::vector<pb::Handle<pb::SceneNode>> spawnedTemplates;

    void SpawnTemplateByIndex(int index);
    pb::SceneNode* SpawnTemplate(int index);
    void ClearSpawnedTemplates();
    void OnGameEnd();
    void GoBackSubHome();
    void GoBackHome();

    // The one hub of the loaded scene, or null.
    static MoreGamesManager* Find();

  protected:
    void Start() override;
};
