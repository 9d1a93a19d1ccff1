// The home screen as a child and a grown-up use it: the About button behind the parental gate,
// the About and help pages, the outside links, and the music modal over the home music.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "app/ads/AdManager.h"
#include "app/cloud/AdultManager.h"
#include "app/homepage/AboutManager.h"
#include "app/homepage/HomepageManager.h"
#include "app/homepage/HomepageUnicorn.h"
#include "app/homepage/JustMusic.h"
#include "app/shell/SceneNavigator.h"
#include "engine/anim/Puppet.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/HeadlessAudioDevice.h"
#include "engine/backend/Renderer.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "tests/support/AppFixture.h"

namespace pb::test {
namespace {

// Opens the real home scene and uses it by tapping nodes by name, as a finger would, then reads
// the scene back: which panels can be found, what the gate shows, how loud the mascot's voice is
// and which links the browser was given. The gate, the panels and the music modal silence the
// mascot by its volume, so VoiceVolume tells in many tests whether the screen is back to itself.
// SceneNode::Find passes over hidden nodes, which lets a null result stand for "not showing".
class HomepageScreen : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        Launch();
        SceneNavigator::NavigateTo("HomeScene");
        runner.Step(3);
        ASSERT_EQ(engine.scenes().activeSceneName(), "HomeScene");
        // Drops what the launch and the navigation logged, so the tests count lines from the home
        // screen alone.
        log.Clear();
    }

    // The shape the mascot's mouth shows now ("smile", "open", "o", "chomp"…).
    static std::string Mouth() {
        Puppet* puppet = SceneNode::FindObjectOfType<HomepageUnicorn>()->puppet.Get();
        const SkeletonData& data = puppet->skeleton()->data();
        // The skeleton's live slots stand in the same order as its data, so the index found by
        // name in one serves for the other. A negative attachment means the slot is empty, which
        // gives "" just as a skeleton without a mouth does.
        for (size_t i = 0; i < data.slots.size(); ++i)
            if (data.slots[i].name == "mouth") {
                const int a = puppet->skeleton()->slots()[i].attachment;
                return a < 0 ? "" : data.slots[i].attachments[size_t(a)].name;
            }
        return "";
    }
    // out/ beside the test program (in the build folder), to look at after a run.
    void Screenshot(const std::string& file) {
        auto path = std::filesystem::current_path() / "out" / file;
        std::filesystem::create_directories(path.parent_path());
        auto renderer = Renderer::CreateSoftware(1920, 1080);
        ASSERT_NE(renderer, nullptr);
        renderer->Attach(engine);
        // This step draws the picture, but it also moves the app on by a frame, which counts in a
        // test that watches the time.
        runner.Step();
        EXPECT_TRUE(renderer->SaveScreenshot(path.string()));
        renderer->Detach();
    }

    // Taps the centre of `node` (for nodes whose names repeat, such as the help headers).
    void Tap(SceneNode* node) {
        ASSERT_NE(node, nullptr);
        Rect r;
        // A failed assertion leaves this helper without tapping, but the test that called it
        // carries on.
        ASSERT_TRUE(node->transform().ScreenRect(r));
        input.Tap(r.center());
    }
    float VoiceVolume() { return SceneNode::Find("Unicorn Manager")->GetComponent<AudioSource>()->volume(); }
    // Reached through the manager's handle and not by name, since the panel has to be examined
    // while it is hidden too.
    SceneNode* MainPanel() { return SceneNode::FindObjectOfType<HomepageManager>()->mainPanel.Get(); }
    SceneNode* AboutPanel() { return SceneNode::Find("About Panel(Clone)"); }
    // The gate's question "a+b=" answered.
    int GateSum() {
        const std::string q = SceneNode::Find("Question")->GetComponent<Text>()->text;
        // For "3+4=" the two parts are "3" and "4="; std::stoi stops at the sign, so the sum is 7.
        return std::stoi(q.substr(0, q.find('+'))) + std::stoi(q.substr(q.find('+') + 1));
    }
    void OpenAboutThroughGate() {
        ASSERT_TRUE(TapNode("About Button"));
        ASSERT_TRUE(AdultManager::Instance()->isOpen());
        int sum = GateSum();
        if (sum == 0) GTEST_SKIP() << "0+0= has no answer button";
        ASSERT_TRUE(TapNode("PC_" + std::to_string(sum)));
        runner.Step();
        ASSERT_NE(AboutPanel(), nullptr);
    }

