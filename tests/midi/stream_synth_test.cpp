// StreamSynth plays one event at once and lets it go after its own length of game time.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/midi/StreamSynth.h"
#include "engine/midi/SynthService.h"
#include "tests/midi/RecordingSynth.h"
#include "tests/support/EngineFixture.h"

namespace pb::test {
namespace {

class StreamSynthTest : public EngineTest {
  protected:
    // The recording synthesizer is made the shared one before the player exists, so everything the
    // player sends is recorded.
    void SetUp() override {
        EngineTest::SetUp();
        engine.Service<SynthService>().SetSynthesizer(synth);
        player = SceneNode::Create("Keys")->AddComponent<StreamSynth>();
        player->program = 13;
    }
    static MidiEvent NoteOn(int key, int velocity, double lengthMs) {
        MidiEvent e;
        e.status = 0x92;  // the song's channel 3; the player uses its own
        e.data1 = uint8_t(key);
        e.data2 = uint8_t(velocity);
        e.lengthMs = lengthMs;
        return e;
    }

    // The fixture holds its own reference, so the record can still be read after the player's node
    // is destroyed.
    std::shared_ptr<RecordingSynth> synth = std::make_shared<RecordingSynth>();
    StreamSynth* player = nullptr;
};

TEST_F(StreamSynthTest, PlaysANoteNowForItsOwnLength) {
    runner.Step();
    const double t0 = engine.clock().time();
    player->Play(NoteOn(67, 90, 250));
    ASSERT_EQ(synth->messages.size(), 2u);
    // The low half of the status is the channel counted from 0, so 0xCF and 0x9F are channel 16,
    // although the event came in as 0x92.
    EXPECT_EQ(synth->messages[0].status, 0xCF);  // instrument first, on channel 16
    EXPECT_EQ(synth->messages[0].data1, 13);
    EXPECT_EQ(synth->messages[1].status, 0x9F);
    EXPECT_EQ(synth->messages[1].data1, 67);
    EXPECT_EQ(synth->messages[1].data2, 90);
    EXPECT_EQ(synth->messages[1].time, t0);

    runner.RunUntil([&] { return synth->held.empty(); }, 2);
    auto offs = synth->Of(0x80);
    ASSERT_EQ(offs.size(), 1u);
    EXPECT_GE(offs[0].time - t0, 0.25 - 1e-9);
    // The release comes on the first frame at or after 250 ms, so it is less than one frame late.
    EXPECT_LT(offs[0].time - t0, 0.25 + runner.frameTime());
    EXPECT_EQ(player->soundingCount(), 0u);
}

TEST_F(StreamSynthTest, RepeatedKeysRestartAndDestructionReleasesEverything) {
    player->Play(NoteOn(60, 80, 0));  // no length: defaultLengthMs
    player->Play(NoteOn(60, 80, 0));
    player->Play(NoteOn(64, 80, 5000));
    EXPECT_EQ(synth->Of(0x90).size(), 3u);
    // The repeated C replaces its earlier entry, so two notes sound after three calls: C and E.
    EXPECT_EQ(synth->Of(0x80).size(), 1u) << "the first C was released before it sounded again";
    EXPECT_EQ(synth->Of(0xC0).size(), 1u) << "the instrument is sent once";
    EXPECT_EQ(player->soundingCount(), 2u);

    runner.RunFor(0.6);
    EXPECT_EQ(player->soundingCount(), 1u);
    // The E still has more than four seconds of its 5000 ms to run, so only the destruction can
    // have released it.
    Destroy(player->node());
    runner.Step();
    EXPECT_TRUE(synth->held.empty());
}

}  // namespace
}  // namespace pb::test
