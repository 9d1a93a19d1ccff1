// The melody stage under a child's finger: a tap plays about three seconds and pauses, quick taps
// keep it going, the tune's end rewinds it, swipes play once per pad entered, another character
// takes over the stage, and the hardware digits, the haptic tick and the missing pieces.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/platform/Platform.h"
#include "engine/ui/PointerEventData.h"
#include "tests/app/melody_fixture.h"
#include "tests/support/FakeAndroidDevice.h"

namespace pb::test {
namespace {

// Adds nothing to the fixture. Each test calls Build itself, because the options differ and some
// tests must prepare the platform first.
class MelodyStage : public MelodyStageTest {};

TEST_F(MelodyStage, OneTapPlaysAboutThreeSecondsThenPausesAndTheNextTapResumesThere) {
    Build();
    ASSERT_NE(Figure(), nullptr);
    input.Tap(PadCenter(2));
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(Figure()->currentState(), MelodyCharacterController::AnimationState::Melody);
    // Marks where the recorded sound stands now, so the loudness below is measured only over what
    // the tap brought.
    const int64_t mark = HeardFrames();
    runner.RunFor(2.8);
    EXPECT_TRUE(Source()->isPlaying());
    EXPECT_GT(HeardRms(mark), 0.05) << "the melody is heard";
    // The two waits bracket the three seconds: 2.8 plus the tap's frames is still inside, 3.1 is
    // past the end.
    runner.RunFor(0.3);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_TRUE(Source()->isPaused());
    EXPECT_EQ(Figure()->currentState(), MelodyCharacterController::AnimationState::Idle);
    const float pausedAt = Source()->time();
    EXPECT_NEAR(pausedAt, 3.0, 0.1);

    // A second spent paused must not move the tune on, or the resume position below would be a
    // second too far.
    runner.RunFor(1);
    input.Tap(PadCenter(5));
    runner.RunFor(0.5);
    EXPECT_TRUE(Source()->isPlaying());
    // 0.53 is the half second just run plus the tap's two frames, 2 / 60 = 0.03.
    EXPECT_NEAR(Source()->time(), pausedAt + 0.53, 0.1) << "resumed where it paused, not from the start";
}

TEST_F(MelodyStage, TapsEverySecondPlayWithoutAGapAndItPausesThreeSecondsAfterTheLast) {
    Build();
    int silentFrames = 0;
    for (int tap = 0; tap < 6; ++tap) {
        input.Tap(PadCenter(tap));
        for (int f = 0; f < 58; ++f) {  // a second with the tap's two frames
            runner.Step();
            // Adds one for each frame without sound, so a gap of a single frame between taps shows
            // up in the total.
            silentFrames += !Source()->isPlaying();
        }
    }
    EXPECT_EQ(silentFrames, 0);
    // Each tap sets the countdown back to three seconds instead of adding to it. One second has
    // passed since the sixth tap, so two remain; adding would have left far more.
    EXPECT_NEAR(manager->timeUntilStop(), 2.0, 0.05);
    runner.RunFor(1.9);
    EXPECT_TRUE(player->IsPlaying());
    runner.RunFor(0.2);
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(MelodyStage, TheTunesLastTenthStopsItMarksItEndedAndTheNextTapStartsFromZero) {
    Build({.clipSeconds = 4});
    // Taps a second apart keep the four second tune running without a pause, so it reaches its end
    // during the fourth round. The fifth is spare, and the loop stops as soon as the end is
    // marked, since another tap would start the tune over.
    for (int tap = 0; tap < 5 && !manager->songEnded(); ++tap) {
        input.Tap(PadCenter(0));
        runner.RunFor(1);
    }
    EXPECT_TRUE(manager->songEnded());
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FALSE(Source()->isPlaying());
    EXPECT_FALSE(Source()->isPaused()) << "stopped, not paused";
    input.Tap(PadCenter(0));
    // The tap itself clears the ended mark and rewinds. A tune that was only paused would have
    // gone on from where it stood.
    EXPECT_FALSE(manager->songEnded());
    EXPECT_LT(Source()->time(), 0.1);
    EXPECT_TRUE(Source()->isPlaying());

    // Paused inside the last tenth counts as the end too.
    Source()->SetTime(4 - 0.05f);
    runner.Step();
    manager->StopMelody();
    EXPECT_TRUE(manager->songEnded());
    EXPECT_FALSE(Source()->isPaused());
}

TEST_F(MelodyStage, ASwipeAcrossFivePadsPlaysFiveTimesAndReenteringAPadPlaysAgain) {
    Build();
    input.Press(PadCenter(0));
    // Four glides enter pads 1 to 4. With the press on pad 0 that makes five plays, and the way
    // back to pad 3 and again to pad 4 makes seven.
    for (int p = 0; p < 4; ++p) input.Glide(PadCenter(p), PadCenter(p + 1), 4);
    EXPECT_EQ(Stars(), 5) << "one burst on the press, one per pad entered";
    input.Glide(PadCenter(4), PadCenter(3), 4);
    // All the glides together take well under two seconds, so no burst has gone yet and the count
    // of live stars equals the number of plays.
    input.Glide(PadCenter(3), PadCenter(4), 4);
    EXPECT_EQ(Stars(), 7);

    // Jitter of less than a pixel back onto the pad it left plays nothing.
    PointerEventData at, jitter;
    at.position = PadCenter(4);
    jitter.position = PadCenter(4) + Vec2{0.3f, 0};
    // The handlers are called directly to control the exact positions: the exit and the new entry
    // are both only 0.3 from the last position kept for the pad.
    player->OnButtonPointerEnter(4, at);  // still touched: only the position is kept
    player->OnButtonPointerExit(4, jitter);
    player->OnButtonPointerEnter(4, jitter);
    EXPECT_EQ(Stars(), 7);
    input.Release(PadCenter(4));
    EXPECT_FALSE(player->isPointerDown());
    // Letting go must clear the touched pads as well, or the next press could find a pad still
    // marked as touched.
    EXPECT_TRUE(player->touchedButtons().empty());
    runner.RunFor(2.1);
    EXPECT_EQ(Stars(), 0) << "bursts go after their two seconds";
}

TEST_F(MelodyStage, AnotherCharacterWhilePlayingPausesTheOldTuneAndStartsItsOwnFromTheBeginning) {
    Build();
    input.Tap(PadCenter(1));
    runner.RunFor(1);
    // A handle turns null when its node is destroyed, so it can be asked about the old figure
    // later; a plain pointer would dangle.
    Handle<SceneNode> old = manager->currentCharacter();
    EXPECT_EQ(player->characterButtons[0]->node()->FindChild("Ring")->GetComponent<Image>()->fillAmount, 1);
    input.Tap(player->characterButtons[1]->node()->transform().position().xy());
    runner.Step();
    EXPECT_FALSE(old) << "the old figure is gone";
    EXPECT_EQ(manager->currentCharacterIndex(), 1);
    EXPECT_EQ(manager->currentCharacter()->name(), "Figure 1(Clone)");
    // Choosing a character does not start its tune; that waits for the next pad.
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(Source()->clip()->name(), "Melody 1");
    EXPECT_EQ(player->characterButtons[0]->node()->FindChild("Ring")->GetComponent<Image>()->fillAmount, 0);
    EXPECT_EQ(player->characterButtons[1]->node()->FindChild("Ring")->GetComponent<Image>()->fillAmount, 1);
    input.Tap(PadCenter(1));
    // The whole map is compared, so this also fails if the old tune still sounds underneath the
    // new one.
    EXPECT_EQ(Sounding(), (std::map<std::string, int>{{"Melody 1", 1}}));
    EXPECT_LT(Source()->time(), 0.1);
}

TEST_F(MelodyStage, TheFirstFreeCharacterOrElseTheFirstTakesTheStageAndSpareButtonsStayUnwired) {
    // The last case has two characters and four buttons: buttons 0 and 1 get one listener each, 2
    // and 3 none. In the second case -1 frees nobody, so index 0 is chosen.
    struct Case {
        int free, characters, buttons, expected;
    };
    for (Case c : {Case{1, 3, 3, 1}, Case{-1, 3, 3, 0}, Case{0, 2, 4, 0}}) {
        SCOPED_TRACE(std::to_string(c.free) + " free of " + std::to_string(c.characters));
        Build({.characters = c.characters, .characterButtons = c.buttons, .freeCharacter = c.free});
        EXPECT_EQ(manager->currentCharacterIndex(), c.expected);
        for (int b = 0; b < c.buttons; ++b)
            EXPECT_EQ(player->characterButtons[b]->onClick.listenerCount(), b < c.characters ? 1u : 0u)
                << "button " << b;
    }
}

TEST_F(MelodyStage, DigitsPlayTheirPadsWhenThereAreEnough) {
    // Digit 1 stands for the first pad and 0 for the tenth. With eight pads, 8 is the last digit
    // that plays, and 9 and 0 do nothing.
    struct Case {
        int pads;
        KeyCode key;
        bool plays;
    };
    for (Case c : {Case{10, KeyCode::Alpha0, true}, Case{8, KeyCode::Alpha0, false},
                   Case{8, KeyCode::Alpha8, true}, Case{8, KeyCode::Alpha9, false}}) {
        SCOPED_TRACE(std::to_string(c.pads) + " pads, key " + std::to_string(int(c.key)));
        Build({.pads = c.pads});
        input.Key(c.key);
        EXPECT_EQ(player->IsPlaying(), c.plays);
        EXPECT_EQ(Stars(), c.plays ? 1 : 0);
        // Outlasts both the three seconds of melody and the two seconds of a star, so the next
        // case starts quiet.
        runner.RunFor(3.5);
    }
}

TEST_F(MelodyStage, TheTickUsesTheOldDevicesFloorsAndAFailureStillPlays) {
    // The fake device is in place before Build, so the controller created there meets this one
    // from the start.
    auto& device = Platform::Get().UseAndroid(std::make_unique<FakeAndroidDevice>());
    device.apiLevel = 27;
    Build();
    // The settings are read at each tap, so changing them between taps is enough. A duration of 5
    // is raised to 20, an amplitude of 0 is raised to 1, and 300 is cut to 255.
    player->hapticDurationMs = 5;
    player->hapticAmplitude = 0;
    input.Tap(PadCenter(0));
    player->hapticAmplitude = 300;
    input.Tap(PadCenter(1));
    EXPECT_EQ(device.CountOf("createOneShot(20, 1)"), 1);
    EXPECT_EQ(device.CountOf("createOneShot(20, 255)"), 1);

    // From here on each vibrate call on the fake fails. The controller has to catch that and log
    // it, so that the touch goes on to the melody.
    device.failures["vibrate"] = "java.lang.SecurityException: no VIBRATE permission";
    input.Tap(PadCenter(2));
    EXPECT_TRUE(
        log.Contains("Melody haptic feedback failed: java.lang.SecurityException: no VIBRATE permission"));
    EXPECT_TRUE(player->IsPlaying());

    player->enableHaptics = false;
    // Forgets the earlier ticks, so the list below holds only what the tap with haptics off
    // caused.
    device.ClearCalls();
    input.Tap(PadCenter(3));
    EXPECT_TRUE(device.calls().empty()) << "switched off: no tick and no lookup";
    DestroyImmediate(player->node());
    EXPECT_EQ(device.liveReferences(), 0) << "the controller lets go of its vibrator";
}

TEST_F(MelodyStage, MissingPiecesAreSaidAndTouchesStaySilent) {
    // Without stars the controller has to add its own spawner, and without characters the manager
    // cannot be set up, so both messages come from this one Build.
    Build({.characters = 0, .characterButtons = 0, .stars = false});
    EXPECT_TRUE(log.Contains("Added TemplateSpawner component automatically"));
    EXPECT_TRUE(log.Contains("Cannot setup melody manager: missing references"));
    input.Tap(PadCenter(0));
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_TRUE(Sounding().empty());

    // A figure without any melody controller: its clip is set, touches are ignored.
    auto bare = SceneNode::CreateDetached("Bare");
    // The data goes straight to the manager and the character is chosen by hand, because the
    // controller's own setup was refused above.
    manager->charactersData = {
        {"Bare", nullptr, TemplateLibrary::Add(std::move(bare)), Tone("Bare", 5), true}};
    manager->SelectCharacter(0);
    EXPECT_TRUE(log.Contains("Character template does not have a melody animation controller component!"));
    // The missing controller is logged but does not stop the selection: the clip is still
    // assigned, and only the touches have no effect.
    EXPECT_EQ(Source()->clip()->name(), "Bare");
    input.Tap(PadCenter(0));
    EXPECT_FALSE(player->IsPlaying());
}

}  // namespace
}  // namespace pb::test
