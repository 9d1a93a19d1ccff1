// The round as a child plays it: keys fall for the song's notes, land in the stop zone and wait
// for the right piano key; the lanes they take, wrong taps, taps with nothing pending, a change
// of mode in the middle, and a MIDI keyboard playing the lanes.
#include <gtest/gtest.h>

#include <set>

#include "app/pianokey/MidiStopper.h"
#include "app/pianokey/MoveDownwards.h"
#include "engine/midi/FakeMidiInput.h"
#include "engine/midi/MidiKeyboard.h"
#include "engine/platform/Platform.h"
#include "tests/app/pianokey_fixture.h"
#include "tests/support/FakeAndroidDevice.h"

namespace pb::test {
namespace {

// Plays rounds note by note and watches three parallel lists of MidiKeySpawn: deckEvents,
// instantiatedTemplates and sceneNodeIndex hold the note, the node and the lane of each pending
// key, oldest first. A moment of the song adds one entry to each; a key reaching the stop zone
// pauses the song; a tap on the lane of entry 0 sounds its note, removes the entry and lets the
// song go on. SetUp opens the scene with song 0, and PlayIn then swaps in a tune timed for the
// test. The last tests use bare nodes or the static helpers, without the app.
class PianoKeyRound : public PianoKeyTest {
  protected:
    void SetUp() override {
        PianoKeyTest::SetUp();
        Open();
        Pick(0);
    }
};

TEST_F(PianoKeyRound, AChordDropsOneKeyForItsFirstNote) {
    // Three notes share the first moment and 60 follows 400 ms later, so one key is expected at
    // first, for 64, and two after the wait.
    PlayIn(1, Song({{64, 67, 72}, {60}}, 400, 2000));
    runner.Step(2);
    EXPECT_EQ(FallingKeys(), 1);
    ASSERT_EQ(Spawn()->deckEvents.size(), 1u);
    EXPECT_EQ(Spawn()->deckEvents[0].value(), 64);
    runner.RunFor(0.4);
    EXPECT_EQ(FallingKeys(), 2);
    // The lists are read by the same index, so a difference in length would pair a key with the
    // wrong note or lane.
    EXPECT_EQ(Spawn()->deckEvents.size(), Spawn()->instantiatedTemplates.size());
    EXPECT_EQ(Spawn()->deckEvents.size(), Spawn()->sceneNodeIndex.size());
}

TEST_F(PianoKeyRound, RepeatedNotesKeepTheirLaneAndANewNoteNeverTakesTheLastOne) {
    // Pairs of repeated notes, each pair a new note.
    std::vector<std::vector<int>> notes;
    // Integer division makes the pairs: i = 0 and 1 give 60, 2 and 3 give 61, up to 71 for 22 and
    // 23.
    for (int i = 0; i < 24; ++i) notes.push_back({60 + (i / 2) % 12});
    for (int mode : {1, 3, 7}) {
        SCOPED_TRACE(mode);
        PlayIn(mode, Song(notes, 40, 4000));
        // The 24 notes take 24 * 40 = 960 ms. They must all have dropped before the first key
        // lands, since a landing pauses the song and would hold back the rest.
        runner.RunFor(1.2);
        const auto& lanes = Spawn()->sceneNodeIndex;
        ASSERT_EQ(lanes.size(), notes.size());
        std::set<int> used;
        for (size_t i = 0; i < lanes.size(); ++i) {
            EXPECT_LT(lanes[i], mode);
            used.insert(lanes[i]);
            // Odd entries are the second of a pair. Even ones start a new note and must change
            // lane, except in mode 1, which has a single lane to give.
            if (i % 2 == 1) {
                EXPECT_EQ(lanes[i], lanes[i - 1]) << "a repeated note, at " << i;
            } else if (i > 0 && mode > 1) {
                EXPECT_NE(lanes[i], lanes[i - 1]) << "a new note, at " << i;
            }
        }
        if (mode == 1) {
            EXPECT_EQ(used, std::set<int>{0});
        } else if (mode == 7) {
            EXPECT_GE(used.size(), 4u) << "the lanes are spread";
        }
    }
    // A note repeated across a change to fewer lanes, whose lane isn't there any more.
    Spawn()->lastValue = 60;
    // Leaves the state of a seven-lane round that ended on 60 in lane 6. Reusing that lane for the
    // next 60 would be out of range in mode 3, so a new one must be drawn and then kept for the
    // repeat.
    Spawn()->lastIndex = 6;
    PlayIn(3, Song({{60}, {60}}, 40, 2000));
    runner.RunFor(0.2);
    ASSERT_EQ(Spawn()->sceneNodeIndex.size(), 2u);
    EXPECT_LT(Spawn()->sceneNodeIndex[0], 3);
    EXPECT_EQ(Spawn()->sceneNodeIndex[1], Spawn()->sceneNodeIndex[0]);
}

TEST_F(PianoKeyRound, AKeyLandsPausesTheSongAndOnlyTheRightLanePlaysItsNote) {
    PlayIn(3, Song({{62}, {65}}, 1000, 3000));
    runner.RunUntil([&] { return Deck()->isPaused(); }, 4);
    ASSERT_TRUE(Deck()->isPaused()) << "the first key reached the stop zone";
    const int lane = Spawn()->sceneNodeIndex[0];
    SceneNode* first = Spawn()->instantiatedTemplates[0].Get();
    ASSERT_NE(first, nullptr);
    const float landedAt = first->transform().position().y;

    // The remainder keeps the lane in range and different from the right one: lane 2 gives 0.
    const int wrong = (lane + 1) % 3;
    ASSERT_TRUE(TapLane(wrong));
    runner.Step(3);
    EXPECT_TRUE(Deck()->isPaused()) << "a wrong key does nothing";
    // The second note came 1000 ms after the first, before the first key landed, so both keys are
    // pending.
    EXPECT_EQ(Spawn()->deckEvents.size(), 2u);
    EXPECT_TRUE(TappedNotes().empty());
    EXPECT_FLOAT_EQ(first->transform().position().y, landedAt) << "the keys stand still";
    EXPECT_TRUE(log.Contains("Played button with key: " + std::to_string(wrong)));
    EXPECT_TRUE(log.Contains("sceneNodeIndex[0]: " + std::to_string(lane)));

    ASSERT_TRUE(TapLane(lane));
    runner.Step(2);
    EXPECT_FALSE(Deck()->isPaused()) << "the song goes on";
    EXPECT_EQ(TappedNotes(), std::vector<int>{62}) << "the note is heard through the stream synthesizer";
    EXPECT_EQ(Spawn()->deckEvents.size(), 1u);
    EXPECT_EQ(FallingKeys(), 1);
}

TEST_F(PianoKeyRound, ATapWithNothingPendingTicksLogsTwoLinesAndChangesNothing) {
    // The fake device writes down its calls, which is how the haptic tick can be seen.
    auto& phone = Platform::Get().UseAndroid(std::make_unique<FakeAndroidDevice>());
    phone.apiLevel = 30;
    // Empty moments add no notes but still take 500 ms each, so 60 comes at 1000 ms and the tap
    // below finds the lists empty.
    PlayIn(1, Song({{}, {}, {60}}, 500, 1000));  // the first note a second in
    ASSERT_TRUE(Spawn()->deckEvents.empty());
    const size_t sounded = TappedNotes().size();
    const size_t calls = phone.calls().size();
    // Cleared just before the tap, because the check compares the whole log and not single lines.
    log.Clear();

    ASSERT_TRUE(TapLane(0));
    runner.Step(2);
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"Played button with key: 0", "deckEvents.Count: 0"}));
    EXPECT_GT(phone.calls().size(), calls) << "the haptic tick";
    EXPECT_EQ(TappedNotes().size(), sounded);
    EXPECT_EQ(FallingKeys(), 0);
    EXPECT_TRUE(Deck()->isPlaying());
    runner.RunFor(1.0);
    EXPECT_EQ(FallingKeys(), 1) << "the song went on as before";
}

