// The melody stage as a child meets it: opened from its home tile at once, while its tunes are
// still being made, with the banner up and the cow on stage; the tunes arrive and are heard; and
// the scripted visit (main/scripts/melody.pbs) with its screenshots and sound.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/ads/AdManager.h"
#include "app/ads/AdOverlay.h"
#include "app/content/MelodySounds.h"
#include "app/melody/MelodyAdvancedCharacterController.h"
#include "app/melody/MelodyInstrumentManager.h"
#include "app/melody/MelodyLoopingHorizontalMover.h"
#include "app/shell/SceneNavigator.h"
#include "engine/audio/AudioSource.h"
#include "engine/automation/ScriptDriver.h"
#include "engine/backend/HeadlessAudioDevice.h"
#include "engine/backend/Renderer.h"
#include "engine/services/LocalRemoteConfig.h"
#include "engine/ui/Image.h"
#include "tests/support/AppFixture.h"

namespace pb::test {
namespace {

class MelodyScene : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        Launch();
    }
    static std::filesystem::path Out(const std::string& folder) {
        auto path = std::filesystem::current_path() / "out" / folder;
        std::filesystem::create_directories(path);
        return path;
    }
    static float Peak(const AudioClip& clip) {
        float peak = 0;
        for (float v : clip.data()) peak = std::max(peak, std::abs(v));
        return peak;
    }
};

TEST_F(MelodyScene, OpensFromItsTileAtOnceAndItsTunesArriveWhileTheChildPlays) {
    SceneNavigator::NavigateTo("HomeScene");
    runner.Step(3);
    ASSERT_TRUE(TapNode("Melody Tile"));
    ASSERT_TRUE(runner.RunUntil([&] { return engine.scenes().activeSceneName() == "Melody"; }, 5));
    Settle();
    AdManager* ads = AdManager::Instance();
    EXPECT_EQ(ads->currentScene, "Melody");
    EXPECT_TRUE(ads->IsBannerAdShowing());
    MelodyInstrumentManager* manager = MelodyInstrumentManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->currentCharacter()->name(), "Cow Figure(Clone)");
    EXPECT_EQ(CountEvents("section_entered"), 1);
    auto* strip = SceneNode::Find("Scenery Strip")->GetComponent<MelodyLoopingHorizontalMover>();
    EXPECT_TRUE(strip->isPlaying()) << "the scenery drifts from the start";

    // Playing goes on whether or not the tunes are made yet; they are heard once they are.
    ASSERT_TRUE(TapNode("Pad 2"));
    EXPECT_TRUE(manager->IsPlaying());
    ASSERT_TRUE(runner.RunUntil([] { return !MelodySounds::Rendering(); }, 300));
    runner.Step(2);
    for (const CharacterData& c : manager->charactersData) {
        ASSERT_NE(c.melodySound, nullptr) << c.name;
        EXPECT_GE(c.melodySound->length(), 30) << c.name;
        EXPECT_LE(c.melodySound->length(), 60) << c.name;
        EXPECT_NEAR(Peak(*c.melodySound), 0.45, 0.05) << c.name << " at the app's music level";
    }
    HeadlessAudioDevice speakers(engine);
    ASSERT_TRUE(TapNode("Pad 5"));
    runner.RunFor(1.5);
    double sum = 0;
    for (float v : speakers.played()) sum += double(v) * v;
    EXPECT_GT(std::sqrt(sum / double(speakers.played().size())), 0.02) << "the cow's tune is heard";

    ASSERT_TRUE(TapNode("Mouse Selector"));
    runner.Step(2);
    EXPECT_NE(manager->currentCharacter()->GetComponent<MelodyAdvancedCharacterController>(), nullptr);
    ASSERT_TRUE(TapNode("Home Button"));
    ASSERT_TRUE(runner.RunUntil([&] { return engine.scenes().activeSceneName() == "HomeScene"; }, 5));
    EXPECT_FALSE(AdManager::Instance()->IsBannerAdShowing());
}

// A first launch with nothing rendered yet: the tune a child taps for is heard from its start
// when it arrives, not from where the song would have got to meanwhile.
class MelodySceneFirstLaunch : public MelodyScene {
  protected:
    void SetUp() override {
        cache = std::filesystem::temp_directory_path() / ("pb_melody_cache_" + std::to_string(::getpid()));
        std::filesystem::remove_all(cache);
        if (const char* shared = std::getenv("PLAYBAND_AUDIO_CACHE")) before = shared;
        ::setenv("PLAYBAND_AUDIO_CACHE", cache.c_str(), 1);
        MelodyScene::SetUp();
    }
    void TearDown() override {
        MelodyScene::TearDown();
        std::filesystem::remove_all(cache);
        if (before.empty())
            ::unsetenv("PLAYBAND_AUDIO_CACHE");
        else
            ::setenv("PLAYBAND_AUDIO_CACHE", before.c_str(), 1);
    }
    std::filesystem::path cache;
    std::string before;
};

