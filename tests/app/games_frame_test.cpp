// The games scene's host and the back button inside arcade games: a chosen tile's panel is gone
// for good, the games follow in list order until one comes round again, and the back button
// returns to the hub's tiles (or, in the arcade, home).
#include <gtest/gtest.h>

#include <vector>

#include "app/moregames/MoreGamesManager.h"
#include "engine/core/Screen.h"
#include "tests/app/games_fixture.h"

namespace pb::test {
namespace {

class GameFrame : public GamesTest {};

TEST_F(GameFrame, TheChosenGameReplacesThePanelAndTheGamesFollowInOrderUntilOneComesRound) {
    Games::GameManager* host = Host();
    ASSERT_NE(host, nullptr);
    ASSERT_EQ(host->templatesToSpawn.size(), 4u);
    OpenGame("Bubbles");  // index 2
    EXPECT_EQ(SceneNode::Find("Home Panel"), nullptr) << "the tiles are gone for good";
    EXPECT_FALSE(host->homePanel);
    ASSERT_NE(SceneNode::Find("Bubble Rise(Clone)"), nullptr);
    EXPECT_TRUE(log.Contains("Spawned template: Bubble Rise at position (0.00, 0.00, 0.00)"));

    std::vector<int> shown = {host->currentIndex};
    for (int i = 0; i < 3; ++i) {
        host->OnGameEnd();
        runner.Step(2);
        shown.push_back(host->currentIndex);
        EXPECT_EQ(host->spawnedTemplates.size(), 1u) << "one game at a time";
    }
    EXPECT_EQ(shown, (std::vector<int>{2, 3, 0, 1}));
    EXPECT_NE(SceneNode::Find("Side Scroller(Clone)"), nullptr);
    EXPECT_EQ(SceneNode::Find("Bubble Rise(Clone)"), nullptr);
    host->OnGameEnd();  // back at 2, played already
    runner.RunUntil([&] { return InScene("HomeScene"); }, 3);
    EXPECT_TRUE(InScene("HomeScene"));
}

TEST_F(GameFrame, TheBackButtonInsideAGameReturnsToTheHubsTilesOrHomeInTheArcade) {
    EXPECT_FALSE(Screen::keepAwake()) << "the tiles let the screen sleep";
    OpenGame("Balloons");
    EXPECT_TRUE(Screen::keepAwake()) << "a game keeps it on";
    ASSERT_TRUE(TapNode("Back Button"));
    runner.RunUntil([&] { return InScene("HomeScene"); }, 3);
    EXPECT_TRUE(InScene("HomeScene")) << "no hub in the arcade: the button leaves";
    EXPECT_FALSE(Screen::keepAwake()) << "and lets the screen sleep again";

    Open("MoreGames");
    ASSERT_TRUE(TapNode("Star Flight Tile"));
    runner.Step(3);
    ASSERT_NE(SceneNode::Find("Side Scroller(Clone)"), nullptr) << "the hub shows the arcade games too";
    EXPECT_TRUE(Screen::keepAwake());
    MoreGamesManager* hub = MoreGamesManager::Find();
    const std::vector<int> played = hub->playedGames;
    ASSERT_TRUE(TapNode("Back Button"));
    runner.Step(3);
    EXPECT_EQ(SceneNode::Find("Side Scroller(Clone)"), nullptr);
    EXPECT_FALSE(Screen::keepAwake()) << "back at the hub's tiles";
    SceneNode* panel = SceneNode::Find("Home Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->activeInHierarchy());
    EXPECT_EQ(hub->playedGames, played);
    EXPECT_TRUE(InScene("MoreGames"));
}

}  // namespace
}  // namespace pb::test
