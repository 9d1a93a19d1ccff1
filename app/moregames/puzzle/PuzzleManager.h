// Picture puzzles: a selection panel offers the themes; the chosen theme plays its intro
// animation, then its board. When the board is done the animation plays again, a celebration
// follows, the interstitial may show, and the next theme not yet played in this visit starts;
// when that one was played already, the child leaves the scene.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneNode.h"

class PuzzleManager : public pb::Component {
    PB_COMPONENT(PuzzleManager)
  public:
    static constexpr const char* IntroTag = "Piano1";

    std::vector<pb::Handle<pb::SceneNode>> puzzleThemes;
    std::vector<float> animationLengths;  // of each theme's intro, parallel to puzzleThemes
    std::vector<pb::Handle<pb::SceneNode>> celebrationAnimations;  // scene objects or templates
    float celebrationDuration = 3;
    pb::Handle<pb::SceneNode> canvasTransform;
    pb::Handle<pb::SceneNode> selectionPanel;
    int currentIndex = 0;
    std::vector<pb::Handle<pb::SceneNode>> spawnedTemplates;
    std::vector<int> playedPuzzles;
    bool isEndingGame = false;
    pb::Handle<pb::SceneNode> currentAnimationTemplate;

    void onGameSelection(int index);
    void GoBackHome();
    pb::SceneNode* SpawnTemplate(int index);
    void ClearSpawnedTemplates();
    void OnGameEnd();

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    float AnimationLength() const;
    pb::Routine HideIntroLater();
    pb::Routine EndSequence();
    pb::Routine Celebrate();
    void MoveOn();

    pb::RoutineHandle animationRoutine_;
};