TEST_F(MelodySceneFirstLaunch, ATuneTappedBeforeItIsMadeIsHeardFromItsStart) {
    SceneNavigator::NavigateTo("Melody");
    ASSERT_TRUE(runner.RunUntil([&] { return engine.scenes().activeSceneName() == "Melody"; }, 5));
    ASSERT_TRUE(TapNode("Pad 2"));
    AudioSource* song = MelodyInstrumentManager::Instance()->audioSource.Get();
    ASSERT_NE(song, nullptr);
    double waited = 0;
    while (song->clip() && Peak(*song->clip()) == 0 && waited < 60) {
        runner.Step();
        waited += 1.0 / 60;
        // Frames at about a window's pace, so the worker renders in the time a child waits.
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    ASSERT_GT(Peak(*song->clip()), 0.1);
    EXPECT_LT(song->time(), 2.5 / 60) << "arrived after " << waited << " s";  // the tap took two frames
}

// Its own launch, with remote values that make every transition show an ad.
class MelodySceneAdsDue : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        std::ofstream(dataDir / "remote.json") << R"({"ad_frequency": 0, "ad_first_time": 0})";
        Services::Get().Use(std::make_unique<LocalRemoteConfig>((dataDir / "remote.json").string()));
        Launch();
    }
    void CloseAd() {
        Settle();
        auto* overlay = SceneNode::FindObjectOfType<AdOverlay>();
        ASSERT_NE(overlay, nullptr);
        overlay->CloseInterstitial();
        Settle();
    }
    static float Ring(const std::string& who) {
        return SceneNode::Find(who + " Selector")->FindChild("Highlight")->GetComponent<Image>()->fillAmount;
    }
};

TEST_F(MelodySceneAdsDue, ACharacterTappedWhileAnAdIsDueMovesItsRingAtOnceAndTakesTheStageAfterTheAd) {
    SceneNavigator::NavigateTo("Melody");
    ASSERT_TRUE(runner.RunUntil([&] { return engine.scenes().activeSceneName() == "Melody"; }, 5));
    runner.Step(2);
    CloseAd();  // the opening selection goes through the ad flow too
    MelodyInstrumentManager* manager = MelodyInstrumentManager::Instance();
    ASSERT_NE(manager->currentCharacter(), nullptr);
    EXPECT_EQ(manager->currentCharacter()->name(), "Cow Figure(Clone)");

    const int before = CountEvents("interstitial_ad_impression");
    ASSERT_TRUE(TapNode("Mouse Selector"));
    runner.Step(2);
    EXPECT_EQ(Ring("Mouse"), 1) << "the ring moves at once";
    EXPECT_EQ(Ring("Cow"), 0);
    EXPECT_EQ(manager->currentCharacter()->name(), "Cow Figure(Clone)") << "the cow stays during the ad";
    CloseAd();
    runner.Step(2);
    EXPECT_GT(CountEvents("interstitial_ad_impression"), before);
    EXPECT_EQ(manager->currentCharacter()->name(), "Mouse Figure(Clone)");
}

TEST_F(MelodyScene, TheScriptedVisitPlaysTapsSwipesAndABandAndWritesItsPicturesAndSound) {
    const char* source = std::getenv("PLAYBAND_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    HeadlessAudioDevice speakers(engine);
    ScriptDriver driver(engine, [this] {
        runner.Step();
        return true;
    });
    const auto out = Out("melody");
    driver.SetOutputDir(out.string());
    // Line by line, drawing only the frames the screenshots show: drawing every frame is slow.
    std::ifstream script(std::string(source) + "/main/scripts/melody.pbs");
    ASSERT_TRUE(script.good());
    auto renderer = Renderer::CreateSoftware(1920, 1080);
    ASSERT_NE(renderer, nullptr);
    for (std::string line; std::getline(script, line);) {
        if (line.rfind("screenshot ", 0) == 0) {
            renderer->Attach(engine);
            runner.Step();
            EXPECT_TRUE(renderer->SaveScreenshot((out / line.substr(11)).string()));
            renderer->Detach();
            continue;
        }
        ASSERT_TRUE(driver.Run(line, "melody.pbs")) << driver.error();
    }
    EXPECT_TRUE(speakers.WriteWav((out / "melody.wav").string()));
    for (const char* png :
         {"melody-1-stage.png", "melody-2-tap.png", "melody-3-swipe.png", "melody-4-penguin.png"})
        EXPECT_GT(std::filesystem::file_size(out / png), 10000u) << png;
    EXPECT_EQ(MelodyInstrumentManager::Instance()->currentCharacter()->name(), "Penguin Figure(Clone)");
    EXPECT_TRUE(std::filesystem::exists(out / "melody.json"));
}

}  // namespace
}  // namespace pb::test
