// The cake race as a child plays it: arrow presses, steps onto cakes, rocks and edges, the score
// that follows an eaten cake and the end when the time runs out.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/moregames/cakerace/CakeRaceGame.h"
#include "engine/anim/Puppet.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Format.h"
#include "engine/ui/Text.h"
#include "tests/app/moregames_fixture.h"

namespace pb::test {
namespace {

using Cell = CakeRaceGame::Cell;

class CakeRace : public MoreGamesTest {
  protected:
    void SetUp() override {
        MoreGamesTest::SetUp();
        OpenGame("Cake Race");
        game = SceneNode::FindObjectOfType<CakeRaceGame>();
        ASSERT_NE(game, nullptr);
    }
    void Press(const std::string& arrow) { ASSERT_TRUE(TapNode(arrow)); }
    std::string PandaAnimation() const {
        auto entry = game->pandaAnimation->animationState()->GetCurrent(0);
        return entry ? entry->animation().name : "";
    }
    bool CakeShownIn(Cell c) const {
        SceneNode* cell = SceneNode::Find(Format("Cell_{0}", game->CellNumber(c)));
        return cell && cell->FindChild("Cake(Clone)") != nullptr;
    }
    void FillWithCakes() {
        for (int i = 0; i < 30; ++i) game->SpawnCake();
    }
    CakeRaceGame* game = nullptr;
};

TEST_F(CakeRace, StartsWithThePandaInTheMiddleAndThreeCakesOnFreeCells) {
    EXPECT_EQ(game->pandaPosition, (Cell{3, 1}));
    EXPECT_EQ(game->cakePositions.size(), 3u);
    EXPECT_EQ(game->rockPositions, (std::vector<Cell>{{3, 0}, {1, 1}, {5, 1}, {2, 2}}));
    EXPECT_TRUE(SceneNode::Find("Cell_21"));
    EXPECT_EQ(game->scoreText->text, "0");
}

TEST_F(CakeRace, AStepDuringAStepIsIgnoredAndSilent) {
    Press("Right Arrow");
    AudioSource* source = game->audioSource.Get();
    ASSERT_TRUE(source->isPlaying());
    const std::string hop = source->clip()->name();
    runner.Step(5);
    const float played = source->time();
    Press("Right Arrow");  // mid-step
    EXPECT_EQ(game->pandaPosition, (Cell{4, 1}));
    EXPECT_GT(source->time(), played);  // the hop plays on: nothing restarted it
    EXPECT_EQ(source->clip()->name(), hop);
    runner.RunFor(game->moveDuration + 0.1);
    EXPECT_FALSE(game->isMoving);
    EXPECT_EQ(game->pandaPosition, (Cell{4, 1}));
}

TEST_F(CakeRace, StepsOntoARockOrOverTheEdgeBonkAndChangeNothing) {
    // Up from the middle is the rock of cell 4.
    runner.RunFor(0.2);
    const std::string before = PandaAnimation();
    const Vec3 at = game->pandaObject->transform().position();
    Press("Up Arrow");
    EXPECT_EQ(game->pandaPosition, (Cell{3, 1}));
    EXPECT_FALSE(game->isMoving);
    EXPECT_EQ(game->audioSource->clip()->name(), "Bonk");
    EXPECT_EQ(PandaAnimation(), before);
    EXPECT_EQ(game->pandaObject->transform().position(), at);

    // Down to the bottom row, then down again over the edge.
    Press("Down Arrow");
    runner.RunFor(game->moveDuration + 0.1);
    ASSERT_EQ(game->pandaPosition, (Cell{3, 2}));
    game->audioSource->Stop();
    game->MovePanda({0, 1});
    EXPECT_EQ(game->pandaPosition, (Cell{3, 2}));
    EXPECT_EQ(game->audioSource->clip()->name(), "Bonk");
    EXPECT_TRUE(game->audioSource->isPlaying());
}

TEST_F(CakeRace, CakesOnlyGoOnFreeCellsAndStopWhenNoneIsLeft) {
    Press("Right Arrow");  // the panda's cell is already the target during the step
    FillWithCakes();
    // 21 cells, 4 rocks, 1 panda.
    EXPECT_EQ(game->cakePositions.size(), 16u);
    for (Cell c : game->cakePositions) {
        EXPECT_FALSE(c == game->pandaPosition);
        EXPECT_EQ(std::count(game->rockPositions.begin(), game->rockPositions.end(), c), 0);
        EXPECT_EQ(std::count(game->cakePositions.begin(), game->cakePositions.end(), c), 1);
    }
    EXPECT_FALSE(CakeShownIn({4, 1}));
}

TEST_F(CakeRace, TheCakeGoesAtOnceButTheScoreRisesASecondLater) {
    FillWithCakes();
    Press("Left Arrow");
    runner.RunFor(game->moveDuration + 2.0 / 60);
    EXPECT_EQ(game->pandaPosition, (Cell{2, 1}));
    EXPECT_EQ(PandaAnimation(), "eating");
    EXPECT_FALSE(CakeShownIn({2, 1}));
    EXPECT_EQ(game->cakesEaten, 0);
    runner.RunFor(0.9);
    EXPECT_EQ(game->cakesEaten, 0);
    runner.RunFor(0.15);
    EXPECT_EQ(game->cakesEaten, 1);
    EXPECT_EQ(game->scoreText->text, "1");
}

TEST_F(CakeRace, TheFinalScoreIsTheCountWhenTheTimeRanOut) {
    FillWithCakes();
    Press("Left Arrow");
    runner.RunFor(game->moveDuration + 1.1);  // one cake eaten
    Press("Up Arrow");
    runner.RunFor(game->moveDuration + 0.1);  // the second is being eaten...
    game->currentTime = 0.05f;                // ...when the time runs out
    runner.Step(5);
    EXPECT_FALSE(game->isGameActive);
    EXPECT_TRUE(log.Contains("Game Over! Cakes eaten: 1"));
    EXPECT_EQ(game->finalScoreText->text, "1");
    EXPECT_TRUE(SceneNode::Find("Game Over Panel"));
    EXPECT_FALSE(game->pandaObject->activeSelf());
    runner.RunFor(1.0);
    EXPECT_EQ(game->cakesEaten, 2);              // the eating pause still ends...
    EXPECT_EQ(game->finalScoreText->text, "1");  // ...but not on the panel
    Press("Right Arrow");
    EXPECT_FALSE(game->isMoving);

    runner.RunFor(4.1);  // 5 s after the end the hub takes over
    EXPECT_TRUE(HomePanelShown());
    EXPECT_EQ(SceneNode::FindObjectOfType<CakeRaceGame>(), nullptr);
}

}  // namespace
}  // namespace pb::test