TEST_F(PianoKeyRound, AModeSelectorMidRoundClearsTheKeysAndRestartsTheSong) {
    PlayIn(1, Song({{60}, {62}, {64}, {65}}, 300, 3000));
    runner.RunFor(1.0);
    ASSERT_GE(FallingKeys(), 3);
    ASSERT_TRUE(TapNode("Mode 7"));
    runner.Step(2);
    EXPECT_EQ(Spawn()->type, 7);
    EXPECT_TRUE(Shown("Piano 7"));
    EXPECT_FALSE(Shown("Piano 1"));
    EXPECT_FALSE(Shown("Piano 3"));
    // Two frames after the restart the first note may or may not have dropped; both are right,
    // while a pending 62 or later would mean that the old round lived on.
    EXPECT_TRUE(Spawn()->deckEvents.empty() || Spawn()->deckEvents[0].value() == 60)
        << "from the first note again";
    EXPECT_LE(Deck()->position(), 40.0);
    EXPECT_LE(FallingKeys(), 1);
}

TEST_F(PianoKeyRound, AKeyWithoutTheMidikeyTagDoesNotStopTheSong) {
    PlayIn(1, Song({{60}}, 400, 4000));
    runner.Step(2);
    ASSERT_EQ(FallingKeys(), 1);
    // The stop zone goes by the tag of what enters it, so a live key that loses its tag no longer
    // pauses the song.
    Spawn()->instantiatedTemplates[0]->SetTag("Untagged");
    runner.RunFor(2.5);
    EXPECT_FALSE(Deck()->isPaused());
    EXPECT_LT(Spawn()->instantiatedTemplates[0]->transform().position().y, 250)
        << "it fell through the stop zone";
}

