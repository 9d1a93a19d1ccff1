// Home tiles into sections and back: the paced flow, one navigation per tile, and the section's
// visit reported with its length.
#include <gtest/gtest.h>

#include "app/ads/AdManager.h"
#include "app/shell/HomepageNavigation.h"
#include "app/shell/SceneNavigator.h"
#include "app/shell/SessionTracker.h"
#include "engine/ui/Button.h"
#include "tests/support/AppFixture.h"

namespace pb::test {
namespace {

// A stand-in section whose controller asks for the banner at start, as sections do.
class FakeSection : public Component {
    PB_COMPONENT(FakeSection)
  public:
    // The ad context as it stood when Start ran. It stays empty if there was no AdManager then.
    std::string seenScene;

  protected:
    void Start() override {
        // Copied at Start instead of read later by the test, so a context set too late for the
        // section's banner request would show up as a different name.
        if (AdManager* ads = AdManager::Instance()) seenScene = ads->currentScene;
    }
};

class HomeTiles : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        Launch();
        // Registered before going home, because the home scene makes its tiles from the sections
        // it finds registered.
        engine.scenes().Register("Lullaby", [] {
            auto* n = SceneNode::Create("Lullaby Section");
            n->AddComponent<SessionTracker>()->sectionName = "Lullaby";
            n->AddComponent<FakeSection>();
        });
        SceneNavigator::NavigateTo("HomeScene");
        runner.Step(3);
        ASSERT_EQ(engine.scenes().activeSceneName(), "HomeScene");
    }
    int Count(const std::string& text) { return log.Count(text); }
};

TEST_F(HomeTiles, ADoubleTapOnAFreeTileOpensTheSectionOnce) {
    ASSERT_NE(SceneNode::Find("Lullaby Tile"), nullptr) << "a tile for each registered section";
    if (!engine.scenes().Has("Games")) {
        EXPECT_EQ(SceneNode::Find("Games Tile"), nullptr) << "no tile for a section that isn't there";
    }
    TapNode("Lullaby Tile");
    // The second tap lands before the load has finished (the next frame would finish it).
    SceneNode::Find("Lullaby Tile")->GetComponent<Button>()->onClick.Invoke();
    // Both taps reach GoToScene, but the tile remembers it was clicked, so the flow below starts
    // once.
    EXPECT_EQ(Count("GoToScene called for Lullaby"), 2);
    EXPECT_EQ(Count("Navigating with interstitial flow"), 1);
    EXPECT_EQ(
        Count(
            "[InterstitialAdManager] ShowTemplateThenAd called. Force show ad: False, Show template: False"),
        1);
    runner.Step(3);
    EXPECT_EQ(engine.scenes().activeSceneName(), "Lullaby");
    // A second navigation would have left "Lullaby" in the history twice.
    EXPECT_EQ(SceneNavigator::History(), (std::vector<std::string>{"Splash", "HomeScene", "Lullaby"}));
}

TEST_F(HomeTiles, ATileThatIsNotFreeOpensDirectly) {
    // The flag is changed after the tile was built and still counts, as it is read at the tap.
    SceneNode::Find("Lullaby Tile")->GetComponent<HomepageNavigation>()->isFree = false;
    TapNode("Lullaby Tile");
    EXPECT_EQ(Count("Navigating directly"), 1);
    EXPECT_EQ(Count("Navigating with interstitial flow"), 0);
    runner.Step(3);
    EXPECT_EQ(engine.scenes().activeSceneName(), "Lullaby");
}

TEST_F(HomeTiles, ASectionVisitIsReportedWithItsLengthAndNamesTheAdContextFirst) {
    TapNode("Lullaby Tile");
    runner.Step(3);
    auto* section = SceneNode::Find("Lullaby Section")->GetComponent<FakeSection>();
    runner.Step();
    EXPECT_EQ(section->seenScene, "Lullaby");
    EXPECT_EQ(AdManager::Instance()->currentScene, "Lullaby");
    // The visit also takes in a few frames of 1/60 s around these 12.5 s, which is what the
    // tolerance of 0.1 below allows for.
    runner.RunFor(12.5);
    SceneNavigator::NavigateBack();
    runner.Step(3);
    EXPECT_EQ(engine.scenes().activeSceneName(), "HomeScene");
    // Counted rather than merely looked for, so an event sent twice fails as well as one never
    // sent.
    int entered = 0, exited = 0;
    for (auto& e : analytics->events()) {
        if (e.name == "section_entered") {
            ++entered;
            EXPECT_EQ(e.Param("section_name"), "Lullaby");
        }
        if (e.name == "section_exited") {
            ++exited;
            // The length travels as text; std::stod throws if it is empty or not a number, which
            // also fails the test.
            EXPECT_NEAR(std::stod(e.Param("session_length")), 12.5, 0.1);
        }
    }
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(exited, 1);
    // Were the mark to survive the return, the tile would ignore the next tap and the child could
    // not open the section again.
    EXPECT_FALSE(SceneNode::Find("Lullaby Tile")->GetComponent<HomepageNavigation>()->clicked())
        << "a new home scene has fresh tiles";
}

}  // namespace
}  // namespace pb::test
