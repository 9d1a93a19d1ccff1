// The MIDI keyboard service: what reaches the app from a device, and the real backend on this
// machine (a device, or one line saying why there is none).
#include <gtest/gtest.h>

#include "engine/midi/FakeMidiInput.h"
#include "engine/midi/MidiKeyboard.h"
#include "tests/support/EngineFixture.h"

namespace pb::test {
namespace {

class Keys : public EngineTest {};

TEST_F(Keys, NoteOnsArriveInTheNextFramesInputPhaseForThatFrameOnly) {
    auto& device = MidiKeyboard::Get().Use(std::make_unique<FakeMidiInput>());
    EXPECT_TRUE(MidiKeyboard::Get().connected());
    EXPECT_EQ(MidiKeyboard::Get().deviceName(), "Test Keys");
    device.NoteOn(60);
    device.Send({0xB0, 64, 127});  // the sustain pedal: not a key
    device.NoteOn(64, 0);          // a note-off in disguise
    device.NoteOn(67, 90, 3);      // any channel
    device.Send({0x90});           // cut short
    EXPECT_TRUE(MidiKeyboard::Get().notesDown().empty()) << "not before the frame";
    runner.Step();
    EXPECT_EQ(MidiKeyboard::Get().notesDown(), (std::vector<int>{60, 67}));
    runner.Step();
    EXPECT_TRUE(MidiKeyboard::Get().notesDown().empty());
}

TEST_F(Keys, TheSystemsMidiInputConnectsOrSaysInOneLineWhyNot) {
    MidiKeyboard::Get().Connect(CreateRtMidiInput());
    ASSERT_EQ(log.lines().size(), 1u);
    const std::string line = log.texts()[0];
    if (MidiKeyboard::Get().connected())
        EXPECT_EQ(line, "MIDI keyboard: " + MidiKeyboard::Get().deviceName());
    else
        EXPECT_EQ(line.rfind("MIDI keyboard: none (no MIDI ", 0), 0u) << line;
    runner.Step(2);
}

TEST(WhiteKeys, CountFromTheFirstWhiteKey) {
    const struct {
        int note, from, white;
    } cases[] = {{60, 60, 0},  {62, 60, 1}, {65, 60, 3}, {72, 60, 7},  {76, 60, 9}, {61, 60, -1},
                 {59, 60, -1}, {48, 48, 0}, {59, 48, 6}, {60, 61, -1}, {0, 0, 0},   {127, 0, 74}};
    for (auto c : cases)
        EXPECT_EQ(MidiKeyboard::WhiteKeyFrom(c.note, c.from), c.white) << c.note << " from " << c.from;
}

}  // namespace
}  // namespace pb::test
