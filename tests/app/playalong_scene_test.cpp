// The play-along scene as a child meets it: opened from home on song 3 and the beach band, a
// bar played over the song, home again; and the scripted visit of every theme
// (main/playalong.pbs), whose pictures and sound land in out/playalong/ beside the tests.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/ads/AdManager.h"
#include "app/content/AssetPaths.h"
#include "app/haptics/HapticButtonOnClick.h"
#include "app/playalong/PlayAlongEightManager.h"
#include "app/playalong/PlayAlongGameManager.h"
#include "app/shared/SidebarManager.h"
#include "app/shell/SceneNavigator.h"
#include "engine/automation/ScriptDriver.h"
#include "engine/backend/Renderer.h"
#include "engine/core/Screen.h"
#include "tests/support/AppFixture.h"
#include "tests/support/SectionFixture.h"

namespace pb::test {
namespace {

class PlayAlongScene : public SectionTestOn<AppTest> {
  protected:
    void SetUp() override {
        SectionTestOn<AppTest>::SetUp();
        Launch();
    }
    void OpenFromHome() {
        SceneNavigator::NavigateTo("HomeScene");
        runner.Step(3);
        ASSERT_TRUE(TapNode("PlayAlong Tile"));
        runner.RunUntil([&] { return engine.scenes().activeSceneName() == "PlayAlong"; }, 5);
        ASSERT_EQ(engine.scenes().activeSceneName(), "PlayAlong");
        Settle();  // the banner's load is answered on the network's thread
        runner.Step(3);
    }
    static PlayAlongGameManager* Game() { return SceneNode::FindObjectOfType<PlayAlongGameManager>(); }
    static std::filesystem::path Out(const std::string& folder) {
        auto path = std::filesystem::current_path() / "out" / folder;
        std::filesystem::create_directories(path);
        return path;
    }
};

TEST_F(PlayAlongScene, OpensFromHomeOnTheFourthSongAndTheBeachBandPlaysOverItUntilHome) {
    OpenFromHome();
    AdManager* ads = AdManager::Instance();
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->currentScene, "PlayAlong");
    EXPECT_TRUE(ads->IsBannerAdShowing());
    EXPECT_EQ(CountEvents("section_entered"), 1);
    EXPECT_TRUE(Screen::keepAwake()) << "the screen stays on while the songs play";

    SidebarManager* list = SceneNode::FindObjectOfType<SidebarManager>();
    ASSERT_TRUE(list->isInitialized());
    ASSERT_GE(list->sourceCount(), 7);
    EXPECT_EQ(list->MusicIndexInSlot(), 3);
    EXPECT_TRUE(list->audioSource[3]->isPlaying());
    ASSERT_NE(SceneNode::Find("Beach Band(Clone)"), nullptr);
    EXPECT_NE(SceneNode::Find("Home Button")->GetComponent<HapticButtonOnClick>(), nullptr)
        << "every button ticks";
    ASSERT_TRUE(runner.RunUntil([&] { return !Game()->isHeaderMoving(); }, 2));
    EXPECT_EQ(Game()->themeIndexToSlot()[3], 4) << "the beach button in the middle";

    // A bar over the song: heard, and louder than the song alone.
    const int64_t before = HeardFrames();
    runner.RunFor(0.5);
    const double song = HeardRms(before);
    EXPECT_GT(song, 0.005) << "the song is heard";
    const int64_t mark = HeardFrames();
    ASSERT_TRUE(TapNode("Bar 4"));
    EXPECT_EQ(Sounding()["Marimba 4"], 1);
    runner.RunFor(0.3);
    EXPECT_GT(HeardRms(mark), song * 1.5) << "the child's note stands out";

    ASSERT_TRUE(TapNode("Home Button"));
    runner.RunUntil([&] { return engine.scenes().activeSceneName() == "HomeScene"; }, 5);
    EXPECT_EQ(engine.scenes().activeSceneName(), "HomeScene");
    EXPECT_FALSE(AdManager::Instance()->IsBannerAdShowing());
    EXPECT_EQ(CountEvents("section_exited"), 1);
    EXPECT_FALSE(Screen::keepAwake());
}

// Every theme visited from a fresh launch, its band played, a picture of each; the sound of
// the whole visit saved. Pictures are drawn small here; the executable draws them full size.
TEST_F(PlayAlongScene, TheScriptedVisitShowsEveryThemesBand) {
    const std::string script = AssetPaths::Root() + "/../main/playalong.pbs";
    ASSERT_TRUE(std::filesystem::exists(script)) << script;
    auto renderer = Renderer::CreateSoftware(480, 270);
    ASSERT_NE(renderer, nullptr);
    renderer->Attach(engine);
    std::vector<std::string> bands;
    ScriptDriver driver(engine, [&] {
        runner.Step();
        for (auto& spawned : Game() ? Game()->spawnedTemplates : std::vector<Handle<SceneNode>>{})
            if (spawned && (bands.empty() || bands.back() != spawned->name()))
                bands.push_back(spawned->name());
        return true;
    });
    const auto out = Out("playalong");
    driver.SetRenderer(renderer.get());
    driver.SetOutputDir(out.string());
    ASSERT_TRUE(driver.RunFile(script)) << driver.error();
    renderer->Detach();
    EXPECT_TRUE(speakers.WriteWav((out / "audio.wav").string()));

    const std::vector<std::string> expected = {
        "Beach Band(Clone)", "Garden Band(Clone)",   "Drum Duo Band(Clone)",   "Dance Band(Clone)",
        "Beach Band(Clone)", "Surprise Band(Clone)", "Steel Band Band(Clone)", "Banjo Farm Band(Clone)",
        "Stars Band(Clone)", "Disco Band(Clone)"};
    EXPECT_EQ(bands, expected);
    for (const char* picture : {"00-opened.png", "04-beach.png", "09-disco.png", "10-songs.png"})
        EXPECT_TRUE(std::filesystem::exists(out / picture)) << picture;
    EXPECT_GT(HeardRms(), 0.01);
    SidebarManager* list = SceneNode::FindObjectOfType<SidebarManager>();
    EXPECT_TRUE(runner.RunUntil([&] { return list->isResting(); }, 3)) << "the flung list comes to rest";
}

}  // namespace
}  // namespace pb::test
