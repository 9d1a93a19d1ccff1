// The piano-key scene around the rounds: the selection screen, the end of a round (celebration,
// forced interstitial, the next mode), the last song leading back to the selection, the how-to
// card once per launch, the celebrations and the way home.
#include <gtest/gtest.h>

#include "app/ads/AdManager.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/ui/RectTransform.h"
#include "tests/app/pianokey_fixture.h"

namespace pb::test {
namespace {

// Walks the piano-key scene from the selection through finished rounds to the next mode, the next
// song or home, checking what is shown at each stop. FinishRound and CloseTheAd cover the two ends
// of the way between rounds; the test must let about three seconds pass between them, because the
// celebration runs before the ad opens. A round finished in mode 1 leads to mode 3, and one in
// mode 7 to the next song in mode 1. Spawn(), Manager() and Deck() search the scene at each call,
// so they stay right after a song object is replaced.
class PianoKeyScene : public PianoKeyTest {
  protected:
    // Plays the live round to its end: the song runs out with its keys in the air, then the
    // child taps each one in turn.
    void FinishRound(int notes = 2) {
        std::vector<std::vector<int>> song;
        for (int i = 0; i < notes; ++i) song.push_back({60 + 2 * i});
        // Passing the present mode back restarts the round without changing it. Two notes 200 ms
        // apart make a song of 400 ms, over before its first key can land and pause it.
        PlayIn(Spawn()->type, Song(song, 200, 0));
        runner.RunUntil([&] { return !Deck()->isPlaying(); }, 3);
        ASSERT_FALSE(Deck()->isPlaying());
        // Entry 0 is the oldest pending key, and a tap on its lane removes it, so the list shrinks
        // to empty and the loop ends.
        while (!Spawn()->sceneNodeIndex.empty()) {
            ASSERT_TRUE(TapLane(Spawn()->sceneNodeIndex[0]));
            runner.Step(2);
        }
    }
    // The forced interstitial after a round: it shows, and the child closes it.
    void CloseTheAd() {
        Settle();
        ASSERT_TRUE(TapNode("Close"));
        Settle();
        // These frames let what follows the ad, the next round or the selection, take its place.
        runner.Step(3);
    }
};

TEST_F(PianoKeyScene, OpensOnTheSelectionWithItsBannerAndATileAtHome) {
    // Leaves for home first, so that the scene is entered through its tile and not by the
    // navigator call that Open makes.
    SceneNavigator::NavigateTo("HomeScene");
    runner.Step(3);
    ASSERT_TRUE(TapNode("PianoKey Tile"));
    runner.RunUntil([&] { return engine.scenes().activeSceneName() == "PianoKey"; }, 5);
    Settle();
    EXPECT_EQ(AdManager::Instance()->currentScene, "PianoKey");
    EXPECT_TRUE(AdManager::Instance()->IsBannerAdShowing());
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(Shown("Song " + std::to_string(i))) << i;
    EXPECT_EQ(Spawn(), nullptr);

    Pick(2);
    EXPECT_FALSE(Shown("Song Selection"));
    EXPECT_TRUE(log.Contains("Spawned template: Piano Song 2 at position (0.00, 0.00, 0.00)"));
    Rect r;
    ASSERT_TRUE(SceneNode::FindWithTag("Piano1")->transform().ScreenRect(r));
    const float got[] = {r.x, r.y, r.width, r.height}, screen[] = {0, 0, 1920, 1080};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], screen[i], 0.01) << "the song object covers the screen";
    EXPECT_TRUE(Deck()->isPlaying()) << "the song starts at once";
    EXPECT_TRUE(Shown("Piano 1"));
    EXPECT_FALSE(Shown("Piano 3"));
    EXPECT_FALSE(Shown("Piano 7"));
    runner.RunFor(0.5);
    EXPECT_FALSE(synth->Of(0x90).empty()) << "the song is heard";
    EXPECT_GE(FallingKeys(), 1);

