// The penguin jump as a child plays it: the hub's tile, the start button, and the microphone
// hearing WAV files (a sung "aah", a steady level, silence); the water, the goal and the clock.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/moregames/penguinjump/PenguinJumpGame.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Puppet.h"
#include "engine/audio/HeadlessMicrophone.h"
#include "engine/audio/Microphone.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Format.h"
#include "engine/core/KeepScreenAwake.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/app/moregames_fixture.h"
#include "tests/support/FakeAndroidDevice.h"

namespace pb::test {
namespace {

// Plays the penguin jump by feeding WAV files to a headless microphone and watching loudness, body
// velocity, score and panels. SetUp fetches the microphone before the game is opened, so a test
// can first take its devices away or make it refuse. OpenPenguin then opens the tile and, unless
// told not to, presses start. Some tests let the penguin sing its way along, while others move it
// straight to the water or the flag, or shorten the clock, to reach an ending quickly.
class PenguinJump : public MoreGamesTest {
  protected:
    void SetUp() override {
        MoreGamesTest::SetUp();
        mic = HeadlessMicrophone::Current();
        ASSERT_NE(mic, nullptr);
    }
    // Opens the game from its tile; with `start`, presses its start button too.
    void OpenPenguin(bool start = true) {
        OpenGame("Penguin Jump");
        game = SceneNode::FindObjectOfType<PenguinJumpGame>();
        ASSERT_NE(game, nullptr);
        if (!start) return;
        ASSERT_TRUE(TapNode("Start Button"));
        runner.Step(3);
    }
    // A mono 16-bit WAV of `seconds` at `level`: a steady value, or a sung 300 Hz "aah".
    std::string Wav(const std::string& name, double seconds, float level, bool steady) {
        const int rate = 16000;
        // The sample count is length times rate: 3 s at 16000 Hz gives 48000 samples.
        std::vector<float> s(size_t(seconds * rate));
        for (size_t i = 0; i < s.size(); ++i)
            s[i] = steady ? level : level * float(std::sin(2 * 3.14159265358979 * 300.0 * double(i) / rate));
        const std::string path = (dataDir / name).string();
        EXPECT_TRUE(WavFile::Save16(path, s.data(), s.size(), 1, rate));
        return path;
    }
    void Hear(const std::string& path) { ASSERT_TRUE(mic->HearFile(path)); }
    SceneNode* Penguin() const { return game->penguinCharacter.Get(); }
    Rigidbody2D* Body() const { return game->penguinRb.Get(); }
    float X() const { return Penguin()->transform().position().x; }
    // Puts the penguin at a world position, keeping its depth, and clears its velocity so that an
    // earlier jump or fall does not carry it away from the new place.
    void MoveTo(Vec2 world) {
        Vec3 at = Penguin()->transform().position();
        Penguin()->transform().SetPosition({world.x, world.y, at.z});
        Body()->SetVelocity({0, 0});
    }
    // Name of the animation on track 0, or an empty string when nothing plays there.
    std::string Animation() const {
        auto entry = game->puppet->animationState()->GetCurrent(0);
        return entry ? entry->animation().name : "";
    }
    // Returns the node's world position for use with MoveTo, unlike the fixture's Center, which
    // gives a point on the screen.
    Vec2 WorldCentre(const std::string& name) const {
        Vec3 p = SceneNode::Find(name)->transform().position();
        return {p.x, p.y};
    }
    // False both for a hidden node and for one that does not exist.
    bool Shown(const std::string& name) const {
        SceneNode* n = SceneNode::Find(name);
        return n && n->activeInHierarchy();
    }

