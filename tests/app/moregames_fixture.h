// The mini-games scene as a child opens it: the whole app launched, the "MoreGames" scene
// loaded, and a finger to press tiles and drag things with. Early in the run, so the
// interstitial pacing lets every unforced change through at once.
#pragma once

#include <string>

#include "app/moregames/MoreGamesManager.h"
#include "app/shell/SceneNavigator.h"
#include "tests/support/AppFixture.h"
#include "tests/support/SectionFixture.h"

namespace pb::test {

class MoreGamesTest : public SectionTestOn<AppTest> {
  protected:
    void SetUp() override {
        SectionTestOn<AppTest>::SetUp();
        Launch();
        Open("MoreGames");
    }
    void Open(const std::string& scene) {
        SceneNavigator::NavigateTo("HomeScene");
        runner.RunUntil([&] { return engine.scenes().activeSceneName() == "HomeScene"; }, 5);
        SceneNavigator::NavigateTo(scene);
        runner.RunUntil([&] { return engine.scenes().activeSceneName() == scene; }, 5);
        ASSERT_EQ(engine.scenes().activeSceneName(), scene);
        Settle();
        runner.Step(2);
    }
    // Presses a hub tile and lets the game start.
    void OpenGame(const std::string& tile) {
        ASSERT_TRUE(TapNode(tile + " Tile")) << tile;
        runner.Step(3);
    }
    static Vec2 Center(const SceneNode* n) {
        Rect r;
        EXPECT_TRUE(n && n->transform().ScreenRect(r));
        return r.center();
    }
    static Vec2 Center(const std::string& name) { return Center(SceneNode::Find(name)); }
    static MoreGamesManager* Hub() { return MoreGamesManager::Find(); }
    bool HomePanelShown() const {
        SceneNode* panel = SceneNode::Find("Home Panel");
        return panel && panel->activeInHierarchy();
    }
};

}  // namespace pb::test
