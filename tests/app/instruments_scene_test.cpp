// The instruments scene as a child meets it: opened from home, a glide across the keys, another
// instrument, a fling of the music list, and home again; what is heard and seen along the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "app/ads/AdManager.h"
#include "app/ads/InterstitialAdManager.h"
#include "app/instruments/CharacterController.h"
#include "app/instruments/InstrumentManager.h"
#include "app/instruments/PopUpFloat.h"
#include "app/shared/SidebarManager.h"
#include "app/shell/SceneNavigator.h"
#include "engine/anim/Puppet.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/WavFile.h"
#include "engine/automation/ScriptDriver.h"
#include "engine/backend/HeadlessAudioDevice.h"
#include "engine/backend/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/support/AppFixture.h"

namespace pb::test {
namespace {

// The whole app is launched and led through the instruments section by node names, as a user would
// tap it. Open() navigates there and waits for the scene; the tests then tap or glide, and check
// the manager's state, the playing clips, recorded samples or rendered pixels. Many also leave a
// picture or a sound file under out/ for a person to look at. SetUp() launches the app first, so
// Open() can rely on a running navigator.
class InstrumentsScene : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        Launch();
    }
    // Opens the section, from the home screen's tile or straight away.
    void Open(bool fromHome = false) {
        if (fromHome) {
            SceneNavigator::NavigateTo("HomeScene");
            runner.Step(3);
            // A failed ASSERT inside a helper leaves only that helper; the calling test carries on
            // and will report further failures of its own.
            ASSERT_TRUE(TapNode("Instruments Tile"));
        } else {
            SceneNavigator::NavigateTo("Instruments");
        }
        // The wait gives up after five seconds without failing; the check that follows turns a
        // timeout into a test failure.
        runner.RunUntil([&] { return engine.scenes().activeSceneName() == "Instruments"; }, 5);
        ASSERT_EQ(engine.scenes().activeSceneName(), "Instruments");
        Settle();
        runner.Step(3);
    }
    // A missing node is reported by name, but the caller still gets a point, the centre of an
    // empty rectangle, so later failures may only be the result of this one.
    Vec2 Center(const std::string& name) {
        Rect r;
        SceneNode* n = SceneNode::Find(name);
        EXPECT_TRUE(n && n->transform().ScreenRect(r)) << name;
        return r.center();
    }
    static int SoundsOf(const std::string& prefix) {
        int n = 0;
        // rfind with position 0 is a starts-with test: it can match only at the very beginning of
        // the clip name.
        for (auto& s : AudioSource::Playing()) n += s.clip.rfind(prefix, 0) == 0;
        return n;
    }
    static SidebarManager* List() { return SceneNode::FindObjectOfType<SidebarManager>(); }
    // Keeps the list's tune out of the recorded sound, so that a loudness check measures the keys
    // alone.
    static void MuteTheList() {
        for (auto& source : List()->audioSource) source->SetMute(true);
    }
    // out/ beside the test program (in the build folder), to look at after a run.
    static std::filesystem::path Out(const std::string& file) {
        // The path hangs on the working directory, so the files land beside the program only when
        // it is started from there.
        auto path = std::filesystem::current_path() / "out" / file;
        std::filesystem::create_directories(path.parent_path());
        return path;
    }
    // Gives the root mean square of the samples from an index to the end: 0.3 and 0.4 give
    // sqrt(0.25 / 2), about 0.35. A start at or past the end gives 0, which also avoids dividing
    // by zero or wrapping the unsigned difference.
    static double Rms(const std::vector<float>& samples, size_t from) {
        double sum = 0;
        for (size_t i = from; i < samples.size(); ++i) sum += double(samples[i]) * samples[i];
        return samples.size() > from ? std::sqrt(sum / double(samples.size() - from)) : 0;
    }
    void Screenshot(const std::string& file) {
        auto renderer = Renderer::CreateSoftware(1920, 1080);
        ASSERT_NE(renderer, nullptr);
        renderer->Attach(engine);
        // The renderer draws as a frame runs, so every screenshot moves the app on by one step.
        runner.Step();
        EXPECT_TRUE(renderer->SaveScreenshot(Out(file).string()));
        renderer->Detach();
    }
};

