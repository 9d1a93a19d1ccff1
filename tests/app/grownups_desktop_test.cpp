// The app as a parent meets it on a desktop: the keyboard's way back (Escape, Ctrl+Q), the
// grown-ups' panel behind the gate and its settings across launches, the consent card's line
// about what goes out with the policy readable inside the app, and the no-speakers sign.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "app/cloud/AdultManager.h"
#include "app/grownups/GrownUpSettings.h"
#include "app/homepage/AboutManager.h"
#include "app/homepage/JustMusic.h"
#include "app/shell/SceneNavigator.h"
#include "app/shell/SplashManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/Renderer.h"
#include "engine/core/Input.h"
#include "engine/net/HttpClient.h"
#include "engine/net/InternetReachability.h"
#include "engine/net/NetworkPolicy.h"
#include "engine/ui/Text.h"
#include "tests/support/AppFixture.h"

namespace pb::test {
namespace {

class GrownUpsDesktop : public AppTest {
  protected:
    void Home() {
        SceneNavigator::NavigateTo("HomeScene");
        runner.Step(3);
        ASSERT_EQ(engine.scenes().activeSceneName(), "HomeScene");
    }
    void Press(KeyCode key) {
        input.Key(key);
        runner.Step(2);
    }
    void CtrlQ() {
        InputState& raw = engine.Service<InputState>();
        raw.Key(KeyCode::LeftControl, true);
        raw.Key(KeyCode::Q, true);
        runner.Step();
        raw.Key(KeyCode::Q, false);
        raw.Key(KeyCode::LeftControl, false);
        runner.Step();
    }
    static bool Showing(const std::string& name) { return SceneNode::Find(name) != nullptr; }
    static std::string TextOf(const std::string& path) {
        SceneNode* n = SceneNode::Find(path);
        Text* t = n ? n->GetComponentInChildren<Text>(true) : nullptr;
        return t ? t->text : "";
    }
    // Answers the open gate rightly, as a grown-up taps it.
    void AnswerGate() {
        AdultManager* gate = AdultManager::Instance();
        ASSERT_TRUE(gate && gate->isOpen());
        if (gate->sum >= 1 && gate->sum <= 10)
            ASSERT_TRUE(TapNode("PC_" + std::to_string(gate->sum)));
        else
            gate->CheckSum(gate->sum);  // 0+0= has no button
        runner.Step(2);
    }
    void OpenGrownUps() {
        ASSERT_TRUE(TapNode("About Button"));
        runner.Step(2);
        AnswerGate();
        ASSERT_TRUE(TapNode("Grown-ups Button"));
        runner.Step(2);
        ASSERT_TRUE(Showing("Close Grown-ups"));
    }
    // out/ beside the test program, to look at after a run.
    void Screenshot(const std::string& file) {
        auto path = std::filesystem::current_path() / "out" / file;
        std::filesystem::create_directories(path.parent_path());
        auto renderer = Renderer::CreateSoftware(1920, 1080);
        ASSERT_NE(renderer, nullptr);
        renderer->Attach(engine);
        runner.Step();
        EXPECT_TRUE(renderer->SaveScreenshot(path.string()));
        renderer->Detach();
    }
};

TEST_F(GrownUpsDesktop, EscapeClosesEachModalLeavesASectionAndAsksBeforeQuitting) {
    Launch();
    Home();
    ASSERT_TRUE(TapNode("Music Button"));
    runner.Step(2);
    ASSERT_TRUE(Showing("Baby Music Modal(Clone)"));
    Press(KeyCode::Escape);
    EXPECT_FALSE(Showing("Baby Music Modal(Clone)"));

    ASSERT_TRUE(TapNode("About Button"));
    runner.Step(2);
    Press(KeyCode::Escape);
    EXPECT_FALSE(AdultManager::Instance()->isOpen()) << "Escape closes the gate as a refusal";
    EXPECT_TRUE(log.Contains("Error"));
    EXPECT_FALSE(Showing("About Panel(Clone)"));

    OpenGrownUps();
    Press(KeyCode::Escape);
    EXPECT_FALSE(Showing("Close Grown-ups")) << "the panel on top goes first";
    EXPECT_TRUE(Showing("About Panel(Clone)"));
    ASSERT_TRUE(TapNode("Policy Here Button"));
    runner.Step(2);
    Press(KeyCode::Escape);
    EXPECT_FALSE(Showing("Privacy Policy Card(Clone)"));
    Press(KeyCode::Escape);
    EXPECT_FALSE(Showing("About Panel(Clone)"));
    EXPECT_TRUE(Showing("Main Panel"));

    // A section: Escape goes home through the paced flow.
    ASSERT_TRUE(TapNode("Instruments Tile"));
    runner.RunFor(1.0);
    ASSERT_EQ(engine.scenes().activeSceneName(), "Instruments");
    Press(KeyCode::Escape);
    runner.RunFor(1.0);
    EXPECT_EQ(engine.scenes().activeSceneName(), "HomeScene");
    EXPECT_TRUE(log.Contains(
        "[InterstitialAdManager] ShowTemplateThenAd called. Force show ad: False, Show template: False"));

    // Home: Ctrl+Q asks a grown-up; a refusal keeps the app, a right answer quits it.
    CtrlQ();
    ASSERT_TRUE(AdultManager::Instance()->isOpen());
    CtrlQ();
    EXPECT_TRUE(AdultManager::Instance()->isOpen()) << "Ctrl+Q leaves an open gate alone";
    ASSERT_TRUE(TapNode("AdultCloseButton"));
    runner.Step(2);
    EXPECT_FALSE(engine.quitting());
    Press(KeyCode::Escape);
    AnswerGate();
    EXPECT_TRUE(engine.quitting());
}

// The first launch changes the settings in the panel; the second reads them and they take effect.
TEST_F(GrownUpsDesktop, SettingsOutliveTheLaunchAndTakeEffect) {
    // Online as far as the app can tell, and kept to this machine.
    engine.Service<NetworkPolicy>().loopbackOnly = true;
    InternetReachability::Set(NetworkReachability::ReachableViaLocalAreaNetwork);
    Launch();
    Home();
    EXPECT_FALSE(HttpClient::Current().requested().empty()) << "with the internet on, the checker probes";
    OpenGrownUps();
    for (const char* tap :
         {"Sound volume Quieter", "Sound volume Quieter", "Internet Switch", "Music Time 15 min"})
        ASSERT_TRUE(TapNode(tap)) << tap;
    runner.Step(2);
    EXPECT_EQ(TextOf("Sound volume Value"), "50%");
    EXPECT_EQ(TextOf("Music volume Value"), "100%");
    EXPECT_EQ(TextOf("Internet Switch"), "Use the internet: Off");
    EXPECT_EQ(TextOf("Data Folder Path"), Paths::DataDir());
    Screenshot("grownups-panel.png");
    ASSERT_TRUE(TapNode("Open Folder"));
    EXPECT_EQ(browser->opened().back(), Paths::DataDir());

    // The second launch: a new engine on the same settings file.
    Engine second;
    second.Service<NetworkPolicy>().loopbackOnly = true;  // whatever happens, nothing leaves this machine
    InternetReachability::Set(NetworkReachability::ReachableViaLocalAreaNetwork);
    second.SetSettings(std::make_unique<SettingsStore>((dataDir / "settings.json").string()));
    Services::Get().Use(std::make_unique<LocalAdNetwork>(LocalAdSettings{}));
    HeadlessRunner run{second};
    RegisterAppScenes(second);
    second.scenes().LoadSceneNow("Splash");
    AudioMixer& mixer = AudioMixer::For(second);
    EXPECT_FLOAT_EQ(mixer.groupVolume(AudioGroup::Sounds), 0.5f);
    EXPECT_FLOAT_EQ(mixer.groupVolume(AudioGroup::Music), 1.0f);

    // A steady tone at 0.4 comes out at 0.2 (below the limiter, so exactly half).
    auto clip = AudioClip::Create("tone", AudioMixer::kSampleRate, 2, AudioMixer::kSampleRate);
    std::vector<float> level(size_t(2 * AudioMixer::kSampleRate), 0.4f);
    clip->SetData(level.data(), level.size(), 0);
    auto* source = SceneNode::Create("Tone")->AddComponent<AudioSource>();
    source->SetClip(clip);
    source->Play();
    std::vector<float> out(2 * 256);
    mixer.Render(out.data(), 256);
    EXPECT_NEAR(out[100], 0.2f, 1e-5f);
    source->SetGroup(AudioGroup::Music);
    mixer.Render(out.data(), 256);
    EXPECT_NEAR(out[100], 0.4f, 1e-5f) << "music keeps its own volume";

    // With the internet off the connectivity checker sends nothing, probe after probe.
    run.RunFor(65);
    EXPECT_TRUE(HttpClient::Current().requested().empty());

    auto* player = SceneNode::Create("Player")->AddComponent<JustMusic>();
    EXPECT_EQ(player->currentDuration, JustMusic::DurationOption::FifteenMinutes);
}

TEST_F(GrownUpsDesktop, TheConsentCardSaysWhatGoesOutAndThePolicyReadsInsideWithoutABrowser) {
    Launch();
    runner.RunFor(12.5);
    ASSERT_TRUE(Showing("Privacy Panel(Clone)"));
    EXPECT_EQ(TextOf("What Goes Out"),
              "To see whether it is online, Playband fetches the front pages of www.google.com and "
              "www.wikipedia.org every 30 seconds. Nothing about your child is sent.");
    Screenshot("consent-card.png");

    browser->noBrowser = true;
    ASSERT_TRUE(TapNode("Read Policy"));
    runner.Step(2);
    ASSERT_TRUE(Showing("Privacy Policy Card(Clone)"));
    EXPECT_TRUE(Showing(SplashManager::NoBrowserNoteName)) << "the card says why it opened";
    Press(KeyCode::Escape);
    EXPECT_FALSE(Showing("Privacy Policy Card(Clone)"));
    EXPECT_TRUE(Showing("Privacy Panel(Clone)")) << "consent is still to be given";
    ASSERT_TRUE(TapNode("Read Here"));
    runner.Step(2);
    EXPECT_TRUE(Showing("Privacy Policy Card(Clone)"));
    EXPECT_FALSE(Showing(SplashManager::NoBrowserNoteName));
}

TEST_F(GrownUpsDesktop, WithoutSpeakersGrownUpsSeeASignAndHelpSaysWhy) {
    Launch();
    for (bool missing : {true, false}) {
        AudioMixer::Get().SetOutputMissing(missing);
        Home();
        EXPECT_EQ(Showing("No Speakers Sign"), missing);
        if (!missing) continue;
        Screenshot("no-speakers.png");
        // The help entry about sound says so (the About panel is made the first time it opens).
        ASSERT_TRUE(TapNode("About Button"));
        runner.Step(2);
        AnswerGate();
        auto* about = SceneNode::FindObjectOfType<AboutManager>();
        ASSERT_NE(about, nullptr);
        Text* answer = about->accordianItems[1]->GetComponentInChildren<Text>(true);
        EXPECT_EQ(answer->text.rfind("No speakers or headphones were found", 0), 0u) << answer->text;
    }
}

}  // namespace
}  // namespace pb::test
