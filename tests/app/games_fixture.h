// The arcade as a child opens it: the whole app launched, the "Games" scene loaded from home,
// and a finger. Early in the run, so the interstitial pacing lets every unforced change through.
#pragma once

#include <string>

#include "app/games/GameManager.h"
#include "app/shell/SceneNavigator.h"
#include "engine/core/Camera.h"
#include "engine/core/SceneNode.h"
#include "tests/support/AppFixture.h"
#include "tests/support/SectionFixture.h"

namespace pb::test {

class GamesTest : public SectionTestOn<AppTest> {
  protected:
    void SetUp() override {
        SectionTestOn<AppTest>::SetUp();
        Launch();
        Open("Games");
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
    // Presses a tile and lets the game start.
    void OpenGame(const std::string& tile) {
        ASSERT_TRUE(TapNode(tile + " Tile")) << tile;
        runner.Step(3);
    }
    static Games::GameManager* Host() { return SceneNode::FindObjectOfType<Games::GameManager>(); }
    // Screen pixels of a world point.
    static Vec2 Screen(Vec3 world) { return Camera::WorldToScreen(world).xy(); }
    static Vec2 Screen(const SceneNode* n) { return Screen(n->transform().position()); }
    bool InScene(const std::string& scene) { return engine.scenes().activeSceneName() == scene; }
};

}  // namespace pb::test