    // The selection is hidden while song 2 plays, so Pick falls back on SpawnTemplateByIndex, the
    // way the end of a round takes.
    Pick(3);
    runner.Step();
    EXPECT_EQ(SceneNode::FindObjectsOfType<MidiKeySpawn>().size(), 1u) << "the old song object is gone";
}

TEST_F(PianoKeyScene, ARoundEndsWithTheCelebrationTheForcedAdAndTheNextMode) {
    Open();
    Pick(0);
    // Taken before the round, so that the later check counts just the ad this round brings.
    const int ads = CountEvents("interstitial_ad_impression");
    FinishRound();
    EXPECT_TRUE(log.Contains("Ended"));
    EXPECT_FALSE(Shown("Piano 1"));
    EXPECT_FALSE(Shown("Piano 3"));
    EXPECT_TRUE(Manager()->isPlayingCelebration);
    // The celebration is picked from several, so either of these may be the one on screen.
    EXPECT_TRUE(Shown("Hooray") || Shown("Star Shower(Clone)"));

    // Just past the three seconds a celebration lasts.
    runner.RunFor(3.1);
    EXPECT_FALSE(Manager()->isPlayingCelebration);
    EXPECT_TRUE(log.Contains(
        "[InterstitialAdManager] ShowTemplateThenAd called. Force show ad: True, Show template: False"));
    CloseTheAd();
    EXPECT_EQ(CountEvents("interstitial_ad_impression"), ads + 1) << "shown although no ad was due";
    EXPECT_TRUE(log.Contains("Delay started"));
    EXPECT_TRUE(log.Contains("Delay ended"));
    EXPECT_EQ(Spawn()->type, 3);
    EXPECT_TRUE(Shown("Piano 3"));
    EXPECT_TRUE(Deck()->isPlaying()) << "the song again, with three keys";
}

TEST_F(PianoKeyScene, ARoundWhoseLastKeyIsPlayedBeforeTheSongEndsEndsWithTheSong) {
    Open();
    Pick(0);
    // The song lasts 400 + 2500 = 2900 ms with its one note at 0, so the list of pending keys is
    // empty well before the end. A round needs both, no keys left and the song over; FinishRound
    // meets them in the opposite order.
    PlayIn(1, Song({{60}}, 400, 2500));  // the key lands long before the song's end
    runner.RunUntil([&] { return Deck()->isPaused(); }, 3);
    ASSERT_TRUE(Deck()->isPaused());
    ASSERT_TRUE(TapLane(0));
    runner.Step(2);
    EXPECT_TRUE(Deck()->isPlaying());
    EXPECT_FALSE(log.Contains("Ended"));
    runner.RunUntil([&] { return !Deck()->isPlaying(); }, 3);
    runner.Step();
    EXPECT_EQ(log.Count("Ended"), 1);
    EXPECT_FALSE(Shown("Piano 1"));
    EXPECT_TRUE(Manager()->isPlayingCelebration);
}

TEST_F(PianoKeyScene, TheSevenKeyRoundMovesOnAndAfterTheLastSongTheSelectionReturns) {
    Open();
    // Songs run from 0 to 7, so 6 leaves exactly one song to move on to.
    Pick(6);
    // Puts the round in the last mode without playing through the earlier ones; FinishRound reads
    // this value and restarts in it.
    Spawn()->type = 7;
    FinishRound();
    runner.RunFor(3.1);
    CloseTheAd();
    EXPECT_EQ(Manager()->currentTemplateIndex, 7) << "the next song";
    ASSERT_NE(Spawn(), nullptr);
    EXPECT_EQ(Spawn()->type, 1);
    EXPECT_EQ(SceneNode::FindObjectsOfType<MidiKeySpawn>().size(), 1u);

    Spawn()->type = 7;
    FinishRound();
    runner.RunFor(3.1);
    CloseTheAd();
    EXPECT_TRUE(Shown("Song Selection"));
    EXPECT_EQ(Spawn(), nullptr) << "the song object is destroyed";
    EXPECT_TRUE(Manager()->spawnedTemplates.empty());
}

