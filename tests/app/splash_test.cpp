// The start-up scene as a child and a parent meet it: logo, splash with a late skip button,
// consent once per installation, then home; the once-per-launch flags reset at every start.
#include <gtest/gtest.h>

#include "app/shell/DeleteIfNotFirstOpen.h"
#include "app/shell/DeleteIfNotFirstOpenAlt.h"
#include "app/shell/SceneNavigator.h"
#include "app/shell/SplashManager.h"
#include "tests/support/AppFixture.h"

namespace pb::test {
namespace {

class Splash : public AppTest {
  protected:
    // Looks a node up by its exact name, so a panel made from a template is asked for with its
    // "(Clone)" suffix.
    bool Shown(const std::string& name) { return SceneNode::Find(name) != nullptr; }
};

TEST_F(Splash, FirstLaunchShowsSplashThenConsentAndGoesHomeOnceAccepted) {
    Launch();
    EXPECT_EQ(first, "Splash");
    EXPECT_TRUE(Shown("Logo Panel"));
    runner.RunFor(0.2);
    EXPECT_FALSE(Shown("Logo Panel"));
    EXPECT_TRUE(Shown("Splash Panel(Clone)"));
    EXPECT_FALSE(Shown("Skip")) << "the skip button waits two seconds";
    runner.RunFor(2.8);  // the child presses skip at 3 s, twice
    SceneNode* skip = SceneNode::Find("Skip");
    ASSERT_TRUE(TapNode("Skip"));
    // The old pointer is only compared, never followed, as the node may have gone with the first
    // tap. The second tap is made only while the same button is still found.
    if (SceneNode::Find("Skip") == skip) TapNode("Skip");
    runner.Step(2);
    // A count by tag shows a duplicate, which a lookup by name would hide: Find gives one node
    // however many share the name.
    EXPECT_EQ(SceneNode::FindAllWithTag("Selector_3").size(), 1u) << "the second skip does nothing";
    EXPECT_FALSE(Shown("Splash Panel(Clone)"));
    ASSERT_TRUE(Shown("Privacy Panel(Clone)"));

    TapNode("Read Policy");
    TapNode("Read Policy");
    ASSERT_EQ(browser->opened().size(), 2u);
    EXPECT_EQ(browser->opened()[0], std::string(PLAYBAND_POLICY_HOST) + "/privacy-policy.html");
    EXPECT_TRUE(Shown("Privacy Panel(Clone)"));

    TapNode("Accept");
    runner.Step(3);
    EXPECT_TRUE(log.Contains("Privacy Policy Accepted"));
    EXPECT_EQ(engine.scenes().activeSceneName(), "HomeScene");
    // A second store opened on the file reads what is on disk, so this proves the consent was
    // saved and not just set in memory.
    EXPECT_EQ(SettingsStore((dataDir / "settings.json").string()).GetInt("PrivacyAccepted"), 1);
    runner.RunFor(12);  // the splash's own 11.9 s timer ended with its scene
    EXPECT_EQ(engine.scenes().activeSceneName(), "HomeScene");
}

TEST_F(Splash, WithConsentGivenTheTimerGoesStraightHomeAndResetsTheLaunchFlags) {
    {
        // The block closes this store before Launch, which then reads the saved file.
        SettingsStore s((dataDir / "settings.json").string());
        s.SetInt("PrivacyAccepted", 1);
        // Both flags start at 1 and are read back below with a default of -1, so a 0 can only come
        // from the reset having written it.
        s.SetInt("MidiSceneManager.HowToShown", 1);
        s.SetInt("IsFirstOpenAlt", 1);
        s.Save();
    }
    Launch();
    runner.Step();
    EXPECT_EQ(engine.settings().GetInt("MidiSceneManager.HowToShown", -1), 0);
    EXPECT_EQ(engine.settings().GetInt("IsFirstOpenAlt", -1), 0);
    // With the frame above this is about 11.92 s after Launch, still on the splash; 0.2 s more
    // makes 12.12 s, so the change to home must fall between the two.
    runner.RunFor(11.9);
    EXPECT_EQ(engine.scenes().activeSceneName(), "Splash");
    runner.RunFor(0.2);
    EXPECT_EQ(engine.scenes().activeSceneName(), "HomeScene");
    EXPECT_FALSE(Shown("Privacy Panel(Clone)"));
    EXPECT_EQ(SceneNavigator::History(), (std::vector<std::string>{"Splash", "HomeScene"}));
}

TEST_F(Splash, AMissingConsentPanelIsReportedAndTheChildStillGetsHomeWithoutConsentStored) {
    Launch();
    auto* splash = SceneNode::FindObjectOfType<SplashManager>();
    ASSERT_NE(splash, nullptr);
    // Emptied before the timer runs out, so the splash finds no panel at the moment it wants to
    // show one.
    splash->privacyPolicyPanel.Reset();
    runner.RunFor(12.5);
    EXPECT_TRUE(
        log.Contains("[SplashManager] The consent panel is missing; going home without asking for consent"));
    EXPECT_EQ(engine.scenes().activeSceneName(), "HomeScene");
    EXPECT_EQ(engine.settings().GetInt("PrivacyAccepted", 0), 0);
}

TEST_F(Splash, FirstOpenObjectsShowOnceEverAndOncePerLaunchAcrossTwoLaunches) {
    auto make = [](const char* name, bool alt) {
        auto* n = SceneNode::Create(name);
        if (alt)
            n->AddComponent<DeleteIfNotFirstOpenAlt>();
        else
            n->AddComponent<DeleteIfNotFirstOpen>();
        // A handle turns false once its node is destroyed, so the checks after the next frame can
        // ask whether the component deleted its own node. A plain pointer would dangle there.
        return Handle<SceneNode>(n);
    };
    for (int launch = 1; launch <= 2; ++launch) {
        SCOPED_TRACE(launch);
        Launch();       // the settings file read afresh from the same folder
        runner.Step();  // the splash resets the per-launch flags in its first frame
        // Two nodes of each kind, in this order: the first may use up the flag and the second must
        // find it used. In launch 1 "First ever" stays; in launch 2 both "ever" nodes go, while
        // "First this launch" stays both times.
        auto firstEver = make("First ever", false), againEver = make("Again ever", false);
        auto firstNow = make("First this launch", true), againNow = make("Again this launch", true);
        runner.Step();
        EXPECT_EQ(static_cast<bool>(firstEver), launch == 1);
        EXPECT_FALSE(againEver);
        EXPECT_TRUE(firstNow);
        EXPECT_FALSE(againNow);
        EXPECT_EQ(engine.settings().GetInt("MidiSceneManager.HowToShown", -1), 0);
    }
}

}  // namespace
}  // namespace pb::test