TEST_F(PianoKeyRound, AMidiKeyboardPlaysTheLaneOfItsPitch) {
    auto& keys = MidiKeyboard::Get().Use(std::make_unique<FakeMidiInput>());
    EXPECT_TRUE(log.Contains("MIDI keyboard: Test Keys"));
    PlayIn(7, Song({{60}, {60}}, 300, 3000));
    runner.Step(2);
    const int lane = Spawn()->sceneNodeIndex.at(0);
    // C D E F G A B -> lanes 0..6, in any octave; F# counts as F.
    const int pitches[] = {48, 62, 76, 66, 55, 69, 83};
    const int wrong = pitches[(lane + 1) % 7];
    keys.NoteOn(wrong);
    runner.Step(2);
    EXPECT_EQ(Spawn()->deckEvents.size(), 1u) << "the wrong key";
    keys.NoteOn(pitches[lane]);
    keys.NoteOff(pitches[lane]);
    runner.Step(2);
    // The song's own note sounds, not the pitch pressed: in lane 0 the keyboard sends 48 and 60 is
    // heard.
    EXPECT_EQ(TappedNotes(), std::vector<int>{60});
    EXPECT_TRUE(Spawn()->deckEvents.empty());
}

// A song object that lacks its parts: each missing part is named once and nothing breaks.
class PianoKeyParts : public EngineTest {};

TEST_F(PianoKeyParts, MissingPartsAreReportedAndTheRestWorks) {
    SceneNode* song = SceneNode::Create("Bare Song");
    SceneNode* key = SceneNode::Create("Key Without Button", song);
    // The one tag that is present, so the loop below expects no line for it; lacking a Button it
    // brings a complaint of its own.
    key->SetTag("PianoKey3_2");
    song->AddComponent<MidiKeySpawn>();
    SceneNode* faller = SceneNode::Create("Faller");
    faller->AddComponent<MoveDownwards>();
    SceneNode::Create("Stop")->AddComponent<MidiStopper>();
    runner.Step(2);
    for (const char* tag : MidiKeySpawn::pianoKeyTags)
        EXPECT_EQ(log.Count(std::string("Could not find SceneNode with tag: ") + tag),
                  tag == std::string("PianoKey3_2") ? 0 : 1)
            << tag;
    EXPECT_TRUE(log.Contains("Object with tag PianoKey3_2 doesn't have a Button component"));
    EXPECT_EQ(log.Count("SongDeck component not found. Please attach one to this SceneNode."), 1);
    // The falling key and the stop zone each look for a deck, hence two lines; the song object
    // reports its lack in other words.
    EXPECT_EQ(log.Count("SongDeck not found in the scene."), 2);
    runner.Step(10);
    EXPECT_EQ(faller->transform().position().y, 0) << "nothing plays: nothing falls";
    song->GetComponent<MidiKeySpawn>()->onPlayKey(0);  // a tap still answers
    EXPECT_TRUE(log.Contains("deckEvents.Count: 0"));
}

TEST(PianoKeyLanes, PitchesSpreadOverTheLanesFromLowToHigh) {
    // Only the place within the octave counts, and a black key goes with the white one below it.
    // With seven lanes 61 goes with C to 0, 70 with A to 5, and 35 % 12 = 11 is B, lane 6. With
    // three, C to E share lane 0, F and G lane 1, A and B lane 2.
    const struct {
        int note, lanes, lane;
    } cases[] = {{60, 1, 0}, {71, 1, 0}, {60, 3, 0}, {64, 3, 0}, {65, 3, 1}, {67, 3, 1},
                 {69, 3, 2}, {71, 3, 2}, {61, 7, 0}, {72, 7, 0}, {70, 7, 5}, {35, 7, 6}};
    for (auto c : cases)
        EXPECT_EQ(MidiKeySpawn::LaneForPitch(c.note, c.lanes), c.lane) << c.note << " in " << c.lanes;
}

TEST(PianoKeyTags, TheLaneComesFromTheNumberAfterTheUnderscore) {
    LogCapture log;
    EXPECT_EQ(MidiKeySpawn::ExtractKeyIndex("PianoKey7_4"), 4);
    // Reading stops at the next underscore. An empty number or a tag without an underscore gives
    // -1, which no real key has, as the tags count from 1.
    EXPECT_EQ(MidiKeySpawn::ExtractKeyIndex("PianoKey3_1_x"), 1);
    EXPECT_EQ(MidiKeySpawn::ExtractKeyIndex("PianoKey7_"), -1);
    EXPECT_EQ(MidiKeySpawn::ExtractKeyIndex("PianoKey"), -1);
    EXPECT_EQ(log.Count("Failed to extract key index from tag: PianoKey"), 1);
}

}  // namespace
}  // namespace pb::test
