// The balloon game as a child plays it in the arcade: balloons fall, the panda glides after the
// finger and catches them, the bars fill, and the last catch ends the game.
#include <gtest/gtest.h>

#include <cmath>

#include "app/games/ArcadeView.h"
#include "app/games/balloon/Game1ScoreController.h"
#include "app/games/balloon/Game1Spawner.h"
#include "app/games/balloon/NewBalloonMovement.h"
#include "engine/anim/Puppet.h"
#include "engine/core/KeepScreenAwake.h"
#include "engine/core/Screen.h"
#include "engine/core/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "tests/app/games_fixture.h"

namespace pb::test {
namespace {

class BalloonGame : public GamesTest {
  protected:
    void SetUp() override {
        GamesTest::SetUp();
        OpenGame("Balloons");
        score = SceneNode::FindObjectOfType<Game1ScoreController>();
        spawner = SceneNode::FindObjectOfType<Game1Spawner>();
        movement = SceneNode::FindObjectOfType<NewBalloonMovement>();
        ASSERT_TRUE(score && spawner && movement);
    }
    // A balloon of kind k dropped onto the panda.
    SceneNode* Catch(int k) {
        Handle<SceneNode> balloon = Instantiate(*spawner->sceneNodes[size_t(k)],
                                                movement->transform().position(), 0, spawner->node());
        for (int f = 0; f < 5 && balloon; ++f) runner.Step();
        return balloon.Get();
    }
    TrackEntryPtr Figure() const { return score->puppet->animationState()->GetCurrent(0); }

    Game1ScoreController* score = nullptr;
    Game1Spawner* spawner = nullptr;
    NewBalloonMovement* movement = nullptr;
};

TEST_F(BalloonGame, ACompleteKindIsNoLongerDroppedButItsFallingBalloonsStillCount) {
    score->objectScores[0] = 20;
    const size_t from = spawner->spawnedObjects.size();
    runner.RunFor(4);
    int alive = 0;
    for (size_t i = from; i < spawner->spawnedObjects.size(); ++i)
        if (SceneNode* b = spawner->spawnedObjects[i].Get()) {
            ++alive;
            EXPECT_NE(b->tag(), "object1");
            EXPECT_GT(b->transform().position().y, -5.5f);
        }
    EXPECT_GE(alive, 3) << "one balloon a second";

    runner.RunUntil([&] { return Figure() && Figure()->animation().name == "idle"; }, 3);
    Handle<SceneNode> caught = Catch(0);
    EXPECT_EQ(score->objectScores[0], 21);
    EXPECT_FLOAT_EQ(score->objectImages[0]->fillAmount, 1) << "the bar stays full";
    EXPECT_FALSE(caught) << "the caught balloon pops";
    EXPECT_TRUE(score->explosionObject) << "burst template";
    EXPECT_NE(SceneNode::Find("Arcade Burst(Clone)"), nullptr);
    EXPECT_TRUE(log.Contains("object1"));
    EXPECT_GE(Sounding().size(), 1u);
    ASSERT_EQ(Figure()->animation().name, "happy");

    // A second catch while the panda cheers does not start the cheer again.
    TrackEntryPtr cheer = Figure();
    runner.Step(10);
    const float into = cheer->trackTime();
    Catch(1);
    EXPECT_EQ(Figure(), cheer);
    EXPECT_GT(cheer->trackTime(), into);
    EXPECT_EQ(score->objectScores[1], 1);
    EXPECT_FLOAT_EQ(score->objectImages[1]->fillAmount, 1 / 20.0f);
    runner.RunFor(1.2);
    EXPECT_EQ(Figure()->animation().name, "idle") << "and rests again after it";
    EXPECT_EQ(SceneNode::Find("Arcade Burst(Clone)"), nullptr) << "bursts are short";
}

TEST_F(BalloonGame, RestingOrLiftedFingersLeaveTheTargetAndItStaysHalfABubbleInside) {
    const Vec2 half = ArcadeView::HalfSize();
    const Vec2 e = movement->GetComponent<SpriteRenderer>()->bounds().size() * 0.5f;
    input.Press({400, 700});
    const Vec3 target = movement->targetPosition;
    EXPECT_NEAR(target.x, ArcadeView::ToWorld({400, 700}).x, 1e-4);
    input.Frames(20);  // the finger rests
    EXPECT_EQ(movement->targetPosition, target);
    input.Release({1500, 200});  // lifted somewhere else
    EXPECT_EQ(movement->targetPosition, target);
    EXPECT_TRUE(movement->isMoving) << "still gliding to the last target";
    runner.RunFor(10);
    EXPECT_FALSE(movement->isMoving);
    EXPECT_NEAR(movement->transform().position().x, target.x, 0.002f);

    input.Drag({600, 500}, {0, 0}, 0.2);
    EXPECT_FLOAT_EQ(movement->targetPosition.x, e.x - half.x);
    EXPECT_FLOAT_EQ(movement->targetPosition.y, e.y - half.y);
    input.Drag({600, 500}, {1920, 1080}, 0.2);
    EXPECT_FLOAT_EQ(movement->targetPosition.x, half.x - e.x);
    EXPECT_FLOAT_EQ(movement->targetPosition.y, half.y - e.y);
}

TEST_F(BalloonGame, TheLastCatchEndsTheGameLeavesTheArcadeAndTheScreenStaysOnMeanwhile) {
    for (int& s : score->objectScores) s = 20;
    score->objectScores[4] = 19;
    SceneNode* field = score->gameScene.Get();
    Catch(4);
    EXPECT_FALSE(field->activeInHierarchy()) << "the playing field goes";
    auto* awake = SceneNode::FindObjectOfType<KeepScreenAwake>();
    ASSERT_NE(awake, nullptr);
    EXPECT_TRUE(awake->holding()) << "nothing lets the screen sleep when the round ends";
    runner.RunUntil([&] { return InScene("HomeScene"); }, 3);
    EXPECT_TRUE(InScene("HomeScene")) << "no hub: the arcade is left";
    EXPECT_FALSE(Screen::keepAwake()) << "and the screen may sleep again";
}

}  // namespace
}  // namespace pb::test
