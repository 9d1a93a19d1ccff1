// The mini-games hub: its tiles open the games of its list, games that end hand over to the next
// unplayed one, and the child leaves when the list comes round to a played game.
#include <gtest/gtest.h>

#include "app/ads/AdManager.h"
#include "engine/core/TemplateLibrary.h"
#include "tests/app/moregames_fixture.h"

namespace pb::test {
namespace {

class Hub : public MoreGamesTest {
  protected:
    // Replaces the list with `count` plain games named "Game 0" ...
    void PlainGames(int count) {
        MoreGamesManager* hub = MoreGamesManager::Find();
        hub->templatesToSpawn.clear();
        for (int i = 0; i < count; ++i)
            hub->templatesToSpawn.emplace_back(
                TemplateLibrary::Add(SceneNode::CreateDetached("Game " + std::to_string(i))));
    }
    // The game on screen: the one copy under the hub's canvas.
    std::string OnScreen() const {
        MoreGamesManager* hub = MoreGamesManager::Find();
        for (auto& h : hub->spawnedTemplates)
            if (SceneNode* n = h.Get()) return n->name();
        return "";
    }
};

TEST_F(Hub, EveryTileOpensItsGameAndTheGameGoesBackToTheTiles) {
    const std::pair<const char*, const char*> tiles[] = {{"Cake Race", "Cake Race(Clone)"},
                                                         {"Colours", "Colour Match(Clone)"},
                                                         {"Dress Up", "Dress Up(Clone)"}};
    for (auto& [tile, game] : tiles) {
        SCOPED_TRACE(tile);
        OpenGame(tile);
        EXPECT_FALSE(HomePanelShown());
        EXPECT_EQ(OnScreen(), game);
        ASSERT_TRUE(TapNode("Back Button"));
        runner.Step(2);
        EXPECT_TRUE(HomePanelShown());
        EXPECT_EQ(OnScreen(), "");
    }
    EXPECT_EQ(AdManager::Instance()->currentScene, "MoreGames");

    // The puzzles' chooser has the scene's own way out: home.
    OpenGame("Puzzles");
    EXPECT_EQ(OnScreen(), "Puzzles(Clone)");
    ASSERT_TRUE(TapNode("Back Button"));
    runner.RunUntil([&] { return engine.scenes().activeSceneName() == "HomeScene"; }, 3);
    EXPECT_EQ(engine.scenes().activeSceneName(), "HomeScene");
}

TEST_F(Hub, GamesThatEndRunThroughTheListFromTheTileAndThenLeave) {
    PlainGames(5);
    MoreGamesManager* hub = MoreGamesManager::Find();
    hub->SpawnTemplateByIndex(3);
    std::vector<std::string> seen{OnScreen()};
    for (int i = 0; i < 4; ++i) {
        hub->OnGameEnd();
        runner.Step();
        seen.push_back(OnScreen());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Game 3(Clone)", "Game 4(Clone)", "Game 0(Clone)",
                                              "Game 1(Clone)", "Game 2(Clone)"}));
    hub->OnGameEnd();
    runner.RunUntil([&] { return engine.scenes().activeSceneName() == "HomeScene"; }, 3);
    EXPECT_EQ(engine.scenes().activeSceneName(), "HomeScene");
}

TEST_F(Hub, BackToTheTilesKeepsThePlayedGamesAndATilePressClearsThem) {
    PlainGames(3);
    MoreGamesManager* hub = MoreGamesManager::Find();
    hub->SpawnTemplateByIndex(1);
    hub->SpawnTemplate(2);  // straight away, without a tile: still counted
    EXPECT_EQ(hub->playedGames, (std::vector<int>{1, 2}));
    hub->GoBackSubHome();
    runner.Step();
    EXPECT_TRUE(HomePanelShown());
    EXPECT_EQ(hub->playedGames, (std::vector<int>{1, 2}));
    hub->SpawnTemplateByIndex(0);
    EXPECT_EQ(hub->playedGames, std::vector<int>{0});

    // A tile for a game the list lacks brings the tiles back with an error.
    hub->SpawnTemplateByIndex(7);
    EXPECT_TRUE(log.Contains("No game at index 7 (3 in the list)"));
    EXPECT_TRUE(HomePanelShown());
}

TEST_F(Hub, AnEndWithAnEmptyListLeaves) {
    PlainGames(0);
    MoreGamesManager::Find()->OnGameEnd();
    runner.RunUntil([&] { return engine.scenes().activeSceneName() == "HomeScene"; }, 3);
    EXPECT_EQ(engine.scenes().activeSceneName(), "HomeScene");
}

}  // namespace
}  // namespace pb::test
