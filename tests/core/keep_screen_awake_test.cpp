// A scene keeps the screen awake while it runs, and only then.
#include "engine/core/KeepScreenAwake.h"

#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "tests/support/EngineFixture.h"

namespace pb {
namespace {

class KeepAwake : public test::EngineTest {};

TEST_F(KeepAwake, HoldsWhileEnabledAndNotPausedAndLetsGoWithItsSceneAndAtQuit) {
    EXPECT_FALSE(Screen::keepAwake());
    // The builder runs at each load, so loading "Game" again later makes a new "Wake" with a new
    // holder.
    engine.scenes().Register("Game", [] { SceneNode::Create("Wake")->AddComponent<KeepScreenAwake>(); });
    engine.scenes().Register("Home", [] { SceneNode::Create("Sky"); });
    engine.scenes().LoadSceneNow("Game");
    EXPECT_TRUE(Screen::keepAwake());

    auto* wake = SceneNode::Find("Wake")->GetComponent<KeepScreenAwake>();
    SceneNode* copy = Instantiate(*wake->node());  // two holders: one letting go keeps it on
    runner.Step();
    // The copy still holds the screen here, so the request has to be counted per holder; a plain
    // on/off flag would already be off.
    wake->SetEnabled(false);
    EXPECT_TRUE(Screen::keepAwake());
    Destroy(copy);
    runner.Step();
    EXPECT_FALSE(Screen::keepAwake());
    wake->SetEnabled(true);
    EXPECT_TRUE(Screen::keepAwake());

    // The hold follows the pause at once, without a frame in between, whereas OnApplicationPause
    // reaches components only in the next frame.
    engine.SetApplicationPaused(true);
    EXPECT_FALSE(Screen::keepAwake()) << "a minimised app lets the screen blank";
    engine.SetApplicationPaused(false);
    EXPECT_TRUE(Screen::keepAwake());

    // The scene is swapped during the next Step, so the hold is checked after it.
    engine.scenes().LoadSceneAsync("Home");
    runner.Step();
    EXPECT_FALSE(Screen::keepAwake()) << "gone with its scene";
    engine.scenes().LoadSceneAsync("Game");
    runner.Step();
    EXPECT_TRUE(Screen::keepAwake());
    engine.Quit();
    EXPECT_FALSE(Screen::keepAwake());
    // Quit leaves the node in place, so the component can still be asked: it has let go itself,
    // without a frame being run.
    EXPECT_FALSE(SceneNode::Find("Wake")->GetComponent<KeepScreenAwake>()->holding());
}

}  // namespace
}  // namespace pb
