// The simple voice jump: the microphone's loudness (mean level of its latest 128 samples) lifts
// the penguin, not at exactly 0.1, never faster than the cap; the clock, the water and the goal
// stop it; and it holds while the app is in the background.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/moregames/voicejump/MicrophoneInput.h"
#include "app/moregames/voicejump/PenguinJump.h"
#include "engine/audio/HeadlessMicrophone.h"
#include "engine/audio/Microphone.h"
#include "engine/core/KeepScreenAwake.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Text.h"
#include "tests/app/moregames_fixture.h"

namespace pb::test {
namespace {

// Feeds the headless microphone a steady level and reads what the game does with it: the body's
// speed, the clock, the labels and the log. SetUp opens Voice Jump and keeps plain pointers to the
// microphone and to the PenguinJump of that scene, so a test that leaves and reopens the game must
// look the component up again. The usual order is to set a level, zero the speed, step, then read
// the speed; without the zeroing, speed left by an earlier loud frame would pass for a new jump.
class VoiceJump : public MoreGamesTest {
  protected:
    void SetUp() override {
        MoreGamesTest::SetUp();
        mic = HeadlessMicrophone::Current();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use mic and
        // game without checking them.
        ASSERT_NE(mic, nullptr);
        OpenGame("Voice Jump");
        game = SceneNode::FindObjectOfType<PenguinJump>();
        ASSERT_NE(game, nullptr);
        runner.Step(2);
    }
    // The microphone hears a steady `level` from now on (exact in float, unlike a 16-bit file).
    void HearLevel(float level) {
        auto clip = AudioClip::Create("steady", 44100 * 4, 1, 44100);
        // With every sample equal, the mean over the window is the level itself, wherever in the
        // clip the window falls.
        std::fill(clip->data().begin(), clip->data().end(), level);
        mic->HearClip(clip);
        runner.Step(2);  // a whole window of it recorded
    }
    Rigidbody2D* Body() const { return game->rb.Get(); }
    void Rest() { Body()->SetVelocity({0, 0}); }
    void MoveTo(const std::string& node) {
        Vec3 p = SceneNode::Find(node)->transform().position();
        // Starts a little above the node's origin and at rest, so no leftover speed carries the
        // penguin away before the next steps register the contact.
        game->transform().SetPosition(p + Vec3{0, 0.3f, 0});
        Rest();
    }