TEST_F(InstrumentsScene, OpensFromHomeWithTheBannerThePianoPlayerAndNoInterstitial) {
    Open(true);
    AdManager* ads = AdManager::Instance();
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->currentScene, "Instruments");
    EXPECT_TRUE(ads->IsBannerAdShowing());
    InstrumentManager* manager = InstrumentManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->currentInstrumentIndex(), 0);
    ASSERT_NE(manager->currentCharacter(), nullptr);
    EXPECT_EQ(manager->currentCharacter()->name(), "Piano Player(Clone)");
    EXPECT_EQ(CountEvents("interstitial_ad_impression"), 0);
    // The ring is a gauge of the selection: full on the chosen instrument and empty on the others.
    EXPECT_EQ(SceneNode::Find("Piano Selector")->FindChild("Highlight")->GetComponent<Image>()->fillAmount,
              1);
    EXPECT_EQ(SceneNode::Find("Drums Selector")->FindChild("Highlight")->GetComponent<Image>()->fillAmount,
              0);
    // Passing through the home screen must not count as a second entry.
    EXPECT_EQ(CountEvents("section_entered"), 1);
    Screenshot("instruments/opened.png");
}

TEST_F(InstrumentsScene, TheInterstitialCardCoversThePlayerCompletely) {
    Open();
    auto renderer = Renderer::CreateSoftware(960, 540);
    ASSERT_NE(renderer, nullptr);
    renderer->Attach(engine);
    // Any movement between two frames would count as differing pixels, so the animation has to
    // stand still.
    runner.SetTimeScale(0);  // the player holds its pose: only what the test changes differs
    Puppet* player = InstrumentManager::Instance()->currentCharacter()->GetComponentInChildren<Puppet>();
    ASSERT_NE(player, nullptr);
    // The picture with and without the player.
    auto pictures = [&] {
        std::vector<uint32_t> with, without;
        runner.Step();
        renderer->ReadPixels(with);
        player->SetEnabled(false);
        runner.Step();
        renderer->ReadPixels(without);
        player->SetEnabled(true);
        size_t differ = 0;
        for (size_t i = 0; i < with.size(); ++i) differ += with[i] != without[i];
        return differ;
    };
    // This first count proves that the method can see the player; without it, the zero expected
    // later could just mean that nothing was ever drawn. The limit is about 2% of the 960 by 540
    // picture.
    EXPECT_GT(pictures(), 10000u) << "the player is on the stage";
    // The ad is forced, so the first-ad delay cannot hold it back, and no celebration template
    // comes before it.
    InterstitialAdManager::Instance()->ShowTemplateThenAd([] {}, true, false);
    Settle(4);
    ASSERT_NE(SceneNode::Find("Interstitial Ad"), nullptr);
    EXPECT_EQ(pictures(), 0u) << "no pixel of the player shows through the card or its shade";
    renderer->Detach();
}

TEST_F(InstrumentsScene, AGlideAcrossTheKeysIsHeardNoteByNote) {
    Open();
    // Created after the scene has opened, so the recording starts with a settled scene and not
    // with the home screen.
    HeadlessAudioDevice speakers(engine);
    MuteTheList();
    runner.Step(10);
    EXPECT_LT(Rms(speakers.played(), 0), 1e-4) << "quiet before the first key";
    // Marks where the silence ends; measuring from here keeps the quiet frames from thinning out
    // the average.
    const size_t before = speakers.played().size();
    input.Press(Center("Key 0"));
    // 36 moves over nine key steps make four per key, enough for the finger to be seen on each key
    // on its way.
    input.Glide(Center("Key 0"), Center("Key 9"), 36);
    input.Release(Center("Key 9"));
    std::map<std::string, int> heard;
    for (auto& p : AudioSource::Playing()) ++heard[p.clip];
    // A key that was skipped reads as 0 and one that retriggered as 2, so exactly 1 catches both.
    for (int k = 0; k < 10; ++k) EXPECT_EQ(heard["Piano " + std::to_string(k)], 1) << "key " << k;
    // The voices have started, but the device needs some frames to play them into its buffer.
    runner.Step(6);
    EXPECT_GT(Rms(speakers.played(), before), 0.01) << "the notes are audible";
    EXPECT_NE(InstrumentManager::Instance()->currentCharacterController()->currentState(),
              CharacterController::AnimationState::Idle);
    Screenshot("instruments/glide.png");
}

