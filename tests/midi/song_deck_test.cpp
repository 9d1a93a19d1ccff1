// SongDeck against the game clock: when each moment of a song is delivered and heard, and
// how play, pause, stop and position changes move it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/midi/MidiWriter.h"
#include "engine/midi/SongDeck.h"
#include "engine/midi/SynthService.h"
#include "tests/midi/RecordingSynth.h"
#include "tests/support/EngineFixture.h"

namespace pb::test {
namespace {

// 120 bpm, 480 ticks a quarter: a quarter note is 500 ms.
//   0 ms    program 10, C4 on
//   500 ms  C4 off and an E4 G4 C5 chord, one moment
//   1000 ms chord off, D4 on          1500 ms D4 off, the end
std::shared_ptr<const MidiFile> TestSong() {
    MidiWriter w(480);
    int t = w.AddTrack("Song");
    w.Tempo(0, 120);
    w.Program(t, 0, 0, 10);
    w.Note(t, 0, 480, 0, 60, 100);
    for (int key : {64, 67, 72}) w.Note(t, 480, 480, 0, key, 90);
    w.Note(t, 960, 480, 0, 62, 80);
    auto bytes = w.Bytes();
    std::string error;
    auto file = MidiFile::Parse(bytes.data(), bytes.size(), error);
    EXPECT_TRUE(file) << error;
    return std::make_shared<const MidiFile>(std::move(*file));
}

class SongDeckTest : public EngineTest {
  protected:
    struct Delivery {
        double at;                                // game seconds since Play
        std::vector<std::pair<int, int>> events;  // (command, value)
    };

    void SetUp() override {
        EngineTest::SetUp();
        engine.Service<SynthService>().SetSynthesizer(synth);
        deck = SceneNode::Create("Song")->AddComponent<SongDeck>();
        deck->SetSong(TestSong());
        deck->OnNoteEvents.AddListener([this](const std::vector<MidiEvent>& due) {
            Delivery d{Now(), {}};
            for (const MidiEvent& e : due) d.events.emplace_back(e.command(), e.value());
            deliveries.push_back(d);
        });
    }
    void Play() {
        deck->Play();
        start = engine.clock().time();
    }
    double Now() { return engine.clock().time() - start; }
    std::vector<int> NoteOnKeys() const {
        std::vector<int> keys;
        for (auto& m : synth->Of(0x90)) keys.push_back(m.data1);
        return keys;
    }

    std::shared_ptr<RecordingSynth> synth = std::make_shared<RecordingSynth>();
    SongDeck* deck = nullptr;
    std::vector<Delivery> deliveries;
    double start = 0;
};

TEST_F(SongDeckTest, DeliversEachMomentAsOneListOnTheFrameItFallsDue) {
    Play();
    EXPECT_TRUE(deck->isPlaying());
    runner.RunFor(2.0);

    ASSERT_EQ(deliveries.size(), 4u);
    const double frame = runner.frameTime();
    // Each moment arrives on the first frame whose game time has reached it (Play came
    // between frames, so the song's 0 is this frame's time and the first update is one later).
    const double due[] = {0, 0.5, 1.0, 1.5};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_GE(deliveries[i].at, std::max(due[i], frame) - 1e-9) << i;
        EXPECT_LT(deliveries[i].at, std::max(due[i], frame) + 1e-9) << i;
    }
    using P = std::pair<int, int>;
    EXPECT_THAT(deliveries[0].events, testing::ElementsAre(P{0xC0, 10}, P{0x90, 60}));
    EXPECT_THAT(deliveries[1].events,
                testing::ElementsAre(P{0x80, 60}, P{0x90, 64}, P{0x90, 67}, P{0x90, 72}));
    EXPECT_THAT(deliveries[2].events,
                testing::ElementsAre(P{0x80, 64}, P{0x80, 67}, P{0x80, 72}, P{0x90, 62}));

    // Heard as delivered: every event went to the synthesizer in the same frame.
    EXPECT_THAT(NoteOnKeys(), testing::ElementsAre(60, 64, 67, 72, 62));
    EXPECT_EQ(synth->Of(0x90)[1].time, synth->Of(0x90)[3].time);
    EXPECT_TRUE(synth->held.empty());