    // With false the samples heard are not kept, as these tests ask what plays and not how it
    // sounds.
    HeadlessAudioDevice audio{engine, false};
};

TEST_F(HomepageScreen, TheHomeScreenHasItsMascotButtonsAndTalkingUnicorn) {
    ASSERT_NE(SceneNode::Find("About Button"), nullptr);
    ASSERT_NE(SceneNode::Find("Music Button"), nullptr);
    auto* unicorn = SceneNode::Find("Unicorn Manager")->GetComponent<HomepageUnicorn>();
    ASSERT_NE(unicorn, nullptr);
    EXPECT_TRUE(unicorn->animationRoutine.running()) << "the mascot greets the child at once";
    EXPECT_EQ(unicorn->greetingsSounds.size(), unicorn->greetings.size());
    // Equal sizes alone would also pass with clips that failed to load, so every entry is checked
    // for null.
    for (auto& clip : unicorn->greetingsSounds) EXPECT_NE(clip, nullptr) << "every greeting is spoken";
    auto* music = SceneNode::Find("Home Music")->GetComponent<AudioSource>();
    EXPECT_TRUE(music->isPlaying()) << "the home music plays";
}

TEST_F(HomepageScreen, TheMascotsMouthMovesForAsLongAsItSpeaksAndATapMakesItGiggle) {
    auto* unicorn = SceneNode::FindObjectOfType<HomepageUnicorn>();
    AudioSource* voice = unicorn->audioSource.Get();
    const float start = Time::time();
    // Every half second in which the voice sounds throughout, the mouth changes shape.
    int spoken = 0, frozen = 0;
    while (Time::time() - start < 6.25f) {
        std::set<std::string> shapes;
        bool sounding = true;
        for (int f = 0; f < 30; ++f) {
            runner.Step();
            // Stays true only if the voice played in all 30 frames. A window with a pause between
            // lines is left out below, since a still mouth is right there.
            sounding = sounding && voice->isPlaying();
            shapes.insert(Mouth());
        }
        if (!sounding) continue;
        ++spoken;
        // One shape through a whole half second of speech means the mouth did not move.
        if (shapes.size() < 2) ++frozen;
    }
    // Makes sure enough windows were judged; with no speech at all, zero frozen ones would prove
    // nothing.
    EXPECT_GE(spoken, 6);
    EXPECT_EQ(frozen, 0);
    // Mid-line at 6.3 s, mouth open.
    runner.RunUntil([&] { return Time::time() - start >= 6.3f - 1 / 60.0f; }, 1);
    EXPECT_TRUE(voice->isPlaying());
    Screenshot("home/mascot-talking.png");
    EXPECT_EQ(Mouth(), "open");

    ASSERT_TRUE(TapNode("Unicorn Tap Area"));
    runner.Step();
    EXPECT_TRUE(unicorn->isReacting());
    EXPECT_EQ(unicorn->rigAnimationState->GetCurrent(0)->animation().name, "A_movements/jump");
    // Checked first, because a missing clip and a missing tap sound would compare as equal.
    ASSERT_NE(voice->clip(), nullptr);
    EXPECT_EQ(voice->clip(), unicorn->tapSound);
    EXPECT_TRUE(voice->isPlaying()) << "the giggle";
    Screenshot("home/mascot-giggle.png");
    ASSERT_TRUE(runner.RunUntil([&] { return !unicorn->isReacting(); }, 3));
    EXPECT_TRUE(unicorn->playAnimationRandomly) << "and it talks on";

    // Over the music modal a tap in the same place is the modal's, not the mascot's.
    ASSERT_TRUE(TapNode("Music Button"));
    runner.Step();
    // True here says the node was found and its place tapped, not that it got the tap: the modal
    // lies above it.
    ASSERT_TRUE(TapNode("Unicorn Tap Area"));
    runner.Step();
    EXPECT_FALSE(unicorn->isReacting());
}