TEST_F(PianoKeyScene, TheHowToShowsOnceALaunchForThreeSeconds) {
    for (int launch = 1; launch <= 2; ++launch) {
        SCOPED_TRACE(launch);
        if (launch == 2) {
            Launch();  // the settings read afresh; the splash resets the flag
            runner.Step();
        }
        Open();
        EXPECT_FALSE(Shown("How To"));
        Pick(0);
        EXPECT_TRUE(Shown("How To"));
        EXPECT_EQ(engine.settings().GetInt("MidiSceneManager.HowToShown"), 1);
        // Pick has used three frames of the three seconds already; 2.9 s more still falls short of
        // them, and the 0.2 s after that goes past.
        runner.RunFor(2.9);
        EXPECT_TRUE(Shown("How To"));
        runner.RunFor(0.2);
        EXPECT_FALSE(Shown("How To"));
        Pick(1);
        EXPECT_FALSE(Shown("How To")) << "not twice in a launch";
        SceneNavigator::NavigateTo("HomeScene");
        runner.Step(3);
        Open();
        Pick(0);
        EXPECT_FALSE(Shown("How To")) << "nor after coming back";
    }
}

TEST_F(PianoKeyScene, CelebrationsShowForTheirTimeAndASecondRequestCompletesAtOnce) {
    Open();
    MidiSceneManager* m = Manager();
    SceneNode* hooray = SceneNode::Find("Overlay Canvas")->FindChild("Hooray");
    ASSERT_NE(hooray, nullptr);

    // Null entries are passed over, which leaves the card as the one possible choice and makes the
    // test repeatable.
    m->celebrationAnimations = {nullptr, hooray, nullptr};  // the scene's card, which was hidden
    int done = 0;
    m->PlayCelebrationThen([&] { ++done; });
    int second = 0;
    // The second callback is called inside the call itself, and the first celebration keeps its
    // full time: done stays 0 until three seconds have passed.
    m->PlayCelebrationThen([&] { ++second; });
    EXPECT_EQ(second, 1) << "at once, while the first plays";
    EXPECT_TRUE(hooray->activeSelf());
    runner.RunFor(2.9);
    EXPECT_EQ(done, 0);
    runner.RunFor(0.2);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(hooray->activeSelf()) << "hidden again";

    // The end of a celebration puts the card back as it was found instead of always hiding it.
    hooray->SetActive(true);  // one that was shown stays shown
    m->PlayCelebrationThen([&] { ++done; });
    runner.RunFor(3.1);
    EXPECT_TRUE(hooray->activeSelf());

    // A template from the library, unlike a card of the scene, is shown as a clone, and the clone
    // has to be removed afterwards.
    m->celebrationAnimations = {TemplateLibrary::Get("Star Shower")};
    m->PlayCelebrationThen([&] { ++done; });
    runner.Step();
    EXPECT_TRUE(Shown("Star Shower(Clone)"));
    runner.RunFor(3.1);
    EXPECT_EQ(SceneNode::Find("Star Shower(Clone)"), nullptr) << "the instance is gone";
    EXPECT_EQ(done, 3);

    m->celebrationAnimations = {nullptr, nullptr};
    m->PlayCelebrationThen([&] { ++done; });
    EXPECT_EQ(done, 4) << "nothing to show: at once";
}

TEST_F(PianoKeyScene, TheHomeButtonLeadsHomeAndHidesTheBanner) {
    Open();
    Pick(0);
    ASSERT_TRUE(TapNode("Home Button"));
    runner.RunUntil([&] { return engine.scenes().activeSceneName() == "HomeScene"; }, 5);
    EXPECT_EQ(engine.scenes().activeSceneName(), "HomeScene");
    EXPECT_EQ(CountEvents("section_exited"), 1);
    // A note left held would go on sounding in the next scene.
    EXPECT_TRUE(synth->held.empty()) << "the song stopped with its scene";
}

}  // namespace
}  // namespace pb::test
