// The cake race: a panda steered over a grid by four direction buttons eats the cakes on it
// before the time runs out. Three cakes lie on free cells at any time; rocks block cells. At
// the end a panel shows the score with a title picture and confetti, and 5 s later the hub
// takes the child back to its tiles. Cells are numbered from 1, row by row from the top left;
// (x, y) is (column, row), row 0 at the top.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Texture.h"

namespace pb {
class AudioSource;
class Button;
class Image;
class Puppet;
class Text;
}  // namespace pb

class CakeRaceGame : public pb::Component {
    PB_COMPONENT(CakeRaceGame)
  public:
    struct Cell {
        int x = 0, y = 0;
        bool operator==(const Cell&) const = default;
    };

    int columns = 7;
    int rows = 3;
    std::string restingAnimationName = "resting";
    std::string moveUpAnimationName = "moving_up";
    std::string moveDownAnimationName = "moving_down";
    std::string moveLeftAnimationName = "moving_left";
    std::string moveRightAnimationName = "moving_right";
    std::string eatingAnimationName = "eating";
    float rightToRestDelay = 0.08f;
    float gameTime = 80;
    std::vector<int> rockCells = {4, 9, 13, 17};
    float audioVolume = 1;
    pb::Color evenCellColor{0, 1, 0, 1};
    pb::Color oddCellColor{0.3f, 0.8f, 0.3f, 1};
    float moveDuration = 0.5f;

    pb::Handle<pb::SceneNode> gridParent, gridCellTemplate, cakeTemplate, rockTemplate, pandaObject;
    pb::Handle<pb::Button> upButton, downButton, leftButton, rightButton;
    pb::Handle<pb::Image> timerFill;
    pb::Handle<pb::Text> scoreText, finalScoreText;
    pb::Handle<pb::SceneNode> gameOverPanel;
    std::vector<pb::Handle<pb::SceneNode>> titleImages;
    pb::Handle<pb::Puppet> confettiAnimation, pandaAnimation;
    std::vector<std::shared_ptr<pb::AudioClip>> cakeEatingSounds, invalidMoveSounds, movementSounds;
    pb::Handle<pb::AudioSource> audioSource;
    std::shared_ptr<const pb::Sprite> evenCellBackground, oddCellBackground;
    pb::AnimationCurve moveEasingCurve;

    // Run-time state.
    float currentTime = 0;
    int cakesEaten = 0;
    bool isGameActive = false;
    std::vector<std::vector<pb::Handle<pb::SceneNode>>> gridCells;  // [x][y]
    Cell pandaPosition;
    std::vector<Cell> cakePositions;
    std::vector<Cell> rockPositions;
    bool isMoving = false;

    Cell CellPosition(int cellNumber) const;
    int CellNumber(Cell c) const { return c.y * columns + c.x + 1; }
    bool OnGrid(Cell c) const { return c.x >= 0 && c.x < columns && c.y >= 0 && c.y < rows; }

    void MovePanda(Cell direction);
    void SpawnCake();
    void RestartGame();
    void GoBackHome();

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void BuildGrid();
    void PlaceRocks();
    void PlacePanda();
    void StartGame();
    void EndGame();
    void CheckForCake();
    void PlayPandaAnimation(const std::string& name, bool loop);
    void PlayMovingRightThenResting(bool restingLoop);
    void PlayRandomSound(const std::vector<std::shared_ptr<pb::AudioClip>>& list);
    void ShowRandomTitleImage();
    void PlayConfetti();
    bool IsRock(Cell c) const;
    pb::SceneNode* CellNode(Cell c) const;
    void DestroyCakeIn(Cell c);
    pb::Routine MovePandaSmoothly(pb::Vec3 from, pb::Vec3 to);
    pb::Routine EatCakeWithAnimation(Cell cake);
    pb::Routine RestingTransition(bool restingLoop);
    pb::Routine EatGameAction();

    pb::RoutineHandle currentMovementRoutine_, restingTransitionRoutine_;
};