TEST_F(InstrumentsScene, EveryInstrumentHasTenNotesAndItsOwnPlayer) {
    Open();
    const char* instruments[] = {"Piano", "Xylophone", "Guitar", "Drums", "Trumpet", "Violin"};
    // The order of the names is the order of the instruments in the manager, so the index checks
    // depend on it. Piano is selected from the start; tapping it again must leave it selected.
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(instruments[i]);
        ASSERT_TRUE(TapNode(std::string(instruments[i]) + " Selector"));
        runner.Step(2);
        InstrumentManager* manager = InstrumentManager::Instance();
        EXPECT_EQ(manager->currentInstrumentIndex(), i);
        EXPECT_EQ(manager->currentCharacter()->name(), std::string(instruments[i]) + " Player(Clone)");
        // An ASSERT, because the loop and the indexing further down need a list of the right
        // length.
        ASSERT_EQ(manager->instruments[i].keyboardSounds.size(), 10u);
        for (auto& clip : manager->instruments[i].keyboardSounds) {
            ASSERT_NE(clip, nullptr);
            EXPECT_GT(clip->length(), 0.2f);
        }
        ASSERT_TRUE(TapNode("Key 4"));
        // Notes of the instruments before may still ring; the name prefix keeps them out of the
        // count.
        EXPECT_EQ(SoundsOf(std::string(instruments[i]) + " 4"), 1) << "its own sound";
    }
    EXPECT_NE(InstrumentManager::Instance()->instruments[3].keyboardSounds[0]->data(),
              InstrumentManager::Instance()->instruments[3].keyboardSounds[1]->data())
        << "ten different drums";
    Screenshot("instruments/violin.png");
}

TEST_F(InstrumentsScene, TheViolinistBowsAndPopUpsFloatUpFadingUntilTheyGo) {
    Open();
    ASSERT_TRUE(TapNode("Violin Selector"));
    runner.Step(2);
    SceneNode* player = InstrumentManager::Instance()->currentCharacter();
    ASSERT_NE(player, nullptr);
    auto* puppet = player->FindChild("Body")->GetComponent<Puppet>();
    const SkeletonData& data = *puppet->skeletonData();
    // Returns the name of the attachment a slot shows now. A negative index means that the slot is
    // empty and gives an empty name, which cannot match the expected one.
    auto shown = [&](const char* slot) {
        int a = puppet->skeleton()->slots()[data.FindSlot(slot)].attachment;
        return a < 0 ? std::string() : data.slots[data.FindSlot(slot)].attachments[a].name;
    };
    EXPECT_EQ(shown("instrument0"), "violin");
    EXPECT_EQ(shown("propR"), "violin") << "the bow";

    ASSERT_TRUE(TapNode("Key 2"));
    SceneNode* pop = nullptr;
    for (auto& child : SceneNode::Find("Main Canvas")->children())
        if (child->name().rfind("Key Pop", 0) == 0) pop = child;
    ASSERT_NE(pop, nullptr);
    ASSERT_NE(pop->GetComponent<PopUpFloat>(), nullptr);
    // The handle turns false when the node is destroyed. The raw pointers pop and group do not, so
    // the loop checks the handle before it touches either of them.
    Handle<SceneNode> alive = pop;
    auto* group = pop->GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    float y = pop->transform().position().y, alpha = group->alpha;
    // Four rounds of 0.4 s and their taps come to a little over 1.6 s, inside the two-second life;
    // the half second after the loop carries it past the end.
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(TapNode(std::string("Key ") + std::to_string(3 + i)));  // more pop-ups in flight
        runner.RunFor(0.4);
        ASSERT_TRUE(alive) << "gone too soon";
        EXPECT_GT(pop->transform().position().y, y) << "rising at " << i;
        // Equal is allowed because the pop-up stays fully opaque for the first part of its life,
        // whereas its height must grow in every round.
        EXPECT_LE(group->alpha, alpha) << "fading at " << i;
        y = pop->transform().position().y;
        alpha = group->alpha;
    }
    EXPECT_LT(alpha, 0.3f) << "nearly clear near the end of its life";
    Screenshot("instruments/violin_popups.png");
    runner.RunFor(0.5);
    EXPECT_FALSE(alive) << "destroyed after its two seconds, as before";
}