    HeadlessMicrophone* mic = nullptr;
    PenguinJump* game = nullptr;
};

TEST_F(VoiceJump, LoudnessAboveOneTenthLiftsThePenguinUpToTheCap) {
    EXPECT_TRUE(MicrophoneInput::micInitialized());
    EXPECT_TRUE(SceneNode::FindObjectOfType<KeepScreenAwake>()->holding());
    // The speed is five times the level, which counts up to 1: 0.4 gives 2, and 1.5 gives 5 rather
    // than 7.5. In the last row 1.0 would give 5, but maxJumpForce holds it to 3.
    const struct {
        float level, maxJumpForce;
        bool moves;
        float vy;  // the vertical speed the loud frame sets
    } cases[] = {
        {0.1f, 10, false, 0},
        {0.4f, 10, true, 2},
        {1.5f, 10, true, 5},
        {1.0f, 3, true, 3},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.level);
        game->maxJumpForce = c.maxJumpForce;
        HearLevel(c.level);
        EXPECT_NEAR(MicrophoneInput::Loudness(), c.level, 1e-6f);
        // HearLevel has already stepped two loud frames, so their speed is cleared to leave just
        // the next frame's effect.
        Rest();
        runner.Step();
        // Update sets the speed; the physics step after it has pulled it down by one step's gravity.
        const float afterStep = Body()->velocity().y;
        if (c.moves) {
            EXPECT_FLOAT_EQ(Body()->velocity().x, game->moveSpeed);
            // One physics step takes off 9.81 * 0.02 = 0.196. The tolerance of 0.2 is slightly
            // wider, so a frame without a physics step, which leaves 2 instead of 1.804, passes
            // too.
            EXPECT_NEAR(afterStep, c.vy - 9.81f * 0.02f, 0.2f);
        } else {
            EXPECT_EQ(Body()->velocity().x, 0);
            EXPECT_LE(afterStep, 0);
        }
        mic->HearSilence();
        runner.Step(3);
    }
    EXPECT_TRUE(log.Contains("Microphone loudness: 0.4"));
    EXPECT_TRUE(log.Contains("Microphone loudness: 1"));
}

TEST_F(VoiceJump, OnTheLastFrameTheLabelsUpdateAndALoudSoundStillCountsOnce) {
    HearLevel(0.5f);
    Rest();
    // Less than one frame's time is left, so the single step below runs the clock out.
    game->timer = 0.01f;
    runner.Step();
    EXPECT_FALSE(game->gameActive);
    EXPECT_EQ(log.Count("Game Over"), 1);
    EXPECT_EQ(game->timerText->text, "Time: 0");
    EXPECT_EQ(game->scoreText->text.rfind("Score: ", 0), 0u);
    EXPECT_FLOAT_EQ(Body()->velocity().x, game->moveSpeed);
    Rest();
    runner.Step(5);
    EXPECT_EQ(Body()->velocity().x, 0) << "frames after the stop change nothing";
    EXPECT_EQ(log.Count("Game Over"), 1);
}

TEST_F(VoiceJump, TheWaterStopsTheGameAndTheGoalCompletesIt) {
    MoveTo("Water");
    runner.Step(3);
    EXPECT_FALSE(game->gameActive);
    EXPECT_TRUE(log.Contains("Game Over"));
    // Switched back on by hand so that the goal has something to stop; otherwise the false
    // expected below would be left over from the water.
    game->gameActive = true;
    MoveTo("Goal Flag");
    runner.Step(3);
    EXPECT_FALSE(game->gameActive);
    EXPECT_TRUE(log.Contains("Game Completed"));
    EXPECT_EQ(game->scoreText->text, "Score: 100");
    ASSERT_TRUE(TapNode("Back Button"));
    runner.Step(3);
    EXPECT_TRUE(HomePanelShown());
}

TEST_F(VoiceJump, LeavingTheForegroundEndsTheMicrophoneAndHoldsTheClock) {
    HearLevel(0.5f);
    engine.SetApplicationFocus(false);
    engine.SetApplicationPaused(true);
    runner.Step();
    EXPECT_FALSE(MicrophoneInput::micInitialized());
    EXPECT_FALSE(Microphone::IsRecording(""));
    EXPECT_EQ(MicrophoneInput::Loudness(), 0);
    // Read after the step that let the pause take effect, so the exact comparison a second later
    // allows no drift at all.
    const float timer = game->timer;
    Rest();
    runner.RunFor(1);
    EXPECT_EQ(game->timer, timer);
    EXPECT_EQ(Body()->velocity().x, 0);

    engine.SetApplicationPaused(false);
    engine.SetApplicationFocus(true);
    // HearLevel isn't called again: the level read below comes from a recording started anew on
    // the same clip.
    runner.Step(3);
    EXPECT_TRUE(MicrophoneInput::micInitialized());
    EXPECT_LT(game->timer, timer);
    EXPECT_GT(MicrophoneInput::Loudness(), 0.1f);
}

TEST_F(VoiceJump, WithoutAMicrophoneTheGrownUpIsTold) {
    mic->SetDevices({});  // unplugged while the app was away
    // The trip through the background ends the running microphone, and the return starts it again,
    // which is when the empty device list shows.
    engine.SetApplicationFocus(false);
    engine.SetApplicationPaused(true);
    runner.Step();
    engine.SetApplicationPaused(false);
    engine.SetApplicationFocus(true);
    runner.Step(2);
    EXPECT_TRUE(log.Contains("No microphone detected!"));
    SceneNode* note = SceneNode::Find("Microphone Message");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->GetComponent<Text>()->text, MicrophoneInput::NoMicrophoneText);
    EXPECT_EQ(MicrophoneInput::Loudness(), 0);
}

TEST_F(VoiceJump, AMissingOrRefusedMicrophoneIsShownWhenTheGameOpensAndTheChildCanLeave) {
    const struct {
        const char* what;
        bool refuse;
    } cases[] = {{"unplugged", false}, {"refused", true}};
    for (auto c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(TapNode("Back Button"));
        runner.Step(3);
        ASSERT_TRUE(HomePanelShown());
        if (c.refuse) {
            // The first case emptied the device list; a device has to be back for the refusal to
            // be what fails here.
            mic->SetDevices({"Headless Microphone"});
            mic->SetRefusing(true);
        } else {
            mic->SetDevices({});
        }
        OpenGame("Voice Jump");
        ASSERT_NE(SceneNode::Find("Microphone Message"), nullptr);
        EXPECT_TRUE(SceneNode::Find("Microphone Message")->activeInHierarchy());
        EXPECT_FALSE(MicrophoneInput::micInitialized());
        EXPECT_EQ(MicrophoneInput::Loudness(), 0);
        // The pointer from SetUp belonged to the scene that the Back Button closed.
        game = SceneNode::FindObjectOfType<PenguinJump>();
        ASSERT_NE(game, nullptr);
        EXPECT_TRUE(game->gameActive) << "the clock still runs";
    }
    ASSERT_TRUE(TapNode("Back Button"));
    runner.Step(3);
    EXPECT_TRUE(HomePanelShown());
}

}  // namespace
}  // namespace pb::test