    HeadlessMicrophone* mic = nullptr;
    PenguinJumpGame* game = nullptr;
};

TEST_F(PenguinJump, TheHubHoldsItAtIndexTwoAndItKeepsTheScreenOnWhileTheStartCardWaits) {
    OpenPenguin(false);
    EXPECT_EQ(Hub()->currentIndex, PenguinJumpGame::HubIndex);
    EXPECT_TRUE(Shown("Start Panel"));
    EXPECT_FALSE(Shown("Game Over Panel"));
    EXPECT_EQ(Animation(), "resting");
    EXPECT_TRUE(SceneNode::FindObjectOfType<KeepScreenAwake>()->holding());
    EXPECT_FALSE(game->isGameStarted);
    ASSERT_TRUE(TapNode("Start Button"));
    runner.Step(3);
    EXPECT_TRUE(game->isGameStarted);
    EXPECT_FALSE(Shown("Start Panel"));
    EXPECT_TRUE(log.Contains("Starting microphone: Headless Microphone"));
    EXPECT_TRUE(log.Contains("Microphone started successfully: Headless Microphone"));
}

TEST_F(PenguinJump, ASteadySoundExactlyAtTheThresholdLeavesThePenguinStandingAndAnyLouderWalksIt) {
    OpenPenguin();
    // With the threshold this high the measured sound cannot start a jump, so the penguin is still
    // at rest when the real comparison begins.
    game->volumeThreshold = 1;  // while the level is measured
    Hear(Wav("steady.wav", 3, 0.5f, true));
    runner.RunFor(0.5);
    // The loudness the game measures for this level, taken as the threshold itself.
    const float level = game->currentLoudness;
    // A steady 0.5 heard at 1 % volume is 0.5 * 0.01 = 0.005.
    ASSERT_NEAR(level, 0.005f, 0.0005f) << "the microphone is heard at 1 % volume";
    game->volumeThreshold = level;
    const float x = X();
    runner.RunFor(0.5);
    // The exact comparison is intended: a constant signal must keep giving the same loudness, or
    // the threshold would no longer be equal to it.
    EXPECT_EQ(game->currentLoudness, level);
    EXPECT_NEAR(X(), x, 1e-4f);
    EXPECT_FALSE(game->isJumping);
    EXPECT_EQ(Animation(), "resting");

    // Lowering the threshold by a thousandth, from about 0.005 to 0.004995, puts the unchanged
    // sound just above it. Together with the part before, this pins the comparison as strictly
    // greater.
    game->volumeThreshold = level * 0.999f;
    runner.Step();
    // The velocity is read after a physics step has already slowed the jump, hence the margin of
    // 0.25 below jumpForce.
    EXPECT_GT(Body()->velocity().y, game->jumpForce - 0.25f)
        << "a jump from the ground (one physics step on)";
    EXPECT_TRUE(game->isJumping);
    EXPECT_TRUE(log.Contains(Format("Sound detected! Loudness: {0}", level)));
}

TEST_F(PenguinJump, SingingInTheAirKeepsPushingRightWithoutASecondJumpUntilItLands) {
    OpenPenguin();
    Hear(Wav("aah.wav", 4, 0.6f, false));
    runner.RunUntil([&] { return game->isJumping; }, 1);
    ASSERT_TRUE(game->isJumping);
    float lastVy = Body()->velocity().y;
    int airFrames = 0;
    // The limit of 200 frames ends the loop even if the penguin never lands.
    while (game->isJumping && airFrames < 200) {
        runner.Step();
        ++airFrames;
        // On the landing frame the jump is over, so the rules for flight below no longer apply.
        if (!game->isJumping) break;
        EXPECT_FLOAT_EQ(Body()->velocity().x, game->moveSpeed);
        // After take-off the upward speed may only fall; a second jump would raise it from one
        // frame to the next.
        EXPECT_LE(Body()->velocity().y, lastVy + 1e-4f) << "no second jump in the air, frame " << airFrames;
        lastVy = Body()->velocity().y;
    }
    EXPECT_GT(airFrames, 40) << "a whole jump, up and down";
    EXPECT_FALSE(game->isJumping) << "landed";
    EXPECT_FALSE(game->isGameOver) << "on the next podium";
    runner.Step();
    EXPECT_TRUE(game->isJumping) << "and off again while the singing goes on";
}

TEST_F(PenguinJump, TheScoreRoundsHalvesToEvenNeverDropsAndStopsAtOneHundred) {
    OpenPenguin();
    // A track from 0 to 200 makes the raw score half of x, which makes the cases easy to work out.
    game->startPosition = 0;
    game->finishPosition = 200;
    // The order matters, because the best score carries over. 101 gives 50.5 and rounds to the
    // even 50; 103 gives 51.5 and rounds to 52. 50 would give 25 and -40 less than zero, so both
    // keep 52, and 300 would give 150 but stops at 100.
    const struct {
        float x;
        int score;
    } cases[] = {{101, 50}, {103, 52}, {50, 52}, {-40, 52}, {300, 100}};
    for (auto c : cases) {
        SCOPED_TRACE(c.x);
        MoveTo({c.x, 20});
        runner.Step();
        EXPECT_EQ(game->currentScore, c.score);
        EXPECT_EQ(game->scoreText->text, std::to_string(c.score));
    }
}

TEST_F(PenguinJump, FallingInTheWaterSplashesLosesAndStartsAfreshThroughTheHub) {
    OpenPenguin();
    SceneNode* first = game->node()->parent();
    // The handle becomes empty when the hub destroys this game, which is how the test notices the
    // change to a fresh one.
    Handle<SceneNode> firstGame(first);
    MoveTo(WorldCentre("Water") + Vec2{0, 0.5f});
    runner.Step(3);
    EXPECT_TRUE(log.Contains("You fell in the water!"));
    EXPECT_TRUE(game->isGameOver);
    EXPECT_FALSE(game->isGameStarted);
    EXPECT_NE(SceneNode::Find("WaterSplashRuntime"), nullptr);
    EXPECT_EQ(Sounding()["Penguin Jump End"], 1);
    EXPECT_EQ(Animation(), "angry");
    EXPECT_TRUE(Shown("Lost Panel"));
    EXPECT_FALSE(Shown("Won Panel"));
    EXPECT_EQ(SceneNode::Find("Final Score")->GetComponent<Text>()->text, std::to_string(game->currentScore));
    // The end of the game must also stop the recording.
    EXPECT_FALSE(Microphone::IsRecording(""));
    runner.RunFor(1.6);
    EXPECT_EQ(SceneNode::Find("WaterSplashRuntime"), nullptr) << "gone after 1.5 s";

    // Three seconds on, the hub makes a fresh game at index 2 (after a chance for an ad).
    runner.RunUntil([&] { return !firstGame; }, 10);
    EXPECT_FALSE(firstGame);
    runner.RunUntil([&] { return SceneNode::FindObjectOfType<PenguinJumpGame>() != nullptr; }, 10);
    // Two spawns are expected: the one from the tile and the one after the loss.
    EXPECT_EQ(log.Count("Spawned template: Penguin Jump at position (0.00, 0.00, 0.00)"), 2);
    EXPECT_TRUE(Shown("Start Panel"));
}

TEST_F(PenguinJump, TimeRunningOutLosesTheSameWayWithoutASplash) {
    OpenPenguin();
    // Leaves so little time that the clock runs out within the six steps, while the penguin has
    // not moved.
    game->currentTime = 0.05f;
    runner.Step(6);
    EXPECT_TRUE(game->isGameOver);
    EXPECT_FALSE(log.Contains("You fell in the water!"));
    EXPECT_EQ(SceneNode::Find("WaterSplashRuntime"), nullptr);
    EXPECT_EQ(Animation(), "angry");
    EXPECT_TRUE(Shown("Lost Panel"));
    EXPECT_EQ(game->timerFill->fillAmount, 0);
}

TEST_F(PenguinJump, TheGoalWinsAndTheWaterAfterItIsIgnoredThenTheHubsTilesReturn) {
    OpenPenguin();
    MoveTo(WorldCentre("Goal Flag"));
    runner.Step(2);
    EXPECT_TRUE(log.Contains("Game OVer"));
    EXPECT_TRUE(game->isGameCompleted);
    // The flag has already completed the game, so touching the water now must not turn the win
    // into a loss.
    MoveTo(WorldCentre("Water") + Vec2{0, 0.5f});
    runner.Step(3);
    EXPECT_FALSE(log.Contains("You fell in the water!"));
    EXPECT_FALSE(game->isGameOver);
    // A loss after the win would have played the end sound again.
    EXPECT_EQ(Sounding()["Penguin Jump End"], 1);

    // The win unfolds in stages, counted from here: the celebration plays at 0.6 s with no panel
    // yet, the won panel is up by 2.7 s, and the hub's tiles are back by 4.9 s.
    runner.RunFor(0.6);
    EXPECT_EQ(Animation(), "celebration");
    EXPECT_FALSE(Shown("Game Over Panel"));
    runner.RunFor(2.1);
    EXPECT_TRUE(log.Contains("Game Completed"));
    EXPECT_EQ(game->currentScore, 100);
    EXPECT_EQ(SceneNode::Find("Final Score")->GetComponent<Text>()->text, "100");
    EXPECT_TRUE(Shown("Won Panel"));
    EXPECT_FALSE(Shown("Lost Panel"));
    // Exactly one of the title images may be switched on; the others stay hidden.
    int titles = 0;
    for (auto& t : game->titleImages) titles += t->activeSelf() ? 1 : 0;
    EXPECT_EQ(titles, 1);
    runner.RunFor(2.2);
    EXPECT_TRUE(HomePanelShown());
}

TEST_F(PenguinJump, AHumTooSoftToCountRunsOutTheClockToTheTryAgainCardAndAFreshGame) {
    OpenPenguin();
    Handle<SceneNode> firstGame(game->node()->parent());
    // A sung "aah" at 0.85 % RMS: heard at 1 % volume, just under the threshold.
    Hear(Wav("hum.wav", 4, 0.012f, false));
    // Shortens the clock so that the loss comes within the 3 s wait, while the 4 s hum is still
    // sounding.
    game->currentTime = 2;
    const float x = X();
    runner.RunUntil([&] { return game->isGameOver; }, 3);
    ASSERT_TRUE(game->isGameOver);
    // Without this lower bound the test would also pass if the microphone heard nothing at all.
    EXPECT_GT(game->currentLoudness, game->volumeThreshold * 0.5f) << "the hum was heard";
    EXPECT_FALSE(log.Contains("Sound detected!"));
    EXPECT_NEAR(X(), x, 1e-4f);
    EXPECT_EQ(game->currentScore, 0);
    EXPECT_TRUE(Shown("Lost Panel"));
    EXPECT_TRUE(Shown("Try Again Penguin"));
    EXPECT_EQ(SceneNode::Find("Final Score")->GetComponent<Text>()->text, "0");
    EXPECT_EQ(Sounding()["Penguin Jump End"], 1);
    EXPECT_FALSE(Microphone::IsRecording(""));

    // Waits for both halves of the change, the old game destroyed and a new one present, as the
    // old game's component could otherwise be taken for the new one.
    runner.RunUntil([&] { return !firstGame && SceneNode::FindObjectOfType<PenguinJumpGame>() != nullptr; },
                    10);
    EXPECT_FALSE(firstGame);
    EXPECT_TRUE(Shown("Start Panel")) << "a fresh game waits for its start";
}

TEST_F(PenguinJump, SingingOnCarriesThePenguinOverEveryPodiumToTheFlagAndTheTilesReturn) {
    OpenPenguin();
    // The song is as long as the longest wait below, so the singing does not stop before the run
    // is decided.
    Hear(Wav("song.wav", 14, 0.6f, false));
    int jumps = 0;
    bool wasJumping = false;
    runner.RunUntil(
        [&] {
            // Counts only the change from standing to jumping, so a jump that lasts many frames
            // counts once. This relies on isJumping being false for a frame at each landing.
            if (game->isJumping && !wasJumping) ++jumps;
            wasJumping = game->isJumping;
            // Stopping on a loss as well lets a fall fail at the assertion below instead of using
            // up the whole wait.
            return game->isGameCompleted || game->isGameOver;
        },
        14);
    ASSERT_TRUE(game->isGameCompleted);
    EXPECT_FALSE(log.Contains("You fell in the water!"));
    EXPECT_TRUE(log.Contains("Game OVer"));
    EXPECT_GE(jumps, 5) << "from podium to podium";
    EXPECT_GT(X(), WorldCentre("Podium 4").x);
    EXPECT_GE(game->currentScore, 90);
    EXPECT_EQ(Body()->velocity().x, 0) << "it stops at the flag";

    runner.RunFor(2.7);
    EXPECT_EQ(Animation(), "celebration");
    EXPECT_TRUE(Shown("Won Panel"));
    EXPECT_EQ(game->scoreText->text, "100");
    EXPECT_FALSE(Microphone::IsRecording(""));
    runner.RunFor(2.2);
    EXPECT_TRUE(HomePanelShown());
}

TEST_F(PenguinJump, WithoutAMicrophoneTheGrownUpIsToldAndTheChildCanLeave) {
    // The list is emptied before the game opens, so the game finds no device from the start.
    mic->SetDevices({});
    OpenPenguin();
    EXPECT_TRUE(log.Contains("No microphone detected!"));
    EXPECT_TRUE(Shown("Microphone Message"));
    EXPECT_EQ(SceneNode::Find("Microphone Message")->GetComponent<Text>()->text,
              PenguinJumpGame::NoMicrophoneText);
    ASSERT_TRUE(TapNode("Back Button"));
    runner.Step(3);
    EXPECT_TRUE(HomePanelShown());
}

TEST_F(PenguinJump, AMicrophoneTheSystemKeepsFromTheAppIsShownTooAndTheChildCanLeave) {
    // Here the device is still listed but cannot be opened, a different path from having no
    // device, yet with the same message for the grown-up.
    mic->SetRefusing(true);
    OpenPenguin();
    EXPECT_TRUE(log.Contains("Microphone: could not open Headless Microphone"));
    EXPECT_TRUE(Shown("Microphone Message"));
    EXPECT_FALSE(Microphone::IsRecording(""));
    EXPECT_TRUE(game->isGameStarted) << "the clock still runs";
    ASSERT_TRUE(TapNode("Back Button"));
    runner.Step(3);
    EXPECT_TRUE(HomePanelShown());
}

TEST_F(PenguinJump, OnAndroidItAsksForTheMicrophoneAndARefusalIsShown) {
    // Platform takes ownership of the fake device and the reference is kept only to count calls.
    // Both lines must come before the game opens, because the permission is asked for while the
    // start card is still waiting.
    auto& device = Platform::Get().UseAndroid(std::make_unique<FakeAndroidDevice>());
    Platform::Get().SetPlatform(RuntimePlatform::Android);
    OpenPenguin(false);
    EXPECT_EQ(device.CountOf("requestPermission(android.permission.RECORD_AUDIO)"), 1);
    ASSERT_TRUE(TapNode("Start Button"));
    runner.Step(3);
    EXPECT_TRUE(Shown("Microphone Message"));
    EXPECT_FALSE(Microphone::IsRecording(""));
    // The platform setting is shared through Platform::Get(), so it is put back for the tests that
    // follow.
    Platform::Get().SetPlatform(RuntimePlatform::Desktop);
}

}  // namespace
}  // namespace pb::test
