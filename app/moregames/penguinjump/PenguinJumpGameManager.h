// The penguin jump's three buttons: start, restart (the scene afresh) and home (the hub's
// tiles). Each sets the time scale back to 1. Shows the banner while the game is on screen.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneNode.h"

namespace pb {
class Button;
}

class PenguinJumpGameManager : public pb::Component {
    PB_COMPONENT(PenguinJumpGameManager)
  public:
    pb::Handle<pb::Button> startButton, restartButton, homeButton;
    pb::Handle<pb::SceneNode> gameOverPanel;

    void StartGame();
    void RestartGame();
    void GoToHome();

  protected:
    void Start() override;
    void OnDestroy() override;
};