    EXPECT_FALSE(deck->isPlaying());
    EXPECT_DOUBLE_EQ(deck->duration(), 1500);
    EXPECT_DOUBLE_EQ(deck->position(), 1500);
    ASSERT_TRUE(deck->lastEvent());
    EXPECT_EQ(deck->lastEvent()->Describe(), "NoteOff ch 1 key 62 vel 64 at 1500 ms");
}

TEST_F(SongDeckTest, FollowsTheTimeScale) {
    runner.SetTimeScale(0.5);
    Play();
    runner.RunFor(0.9);  // 0.45 s of game time
    EXPECT_EQ(deliveries.size(), 1u);
    runner.RunFor(0.15);
    EXPECT_EQ(deliveries.size(), 2u);
    EXPECT_NEAR(deck->position(), 525, 10);
}

TEST_F(SongDeckTest, PauseHoldsForAnyTimeWithoutLosingEventsAndPlayResumes) {
    Play();
    runner.RunFor(0.25);
    deck->Pause();
    EXPECT_TRUE(deck->isPaused());
    EXPECT_TRUE(deck->isPlaying());
    EXPECT_TRUE(synth->held.empty()) << "the held C4 is released while paused";
    const double at = deck->position();

    runner.RunFor(30);
    EXPECT_EQ(deliveries.size(), 1u);
    EXPECT_DOUBLE_EQ(deck->position(), at);

    deck->Play();
    start = engine.clock().time() - at / 1000.0;  // song time again
    EXPECT_FALSE(deck->isPaused());
    runner.RunFor(2);
    ASSERT_EQ(deliveries.size(), 4u);
    EXPECT_NEAR(deliveries[1].at, 0.5, runner.frameTime());
    EXPECT_THAT(NoteOnKeys(), testing::ElementsAre(60, 64, 67, 72, 62));  // nothing lost, nothing twice
}

TEST_F(SongDeckTest, StopSilencesAtOnceAndPlayStartsAgainFromZero) {
    Play();
    runner.RunFor(0.6);
    ASSERT_EQ(synth->held.size(), 3u);
    deck->Stop();
    EXPECT_EQ(synth->allNotesOff, 1);
    EXPECT_TRUE(synth->held.empty());
    EXPECT_FALSE(deck->isPlaying());
    EXPECT_FALSE(deck->isPaused());
    EXPECT_DOUBLE_EQ(deck->position(), 0);
    runner.RunFor(1);
    EXPECT_EQ(deliveries.size(), 2u) << "nothing while stopped";

    deliveries.clear();
    Play();
    runner.Step();
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].events.back(), std::make_pair(0x90, 60));
}

TEST_F(SongDeckTest, PositionSetSkipsEarlierEventsButKeepsTheirInstrument) {
    struct Case {
        double set, expect;
    };
    for (Case c : {Case{-20, 0}, Case{1000, 1000}, Case{99999, 1500}}) {
        deck->SetPosition(c.set);
        EXPECT_DOUBLE_EQ(deck->position(), c.expect);
    }
    deck->SetPosition(1000);
    synth->messages.clear();
    Play();
    runner.Step();
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_THAT(deliveries[0].events, testing::Contains(std::make_pair(0x90, 62)));
    ASSERT_FALSE(synth->messages.empty());
    EXPECT_EQ(synth->messages.front().status, 0xC0) << "program restored before the first note";
    EXPECT_EQ(synth->messages.front().data1, 10);

    // While playing: sounding notes stop and the song goes on from there.
    deck->SetPosition(400);
    EXPECT_TRUE(synth->held.empty());
    runner.RunFor(0.2);
    EXPECT_EQ(deliveries.size(), 2u);
    EXPECT_THAT(deliveries[1].events, testing::Contains(std::make_pair(0x90, 64)));
}

TEST_F(SongDeckTest, PlayAfterTheEndStartsOver) {
    Play();
    runner.RunFor(2);
    ASSERT_FALSE(deck->isPlaying());
    deliveries.clear();
    Play();
    runner.RunFor(0.1);
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].events.back(), std::make_pair(0x90, 60));
}

TEST_F(SongDeckTest, AListenerStoppingTheSongEndsTheFramesDeliveries) {
    deck->OnNoteEvents.AddListener([this](const std::vector<MidiEvent>& due) {
        if (due.size() == 4) deck->Stop();  // at the chord
    });
    runner.SetFrameTime(0.3);
    runner.SetTimeScale(4);  // one 1.2 s frame reaches the moments at 0, 500 and 1000 ms
    Play();
    runner.Step();
    EXPECT_EQ(deliveries.size(), 2u);
    runner.Step(5);
    EXPECT_EQ(deliveries.size(), 2u);
    EXPECT_FALSE(deck->isPlaying());
    EXPECT_TRUE(synth->held.empty());
}

TEST_F(SongDeckTest, AnInactiveNodeHoldsItsSongStill) {
    Play();
    runner.RunFor(0.25);
    deck->node()->SetActive(false);
    EXPECT_TRUE(synth->held.empty());
    runner.RunFor(5);
    EXPECT_EQ(deliveries.size(), 1u);
    deck->node()->SetActive(true);
    runner.RunFor(0.3);
    EXPECT_EQ(deliveries.size(), 2u);
}

TEST_F(SongDeckTest, PlaysOnStartWhenAskedAndReportsBadSongs) {
    auto* other = SceneNode::Create("Other")->AddComponent<SongDeck>();
    other->playOnStart = true;
    other->SetSong(TestSong());
    runner.Step();
    EXPECT_TRUE(other->isPlaying());

    EXPECT_FALSE(other->Load("/nonexistent/song.mid"));
    EXPECT_TRUE(log.Contains("SongDeck: Could not read MIDI file /nonexistent/song.mid"));
    EXPECT_FALSE(other->isPlaying());
    other->Play();
    EXPECT_TRUE(log.Contains("SongDeck: Play called with no song loaded"));
    EXPECT_FALSE(other->isPlaying());
}

}  // namespace
}  // namespace pb::test