TEST_F(HomepageScreen, TheRightAnswerOpensAboutWhileTheMascotStaysSilentUntilBack) {
    OpenAboutThroughGate();
    EXPECT_FALSE(AdultManager::Instance()->isOpen());
    EXPECT_FALSE(MainPanel()->activeSelf());
    EXPECT_EQ(VoiceVolume(), 0) << "silent while the About panel is open";
    // The panel hangs from the canvas, beside the main panel. Under the main panel it would be
    // hidden together with it.
    EXPECT_EQ(AboutPanel()->parent(), SceneNode::Find("Main Canvas"));

    ASSERT_TRUE(TapNode("Back Button"));
    runner.Step();
    EXPECT_EQ(AboutPanel(), nullptr);
    EXPECT_TRUE(MainPanel()->activeSelf());
    EXPECT_EQ(VoiceVolume(), 1);
}

TEST_F(HomepageScreen, AWrongAnswerOrClosingTheGateKeepsAboutShutAndTheMascotSpeaksAgain) {
    for (const char* way : {"wrong answer", "AdultCloseButton", "AdultClosePanel"}) {
        SCOPED_TRACE(way);
        // Clears the line logged by the way before, so the count of 1 below holds for each way on
        // its own.
        log.Clear();
        ASSERT_TRUE(TapNode("About Button"));
        EXPECT_EQ(VoiceVolume(), 0) << "silent while the gate asks";
        // The wrong answer is the sum modulo 10, plus 1: 7 gives 8 and 10 gives 1. For sums from 0
        // to 10 this is always a button from 1 to 10 and never the right one.
        const std::string target = way;
        if (target == "wrong answer")
            ASSERT_TRUE(TapNode("PC_" + std::to_string(GateSum() % 10 + 1)));
        else if (target == "AdultClosePanel")
            input.Tap({40, 40});  // the dimmed screen around the card
        else
            ASSERT_TRUE(TapNode(target));
        runner.Step();
        // All three ways end in the same refusal, which logs one line; two would mean the refusal
        // was handled twice.
        EXPECT_EQ(log.Count("Error"), 1);
        EXPECT_EQ(VoiceVolume(), 1);
        EXPECT_EQ(AboutPanel(), nullptr);
        EXPECT_TRUE(MainPanel()->activeSelf());
        EXPECT_FALSE(AdultManager::Instance()->isOpen());
    }
}

TEST_F(HomepageScreen, WithoutAGateAboutOpensWithoutAQuestion) {
    Destroy(AdultManager::Instance());
    // Gives the destruction a frame to take effect, so the tap below finds no gate.
    runner.Step();
    ASSERT_TRUE(TapNode("About Button"));
    runner.Step();
    EXPECT_NE(AboutPanel(), nullptr);
    EXPECT_EQ(SceneNode::Find("Question"), nullptr);
    EXPECT_FALSE(MainPanel()->activeSelf());
}

TEST_F(HomepageScreen, HelpEntriesOpenOneAtATime) {
    OpenAboutThroughGate();
    // The pointer is kept while the page shows, because Find would no longer return it once the
    // Help tab has hidden it.
    SceneNode* about = SceneNode::Find("About Content");
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(SceneNode::Find("Help Content"), nullptr) << "the about page shows first";
    ASSERT_TRUE(TapNode("Help Tab"));
    ASSERT_NE(SceneNode::Find("Help Content"), nullptr);
    EXPECT_FALSE(about->activeSelf());

    // The headers share one name, so each is reached through its numbered entry.
    auto header = [](int n) { return SceneNode::Find("Help " + std::to_string(n))->FindChild("Header"); };
    // A closed entry's body cannot be found, so finding it is the same as the entry being open.
    auto open = [](int n) { return SceneNode::Find("Help Body " + std::to_string(n)) != nullptr; };
    EXPECT_FALSE(open(1) || open(2) || open(3) || open(4)) << "every entry starts closed";
    Tap(header(1));
    EXPECT_TRUE(open(1));
    Tap(header(1));
    EXPECT_FALSE(open(1)) << "a second tap closes it";
    // Opens the first entry again, so that the tap on the second has something to close.
    Tap(header(1));
    Tap(header(2));
    EXPECT_TRUE(open(2));
    EXPECT_FALSE(open(1)) << "another entry closes the first";

    ASSERT_TRUE(TapNode("About Tab"));
    EXPECT_TRUE(about->activeSelf());
    EXPECT_EQ(SceneNode::Find("Help Content"), nullptr);
}

