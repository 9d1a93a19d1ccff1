// Scene changes through the navigator: history, back to home, events, unlocked scenes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/shell/HideIfActivated.h"
#include "app/shell/SceneNavigator.h"
#include "engine/core/SettingsStore.h"
#include "tests/support/EngineFixture.h"

namespace pb::test {
namespace {

using ::testing::ElementsAre;

// Drives SceneNavigator's static calls against small registered scenes and checks the history, the
// active scene, the log and the stored settings. Splash creates the navigator, which outlives
// later loads, so a test calls Start before it navigates; the one without a navigator loads
// HomeScene directly instead. Requests finish over the following frames, which is why Go steps the
// runner before anything is read. The persist flag has to be set before Start, because the Splash
// loader copies it into the navigator.
class Navigator : public EngineTest {
  protected:
    // "Splash" holds the navigator; the other scenes are empty but for a marker node.
    void SetUp() override {
        // The loader captures this and reads persist when the scene loads, not when it is
        // registered, so a test may still change the flag after SetUp.
        engine.scenes().Register("Splash", [this] {
            auto* n = SceneNode::Create("Navigator")->AddComponent<SceneNavigator>();
            n->persistUnlockedScenes = persist;
        });
        // The name is captured by value because the loader runs long after this loop. Loading
        // HomeScene creates a node called InHomeScene.
        for (const char* name : {"HomeScene", "X", "Y", "M"})
            engine.scenes().Register(name, [name] { SceneNode::Create(std::string("In") + name); });
        // Installed before any scene loads, so the navigator reads its unlocked scenes from this
        // store.
        engine.SetSettings(std::make_unique<SettingsStore>(""));
    }
    void Start() { engine.scenes().LoadSceneNow("Splash"); }
    void Go(const std::string& scene) {
        SceneNavigator::NavigateTo(scene);
        runner.Step(2);
    }
    bool persist = false;
};

TEST_F(Navigator, BackPopsTheHistoryAndAlwaysLandsHome) {
    Start();
    int called = 0;
    // The history holds Splash alone, so the call is refused: it logs, leaves the scene as it is
    // and does not run the callback.
    SceneNavigator::NavigateBack([&] { ++called; });
    runner.Step(2);
    EXPECT_TRUE(log.Contains("No previous scene in history to navigate back to."));
    EXPECT_EQ(called, 0);
    EXPECT_EQ(engine.scenes().activeSceneName(), "Splash");

    Go("HomeScene");
    Go("X");
    Go("Y");
    EXPECT_THAT(SceneNavigator::History(), ElementsAre("Splash", "HomeScene", "X", "Y"));
    // Going back drops one entry but loads HomeScene whatever lies beneath. From Y the history
    // then ends in X while the active scene is HomeScene, so the top of the history is not the
    // current scene after this.
    SceneNavigator::NavigateBack([&] { ++called; });
    runner.Step(2);
    EXPECT_THAT(SceneNavigator::History(), ElementsAre("Splash", "HomeScene", "X"));
    EXPECT_EQ(engine.scenes().activeSceneName(), "HomeScene");
    EXPECT_EQ(SceneNavigator::CurrentScene(), "HomeScene");
    EXPECT_EQ(SceneNavigator::PreviousScene(), "Y");
    // One call in total, from the second NavigateBack; the refused first one added nothing.
    EXPECT_EQ(called, 1);
    EXPECT_NE(SceneNode::Find("Navigator"), nullptr) << "the navigator survives every load";
}

TEST_F(Navigator, ReloadPushesAgainAndClearLeavesOnlyTheTop) {
    Start();
    Go("HomeScene");
    Go("X");
    // A reload counts as a navigation and pushes the same name again, so X appears twice.
    SceneNavigator::ReloadCurrentScene();
    runner.Step(2);
    EXPECT_THAT(SceneNavigator::History(), ElementsAre("Splash", "HomeScene", "X", "X"));
    Go("M");
    SceneNavigator::ClearNavigationHistory();
    EXPECT_THAT(SceneNavigator::History(), ElementsAre("M"));
    // With M as the single entry there is nothing to go back to. The refusal is logged within the
    // call, so no frame has to run before the check.
    SceneNavigator::NavigateBack();
    EXPECT_TRUE(log.Contains("No previous scene in history to navigate back to."));
}

TEST_F(Navigator, EventsSeeTheOldThenTheNewSceneAndBadRequestsAreLogged) {
    Start();
    std::vector<std::string> seen;
    // The listeners record CurrentScene at the moment they are called, which is what shows that
    // the name changes between the two events.
    SceneNavigator::BeforeSceneLoad().AddListener([&](const std::string& s) {
        seen.push_back("before " + s + " in " + SceneNavigator::CurrentScene());
    });
    SceneNavigator::AfterSceneLoad().AddListener([&](const std::string& s) {
        seen.push_back("after " + s + " in " + SceneNavigator::CurrentScene());
    });
    Go("HomeScene");
    EXPECT_THAT(seen, ElementsAre("before HomeScene in Splash", "after HomeScene in HomeScene"));
    // Refused and logged within the call. As nothing is loading, the progress reads as complete.
    SceneNavigator::NavigateTo("");
    EXPECT_TRUE(log.Contains("IsLoading: False sceneName: "));
    EXPECT_FLOAT_EQ(SceneNavigator::GetLoadProgress(), 1.0f);
}

TEST_F(Navigator, WithoutANavigatorNothingLoads) {
    // Splash is skipped, so no navigator exists and the static call has to cope without one.
    engine.scenes().LoadSceneNow("HomeScene");
    SceneNavigator::NavigateTo("X");
    runner.Step(2);
    EXPECT_TRUE(
        log.Contains("SceneNavigator not initialized. Please add it to a SceneNode in your initial scene."));
    EXPECT_EQ(engine.scenes().activeSceneName(), "HomeScene");
}

TEST_F(Navigator, ASecondNavigatorRemovesItselfAndTheFirstKeepsItsHistory) {
    Start();
    engine.scenes().Register("Another",
                             [] { SceneNode::Create("Navigator 2")->AddComponent<SceneNavigator>(); });
    Go("HomeScene");
    // The first navigator is still alive when this scene creates a second. The second takes its
    // whole node away, and the first one records the visit.
    Go("Another");
    EXPECT_EQ(SceneNode::Find("Navigator 2"), nullptr);
    EXPECT_THAT(SceneNavigator::History(), ElementsAre("Splash", "HomeScene", "Another"));
}

TEST_F(Navigator, UnlockedScenesLoadCollapsedAndSaveBack) {
    persist = true;
    // Empty pieces and the repeated a are dropped while the order of first appearance is kept, so
    // five pieces become a and b.
    engine.settings().SetString("UnlockedScenes", ",a,,b,a");
    Start();
    EXPECT_THAT(SceneNavigator::GetUnlockedScenes(), ElementsAre("a", "b"));
    EXPECT_TRUE(log.Contains("Loaded 2 unlocked scenes from previous session"));
    // Unlocking writes the whole list back to the settings at once.
    SceneNavigator::UnlockScene("c");
    EXPECT_EQ(engine.settings().GetString("UnlockedScenes"), "a,b,c");
    SceneNavigator::ResetUnlockedScenes();
    SceneNavigator::UnlockScene("x");
    // Locking the last unlocked scene removes the key instead of storing an empty list.
    SceneNavigator::LockScene("x");
    EXPECT_FALSE(engine.settings().HasKey("UnlockedScenes"));

    SceneNavigator::UnlockScene("Secret");
    auto* hidden = SceneNode::Create("Hidden");
    hidden->AddComponent<HideIfActivated>()->sceneName = "Secret";
    EXPECT_TRUE(hidden->activeSelf()) << "the scene name is set after creation here";
    // The template gets its scene name while detached, so the copy made by Instantiate already has
    // it when the component makes its check, and turns itself off.
    auto tmpl = SceneNode::CreateDetached("Badge");
    tmpl->AddComponent<HideIfActivated>()->sceneName = "Secret";
    EXPECT_FALSE(Instantiate(*tmpl)->activeSelf());
}

}  // namespace
}  // namespace pb::test
