// The tap games as a child plays them in the arcade: bubbles appear below the ground and fish
// left of the sea, a tap pops one and scores it for the "Character" (complete kinds too), and
// the penguin walks to every tap in the same time whatever the distance.
#include <gtest/gtest.h>

#include <cmath>

#include "app/games/ArcadeView.h"
#include "app/games/tap/Game3CharacterMovement.h"
#include "app/games/tap/ScoreCollection.h"
#include "app/games/tap/ScoreControllerClick.h"
#include "app/games/tap/SpawnerBottom.h"
#include "app/games/tap/SpawnerLeft.h"
#include "engine/ui/Image.h"
#include "tests/app/games_fixture.h"

namespace pb::test {
namespace {

class TapGames : public GamesTest {
  protected:
    // Where an object is in its area (fish move on, sideways only).
    static Vec3 Local(const Handle<SceneNode>& h) { return h->transform().localPosition(); }
};

TEST_F(TapGames, BubblesRiseFromBelowTheAreaAndATapScoresEvenACompleteKind) {
    OpenGame("Bubbles");
    auto* spawner = SceneNode::FindObjectOfType<SpawnerBottom>();
    ASSERT_NE(spawner, nullptr);
    ASSERT_TRUE(spawner->spawnArea);
    EXPECT_EQ(spawner->spawnArea->node()->name(), "Main Canvas");
    EXPECT_NE(spawner->spawnArea->node(), SceneNode::Find("Main Canvas"))
        << "the game's own area, not the scene's canvas";
    const Rect area = spawner->spawnArea->rect();
    ASSERT_FALSE(spawner->spawnedObjects.empty());
    const Vec3 first = Local(spawner->spawnedObjects[0]);
    EXPECT_NEAR(first.y, area.y - 40, 0.5f);
    EXPECT_GE(first.x, area.x);
    EXPECT_LE(first.x, area.x + area.width);
    EXPECT_EQ(spawner->spawnedObjects[0]->parent(), spawner->spawnArea->node());
    runner.RunFor(3);
    EXPECT_GT(spawner->spawnedObjects[0]->transform().position().y, ArcadeView::ToWorld({0, 0}).y)
        << "it rose";

    auto* character = SceneNode::Find("Character")->GetComponent<ScoreControllerClick>();
    SceneNode* bubble = spawner->spawnedObjects.back().Get();
    const int kind = bubble->GetComponent<ScoreCollection>()->objectIndex;
    character->objectScores[size_t(kind)] = 20;
    bubble->transform().SetPosition({0, 0, 0});  // well on screen
    Handle<SceneNode> tapped(bubble);
    input.Tap(Screen(bubble));
    EXPECT_FALSE(tapped) << "it popped";
    EXPECT_EQ(character->objectScores[size_t(kind)], 21);
    EXPECT_FLOAT_EQ(character->objectImages[size_t(kind)]->fillAmount, 1);
    EXPECT_EQ(log.Count("OnTouchAction"), 1);
    EXPECT_NE(SceneNode::Find("Arcade Burst(Clone)"), nullptr);

    // Without a "Character" the tap is only an error, and the bubble stays.
    SceneNode::Find("Character")->SetName("Somebody");
    SceneNode* other = nullptr;
    for (auto& h : spawner->spawnedObjects)
        if (h) other = h.Get();
    ASSERT_NE(other, nullptr);
    other->transform().SetPosition({2, 1, 0});
    runner.Step();
    input.Tap(Screen(other));
    EXPECT_TRUE(log.Contains("Target object is not assigned."));
    EXPECT_TRUE(other->activeInHierarchy());

    // A "Character" that does not keep the score: the same.
    SceneNode::Create("Character");
    input.Tap(Screen(other));
    EXPECT_TRUE(log.Contains("TargetScript is not attached to the target object."));
    EXPECT_TRUE(other->activeInHierarchy());
    EXPECT_EQ(log.Count("OnTouchAction"), 1);
}

TEST_F(TapGames, ANewTouchRestartsThePenguinsWalkWithASpeedForTheNewDistance) {
    OpenGame("Bubbles");
    auto* walker = SceneNode::FindObjectOfType<Game3CharacterMovement>();
    ASSERT_NE(walker, nullptr);
    const float startX = walker->transform().position().x, y = walker->transform().position().y;
    input.Tap({1500, 800});
    const float far = ArcadeView::ToWorld({1500, 800}).x;
    EXPECT_NEAR(walker->currentMoveSpeed, std::abs(far - startX) / 1.5f, 0.05f);
    runner.RunFor(0.5);
    const float at = walker->transform().position().x;
    input.Tap({700, 800});
    const float near = ArcadeView::ToWorld({700, 800}).x;
    EXPECT_NEAR(walker->targetPosition.x, near, 1e-4);
    EXPECT_NEAR(walker->currentMoveSpeed, std::abs(near - at) / 1.5f, 0.1f);
    runner.RunFor(1.6);
    EXPECT_FALSE(walker->isMoving);
    EXPECT_NEAR(walker->transform().position().x, near, 0.001f);
    EXPECT_FLOAT_EQ(walker->transform().position().y, y) << "only sideways";
}

TEST_F(TapGames, FishEnterLeftOfTheAreaBelowTheTopBandAndSwimOnPastTheEdge) {
    OpenGame("Fish Parade");
    auto* spawner = SceneNode::FindObjectOfType<SpawnerLeft>();
    ASSERT_NE(spawner, nullptr);
    const Rect area = spawner->spawnArea->rect();
    runner.RunFor(4);
    ASSERT_GE(spawner->spawnedObjects.size(), 3u);
    for (auto& h : spawner->spawnedObjects) {
        ASSERT_TRUE(h);
        EXPECT_LT(h->transform().localPosition().x, area.x + area.width);
    }
    // Local spawn points as they were made: y within the free band, which keeps the fish clear
    // of the panda on the sand and of the progress bars.
    const float band = spawner->topReservedHeight;
    Rect bars, sand, fish;
    ASSERT_TRUE(SceneNode::Find("Progress Back")->transform().ScreenRect(bars));
    ASSERT_TRUE(SceneNode::Find("Ground")->transform().ScreenRect(sand));
    for (size_t i = 0; i < spawner->spawnedObjects.size(); ++i) {
        const float y = Local(spawner->spawnedObjects[i]).y;
        EXPECT_GE(y, area.y + 20);
        EXPECT_LE(y, area.y + area.height - band);
        ASSERT_TRUE(spawner->spawnedObjects[i]->transform().ScreenRect(fish));
        EXPECT_GT(fish.y, sand.y + sand.height) << "above the sand";
        EXPECT_LT(fish.y + fish.height, bars.y) << "below the bars";
    }
    const float x = spawner->spawnedObjects[0]->transform().position().x;
    runner.RunFor(8);
    ASSERT_TRUE(spawner->spawnedObjects[0]) << "untapped fish stay";
    EXPECT_GT(spawner->spawnedObjects[0]->transform().position().x, x + 15) << "beyond the right edge";

    // A band taller than the area leaves the one-unit strip at the bottom.
    spawner->topReservedHeight = 5000;
    const size_t before = spawner->spawnedObjects.size();
    runner.RunFor(3);
    for (size_t i = before; i < spawner->spawnedObjects.size(); ++i) {
        const float y = Local(spawner->spawnedObjects[i]).y;
        EXPECT_GE(y, area.y + 20);
        EXPECT_LE(y, area.y + 21);
    }
}

}  // namespace
}  // namespace pb::test
