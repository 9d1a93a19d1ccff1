/*
 * Names a channel message for logs and tells a reader how many data bytes follow its status byte.
 * Both work on the high four bits alone, so the channel never affects the result.
 */
#include "engine/midi/MidiEvent.h"

#include "engine/core/Format.h"

namespace pb {

namespace {
const char* CommandName(int command) {
    switch (command) {
        case MidiEvent::NoteOff:
            return "NoteOff";
        case MidiEvent::NoteOn:
            return "NoteOn";
        case MidiEvent::PolyPressure:
            return "PolyPressure";
        case MidiEvent::ControlChange:
            return "ControlChange";
        case MidiEvent::ProgramChange:
            return "ProgramChange";
        case MidiEvent::ChannelPressure:
            return "ChannelPressure";
        case MidiEvent::PitchBend:
            return "PitchBend";
        default:
            return "Unknown";
    }
}
}  // namespace

std::string MidiEvent::Describe() const {
    std::string s = std::string(CommandName(command())) + " ch " + std::to_string(channel() + 1);
    // Other commands print both data bytes, even those that carry one: "ProgramChange ch 1 data 13
    // 0 at 0 ms".
    if (isNoteOn() || isNoteOff())
        s += " key " + std::to_string(data1) + " vel " + std::to_string(data2);
    else
        s += " data " + std::to_string(data1) + " " + std::to_string(data2);
    return s + " at " + FormatFixed(timeMs, 0) + " ms";
}

int MidiDataLength(uint8_t status) {
    // 0x95 becomes 0x90 and gives 2; 0xF8 becomes 0xF0 and gives 0, as does a plain data byte.
    switch (status & 0xF0) {
        case 0x80:
        case 0x90:
        case 0xA0:
        case 0xB0:
        case 0xE0:
            return 2;
        case 0xC0:
        case 0xD0:
            return 1;
        default:
            return 0;
    }
}

}  // namespace pb