TEST_F(InstrumentsScene, AFlungListComesToRestWithOneTunePlaying) {
    Open();
    SidebarManager* list = List();
    ASSERT_TRUE(list->isInitialized());
    ASSERT_EQ(list->sourceCount(), 6);
    const Vec2 slot = Center("SELECTEDBG");
    // 600 units in 0.08 s is 7500 units a second, fast enough to be a fling and not a slow drag,
    // so the list has to coast and then settle by itself.
    input.Drag({slot.x, 200}, {slot.x, 800}, 0.08);
    ASSERT_TRUE(runner.RunUntil([&] { return list->isResting(); }, 8));
    int playing = 0;
    for (auto& source : list->audioSource) playing += source->isPlaying();
    // Exactly one, so neither silence nor two tunes over each other will pass; the next check ties
    // that one to the slot.
    EXPECT_EQ(playing, 1);
    EXPECT_TRUE(list->audioSource[list->MusicIndexInSlot()]->isPlaying());
    Rect item, highlight;
    ASSERT_TRUE(list->ItemInSlot()->transform().ScreenRect(item));
    ASSERT_TRUE(SceneNode::Find("SELECTEDBG")->transform().ScreenRect(highlight));
    EXPECT_NEAR(item.center().y, highlight.center().y, 0.5)
        << "the tune rests in the middle of the highlight";
    Screenshot("instruments/list.png");
}

TEST_F(InstrumentsScene, TheHomeButtonLeadsBackAndTheBannerGoes) {
    Open();
    ASSERT_TRUE(TapNode("Home Button"));
    runner.RunUntil([&] { return engine.scenes().activeSceneName() == "HomeScene"; }, 5);
    EXPECT_EQ(engine.scenes().activeSceneName(), "HomeScene");
    // The manager belongs to the scene. Its instance must be cleared on leaving, or later callers
    // would reach a destroyed object.
    EXPECT_EQ(InstrumentManager::Instance(), nullptr);
    EXPECT_EQ(CountEvents("section_exited"), 1);
}

// The scripted visit (the same lines, with screenshots, make the closing note's pictures and
// sound): home, a glide across the keys, another instrument, a fling of the list.
const char* kVisit = R"(wait 1.0
tap-node Instruments Tile
wait 1.0
drag 120 186 1420 186 1.2
wait 1.0
tap-node Xylophone Selector
wait 0.5
drag 1420 186 120 186 1.0
key 5
wait 0.5
drag 1715 300 1715 900 0.1
wait 4.0
)";

TEST_F(InstrumentsScene, AScriptedVisitPlaysTheNotesAndEndsAtRest) {
    SceneNavigator::NavigateTo("HomeScene");
    runner.Step(3);
    HeadlessAudioDevice speakers(engine);
    // The script's waits and drags advance through this callback, which runs one frame of the app
    // at a time.
    ScriptDriver driver(engine, [this] {
        runner.Step();
        return true;
    });
    ASSERT_TRUE(driver.Run(kVisit)) << driver.error();
    EXPECT_TRUE(speakers.WriteWav(Out("instruments/visit.wav").string()));
    EXPECT_GT(Rms(speakers.played(), 0), 0.01);
    // The script taps the xylophone, second in the instrument order, hence index 1.
    EXPECT_EQ(InstrumentManager::Instance()->currentInstrumentIndex(), 1);
    // The script's last wait gives the flung list four seconds to settle.
    EXPECT_TRUE(List()->isResting());
}

}  // namespace
}  // namespace pb::test