TEST_F(HomepageScreen, LinksOpenTheMakersPagesInTheBrowser) {
    OpenAboutThroughGate();
    ASSERT_TRUE(TapNode("Privacy Link"));
    ASSERT_TRUE(TapNode("Website Link"));
    const std::string host = PLAYBAND_POLICY_HOST;
    // The order matters in this comparison: the addresses stand as they were tapped, the privacy
    // page first.
    EXPECT_EQ(browser->opened(), (std::vector<std::string>{host + "/privacy-policy.html", host + "/"}));
}

TEST_F(HomepageScreen, TheMusicModalPausesTheHomeMusicAndClosingItBringsItBack) {
    auto* music = SceneNode::Find("Home Music")->GetComponent<AudioSource>();
    // Moves the home music away from its beginning. At 0 a restart could not be told from a resume
    // in the check at the end.
    runner.RunFor(1);
    float before = music->time();
    ASSERT_TRUE(TapNode("Music Button"));
    Settle();  // the banner's load is answered on the network's thread
    ASSERT_NE(SceneNode::Find("Baby Music Modal(Clone)"), nullptr);
    EXPECT_TRUE(music->isPaused());
    EXPECT_EQ(VoiceVolume(), 0);
    EXPECT_TRUE(AdManager::Instance()->IsBannerAdShowing()) << "the modal shows the banner";

    ASSERT_TRUE(TapNode("Play Button"));
    // A second of the modal's own music passes while the home music is paused. Had that run on
    // unheard, it would end up a second too far, well outside the 0.1 allowed below.
    runner.RunFor(1);
    auto* player = SceneNode::FindObjectOfType<JustMusic>();
    ASSERT_TRUE(player->audioSource->isPlaying());
    EXPECT_EQ(player->audioClips.size(), 10u) << "soothing tunes";

    ASSERT_TRUE(TapNode("Close Button"));
    runner.Step();
    EXPECT_EQ(SceneNode::Find("Baby Music Modal(Clone)"), nullptr);
    // Looks for the component as well as the modal's node, so a player left behind somewhere else
    // would be noticed.
    EXPECT_EQ(SceneNode::FindObjectOfType<JustMusic>(), nullptr);
    EXPECT_FALSE(AdManager::Instance()->IsBannerAdShowing());
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NEAR(music->time(), before, 0.1) << "resumes where it was paused";
    EXPECT_EQ(VoiceVolume(), 1);
}

TEST_F(HomepageScreen, TheChosenDurationCarriesTheMark) {
    ASSERT_TRUE(TapNode("Music Button"));
    runner.Step();
    auto marked = [] {
        std::string on;
        // Joins the names of all marked options, so two marks at once give a longer string and
        // fail, just as no mark gives an empty one.
        for (const char* option : {"Until Stopped", "Five Minutes", "Fifteen Minutes"})
            if (SceneNode::Find(option)->FindChild(JustMusic::NoSelectedName)->activeSelf()) on += option;
        return on;
    };
    EXPECT_EQ(marked(), "Until Stopped");
    ASSERT_TRUE(TapNode("Fifteen Minutes"));
    // Read without a step in between: the mark has moved by the time the tap returns.
    EXPECT_EQ(marked(), "Fifteen Minutes");
    ASSERT_TRUE(TapNode("Five Minutes"));
    EXPECT_EQ(marked(), "Five Minutes");
    EXPECT_EQ(SceneNode::FindObjectOfType<JustMusic>()->currentDuration,
              JustMusic::DurationOption::FiveMinutes);
    EXPECT_EQ(SceneNode::Find("Pause Button"), nullptr) << "only play shows while stopped";
    ASSERT_TRUE(TapNode("Play Button"));
    // Play and pause take turns: starting the music hides the one and shows the other, so a child
    // never sees both.
    EXPECT_EQ(SceneNode::Find("Play Button"), nullptr);
    EXPECT_NE(SceneNode::Find("Pause Button"), nullptr);
}

}  // namespace
}  // namespace pb::test
