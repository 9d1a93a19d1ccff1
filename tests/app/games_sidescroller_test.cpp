// The side-scroller as a child plays it in the arcade: stars of the open kinds drift in at
// their own speeds, and the bunny follows a finger or a held mouse button inside the view.
#include <gtest/gtest.h>

#include <set>

#include "app/games/ArcadeView.h"
#include "app/games/sidescroller/SideScrollingCollectorGame.h"
#include "app/games/sidescroller/SideScrollingObjectMovement.h"
#include "app/games/sidescroller/SideScrollingPlayerMovement.h"
#include "app/games/sidescroller/SideScrollingSpawner.h"
#include "engine/core/SpriteRenderer.h"
#include "tests/app/games_fixture.h"

namespace pb::test {
namespace {

class SideScroller : public GamesTest {
  protected:
    void SetUp() override {
        GamesTest::SetUp();
        OpenGame("Star Flight");
        spawner = SceneNode::FindObjectOfType<SideScrollingSpawner>();
        score = SceneNode::FindObjectOfType<SideScrollingCollectorGame>();
        player = SceneNode::FindObjectOfType<SideScrollingPlayerMovement>();
        ASSERT_TRUE(spawner && score && player);
    }
    SideScrollingSpawner* spawner = nullptr;
    SideScrollingCollectorGame* score = nullptr;
    SideScrollingPlayerMovement* player = nullptr;
};

TEST_F(SideScroller, ACompleteKindComesNoMoreUnlessAllAreCompleteAndEveryStarKeepsDrifting) {
    score->objectScores = {20, 0, 25, 0, 0};
    std::set<int> kinds;
    for (int i = 0; i < 300; ++i) kinds.insert(spawner->ChooseKind());
    EXPECT_EQ(kinds, (std::set<int>{1, 3, 4}));
    score->objectScores = {20, 20, 20, 20, 20};
    kinds.clear();
    for (int i = 0; i < 300; ++i) kinds.insert(spawner->ChooseKind());
    EXPECT_EQ(kinds.size(), 5u) << "all complete: any kind";

    score->objectScores = {0, 0, 0, 0, 0};
    runner.RunFor(6);
    int seen = 0;
    for (auto& h : spawner->spawnedObjects) {
        SceneNode* star = h.Get();
        if (!star) continue;
        auto* move = star->GetComponent<SideScrollingObjectMovement>();
        ASSERT_NE(move, nullptr);
        EXPECT_GE(move->speed, 2.5f);
        EXPECT_LE(move->speed, 3.5f);
        const float x = star->transform().position().x;
        runner.Step();
        if (h) {
            EXPECT_LT(star->transform().position().x, x) << "none stops";
        }
        ++seen;
    }
    EXPECT_GE(seen, 2);
}

TEST_F(SideScroller, AHeldMouseButtonSteersLikeAFingerInsideTheViewAndReleasingLeavesItGliding) {
    InputState& in = input.state();
    const Vec2 half = ArcadeView::HalfSize();
    const Vec2 h = player->spriteRenderer->bounds().size() * 0.5f;
    in.MouseMove({1700, 900});
    in.MouseButton(0, true);  // the mouse alone, no touch
    input.Frames(2);
    ASSERT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(player->isMoving);
    const Vec2 aim = ArcadeView::ToWorld({1700, 900});
    EXPECT_NEAR(player->targetPosition.x, aim.x, 1e-4);
    EXPECT_NEAR(player->targetPosition.y, aim.y, 1e-4);
    in.MouseMove({1919, 1079});
    input.Frames(1);
    EXPECT_FLOAT_EQ(player->targetPosition.x, half.x - h.x - 0.5f);
    EXPECT_FLOAT_EQ(player->targetPosition.y, half.y - h.y - 0.5f);
    in.MouseButton(0, false);
    in.MouseMove({100, 100});
    input.Frames(2);
    EXPECT_FLOAT_EQ(player->targetPosition.x, half.x - h.x - 0.5f) << "a free mouse does not steer";
    EXPECT_TRUE(player->isMoving);
    runner.RunFor(3);
    EXPECT_FALSE(player->isMoving);
    EXPECT_NEAR(player->transform().position().x, half.x - h.x - 0.5f, 0.01f);

    input.Drag({900, 500}, {0, 0}, 0.2);
    EXPECT_FLOAT_EQ(player->targetPosition.x, -(half.x - h.x - 0.5f));
    EXPECT_FLOAT_EQ(player->targetPosition.y, -(half.y - h.y - 0.5f));
}

}  // namespace
}  // namespace pb::test
