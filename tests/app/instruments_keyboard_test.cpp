// The ten-key keyboard under a child's finger: taps, glides, quick double taps, hardware digits,
// the pop-ups over the touch point and the haptic tick of each key.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/instruments/PopUpFloat.h"
#include "engine/midi/FakeMidiInput.h"
#include "engine/midi/MidiKeyboard.h"
#include "engine/platform/Platform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEventData.h"
#include "tests/app/instruments_fixture.h"
#include "tests/support/FakeAndroidDevice.h"

namespace pb::test {
namespace {

using Notes = std::map<std::string, int>;

// Taps, glides, digits and MIDI notes are sent to the keyboard, and the tests check which clips
// sound, how many pop-ups exist and what the device was asked to do. Most build the scene first
// and go through the input driver, so a touch takes the same path as a finger's. The last two need
// no keyboard: they create a pop-up or a spawner directly. The class adds nothing to its base and
// only names the suite.
class Keyboard : public InstrumentsTest {};

TEST_F(Keyboard, AGlideFromThreeOverFourAndFiveAndBackPlaysFourAgain) {
    Build();
    input.Press(KeyCenter(3));
    input.Glide(KeyCenter(3), KeyCenter(4), 4);
    input.Glide(KeyCenter(4), KeyCenter(5), 4);
    input.Glide(KeyCenter(5), KeyCenter(4), 4);
    // Key 4 counts twice because its first note is still sounding when the finger comes back; a
    // new press adds a voice and does not cut off the old one.
    EXPECT_EQ(Sounding(), (Notes{{"I0 3", 1}, {"I0 4", 2}, {"I0 5", 1}}));
    EXPECT_EQ(PopUps(), 4);
    // Keys 3 and 5 left the set as the finger moved off them. That is also why key 4 could play
    // again: on the way back it was no longer marked as touched.
    EXPECT_THAT(keyboard->touchedButtons(), ::testing::ElementsAre(4));

    input.Release(KeyCenter(4));
    EXPECT_FALSE(keyboard->isPointerDown());
    EXPECT_TRUE(keyboard->touchedButtons().empty());
    input.Glide(KeyCenter(4), KeyCenter(6), 6);
    EXPECT_EQ(Sounding().count("I0 6"), 0u) << "a finger that is up plays nothing";
}

TEST_F(Keyboard, AStationaryEnterOnTheTouchedKeyPlaysNothingMore) {
    Build();
    input.Press(KeyCenter(3));
    PointerEventData again;
    again.position = KeyCenter(3);
    // Calls the handler directly, since the driver would not send a second enter for a finger that
    // stays on its key.
    keyboard->OnButtonPointerEnter(3, again);
    EXPECT_EQ(Sounding(), (Notes{{"I0 3", 1}}));
    // The touched set still holds 3, so even a moving enter on it adds nothing.
    again.position = KeyCenter(3) + Vec2{5, 0};
    keyboard->OnButtonPointerEnter(3, again);
    EXPECT_EQ(Sounding(), (Notes{{"I0 3", 1}}));
}

TEST_F(Keyboard, TwoQuickTapsPlayTwiceAndTheKeyEndsAtRest) {
    Build();
    Image* face = Key(2)->GetComponent<Image>();
    const Vec3 rest = Key(2)->transform().localScale();
    input.Tap(KeyCenter(2));  // two frames
    EXPECT_EQ(face->color, keyboard->pressedColor);
    EXPECT_FLOAT_EQ(Key(2)->transform().localScale().x, rest.x * 0.95f);
    // The tap's two frames and this one make three, or 50 ms at 60 frames a second, so the second
    // tap lands while the key is still shrunk.
    input.Frames(1);  // 50 ms after the first press
    input.Tap(KeyCenter(2));
    EXPECT_EQ(Sounding(), (Notes{{"I0 2", 2}}));
    EXPECT_EQ(PopUps(), 2);
    // Shrinking from the current size instead would give 0.95 * 0.95 = 0.9025 of the resting
    // scale.
    EXPECT_FLOAT_EQ(Key(2)->transform().localScale().x, rest.x * 0.95f)
        << "shrunk from the resting size, not again";
    runner.RunFor(0.2);
    EXPECT_EQ(face->color, keyboard->normalColor);
    EXPECT_EQ(Key(2)->transform().localScale(), rest);
}

TEST_F(Keyboard, HardwareDigitsPlayTheirKeysWhenThereAreEnough) {
    struct Case {
        int keys;
        KeyCode key;
        Notes heard;
    };
    // Digit 1 is the first key and digit 0 the tenth, index 9. With nine keys, 0 has no key and
    // must stay silent, while 9 still reaches index 8.
    const Case cases[] = {
        {10, KeyCode::Alpha0, {{"I0 9", 1}}},
        {9, KeyCode::Alpha0, {}},
        {9, KeyCode::Alpha1, {{"I0 0", 1}}},
        {9, KeyCode::Alpha9, {{"I0 8", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.keys) + " keys, key code " + std::to_string(int(c.key)));
        Build({.keys = c.keys});
        input.Key(c.key);
        EXPECT_EQ(Sounding(), c.heard);
        EXPECT_EQ(PopUps(), int(c.heard.size())) << "a digit is a key press like a touch";
        // The next case compares the whole map of sounding clips, so a note left over from this
        // one would make it fail.
        runner.RunFor(2.5);  // the notes and pop-ups end
    }
}

// White keys count up from note 60: 62 is key 1, 72 is key 7 and 76 is key 9. Notes 64 and 65
// would be keys 2 and 3, so a note-off or a zero velocity taken for a press would show up in the
// map.
TEST_F(Keyboard, AMidiKeyboardsWhiteKeysFromMiddleCPlayTheTenKeys) {
    Build();
    auto& midi = MidiKeyboard::Get().Use(std::make_unique<FakeMidiInput>());
    // C4 D4 ... E5 are keys 0-9; a black key, a note below middle C or above the tenth key,
    // a note-off and a note-on of velocity 0 play nothing.
    for (int note : {60, 61, 59, 77, 62, 72, 76}) midi.NoteOn(note);
    midi.NoteOff(64);
    midi.NoteOn(65, 0);
    runner.Step();
    EXPECT_EQ(Sounding(), (Notes{{"I0 0", 1}, {"I0 1", 1}, {"I0 7", 1}, {"I0 9", 1}}));
    EXPECT_EQ(PopUps(), 4) << "a MIDI key is a key press like a touch";
}

TEST_F(Keyboard, WithoutAMidiDeviceOneLineSaysSoAndTheKeysPlayAsBefore) {
    Build();
    auto none = std::make_unique<FakeMidiInput>();
    none->hasDevice = false;
    // The check below compares the entire log, so the lines written while the scene was built have
    // to go first.
    log.Clear();
    MidiKeyboard::Get().Connect(std::move(none));
    EXPECT_EQ(log.texts(), std::vector<std::string>{"MIDI keyboard: none (no MIDI device)"});
    EXPECT_FALSE(MidiKeyboard::Get().connected());
    input.Tap(KeyCenter(2));
    EXPECT_EQ(Sounding(), (Notes{{"I0 2", 1}}));
}

TEST_F(Keyboard, APopUpAppearsAboveTheTouchAndIsGoneAfterTwoSeconds) {
    Build();
    input.Tap(KeyCenter(0));
    SceneNode* pop = SceneNode::Find("Pop(Clone)");
    ASSERT_NE(pop, nullptr);
    // Key 0 has its centre at (175, 250), so the pop-up starts at (175, 660), well clear of the
    // finger.
    EXPECT_EQ(pop->transform().position().xy(), (KeyCenter(0) + Vec2{0, 410}));
    EXPECT_EQ(pop->parent()->name(), "Main Canvas");
    // The two waits bracket the two-second life: still there at 1.9 s, gone by 2.05 s.
    runner.RunFor(1.9);
    EXPECT_EQ(PopUps(), 1);
    runner.RunFor(0.15);
    EXPECT_EQ(PopUps(), 0);
}

TEST_F(Keyboard, WithoutTemplatesKeysStillPlayAndTickOnAnOldDevice) {
    // The fake device is in place before Build(), so the keyboard meets it from its first frame.
    auto& device = Platform::Get().UseAndroid(std::make_unique<FakeAndroidDevice>());
    device.apiLevel = 23;
    Build({.popUps = false, .spawner = false});
    EXPECT_TRUE(log.Contains("Added TemplateSpawner component automatically"));
    input.Tap(KeyCenter(7));
    input.Tap(KeyCenter(8));
    EXPECT_EQ(Sounding(), (Notes{{"I0 7", 1}, {"I0 8", 1}}));
    EXPECT_EQ(PopUps(), 0);
    EXPECT_EQ(device.CountOf("vibrate(20)"), 2) << "12 ms raised to the 20 ms floor";
    EXPECT_EQ(device.CountOf("getSystemService(vibrator)"), 1) << "looked up once";

    keyboard->enableHaptics = false;
    // Forgets the calls of the earlier taps, so whatever is listed afterwards comes from the next
    // one.
    device.ClearCalls();
    input.Tap(KeyCenter(7));
    EXPECT_TRUE(device.calls().empty()) << "no tick and no lookup when switched off";

    DestroyImmediate(keyboard->node());
    EXPECT_EQ(device.liveReferences(), 0) << "the keyboard lets go of its vibrator";
}

// The fake throws on each vibrate call. The keyboard must log the message and carry on, because a
// missing permission may cost the tick but not the note.
TEST_F(Keyboard, AFailingTickIsReportedAndTheKeyStillPlays) {
    auto& device = Platform::Get().UseAndroid(std::make_unique<FakeAndroidDevice>());
    device.apiLevel = 33;
    device.failures["vibrate"] = "java.lang.SecurityException: no VIBRATE permission";
    Build();
    input.Tap(KeyCenter(1));
    EXPECT_TRUE(
        log.Contains("Keyboard haptic feedback failed: java.lang.SecurityException: no VIBRATE permission"));
    EXPECT_EQ(Sounding(), (Notes{{"I0 1", 1}}));
}

TEST_F(Keyboard, APopUpFloatRisesAndFadesInGameTime) {
    struct Case {
        double timeScale;
        float lifetime, seconds;
        float rise, alpha;  // risen and opacity after `seconds` of real time
    };
    // The rise fits 160 * (1 - (1 - t)^2), with t the share of the life gone by: 0.5 s of 2 gives
    // t = 0.25 and 70, and 1.5 s gives 150. An even rise would be at only 40 after 0.5 s. At half
    // speed, 1 s of real time is 0.5 s of game time, hence the same 70.
    const Case cases[] = {
        {1, 2, 0.5f, 70, 1},  // eased: most of the rise comes early, still fully shown
        {1, 2, 1.5f, 150, 0.33f}, {1, 2, 3, 160, 0},  // a life outlived stays risen and clear
        {0.5, 2, 1, 70, 1},                           // follows the game clock
        {0, 2, 1, 0, 1},                              // paused: stays put
        {1, 0, 0.2f, 160, 0},  // no life at all: at its end at once, no division by zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "scale " << c.timeScale << ", life " << c.lifetime << ", " << c.seconds << " s");
        runner.SetTimeScale(c.timeScale);
        SceneNode* node = SceneNode::Create("Pop");
        node->transform().SetLocalPosition({300, 500, 0});
        auto* pop = node->AddComponent<PopUpFloat>();
        pop->lifetime = c.lifetime;
        runner.RunFor(c.seconds);
        // The margin absorbs a frame or two: at its steepest the curve climbs about 160 units a
        // second, under 3 a frame.
        EXPECT_NEAR(node->transform().localPosition().y - 500, c.rise, 6);
        EXPECT_NEAR(node->transform().localPosition().x, 300, 1e-3);
        // The test adds no canvas group, so the pop-up must have brought its own.
        ASSERT_NE(node->GetComponent<CanvasGroup>(), nullptr);
        EXPECT_NEAR(node->GetComponent<CanvasGroup>()->alpha, c.alpha, 0.04);
        DestroyImmediate(node);
    }
}

// No scene is built here, so there is no canvas to find. The template is valid, which leaves the
// missing canvas as the reason for the null result.
TEST_F(Keyboard, ASpawnerWithoutACanvasSaysSoAndSpawnsNothing) {
    auto* spawner = SceneNode::Create("Lonely")->AddComponent<TemplateSpawner>();
    EXPECT_TRUE(log.Contains("Failed to find canvas reference for template spawning"));
    auto templ = SceneNode::CreateDetached("Pop");
    spawner->SetTemplates({templ.get()});
    EXPECT_EQ(spawner->SpawnTemplateAtPosition({100, 100}), nullptr);
}

}  // namespace
}  // namespace pb::test
