// One channel message of a song, placed in time. The reader merges every track into one list
// of these in play order; note-ons with velocity 0 arrive as note-offs.
#pragma once

#include <cstdint>
#include <string>

namespace pb {

struct MidiEvent {
    static constexpr int NoteOff = 0x80;
    static constexpr int NoteOn = 0x90;  // 144
    static constexpr int PolyPressure = 0xA0;
    static constexpr int ControlChange = 0xB0;
    static constexpr int ProgramChange = 0xC0;
    static constexpr int ChannelPressure = 0xD0;
    static constexpr int PitchBend = 0xE0;

    int64_t tick = 0;    // position in the file's ticks
    double timeMs = 0;   // position in milliseconds, through the tempo map
    uint8_t status = 0;  // command | channel
    uint8_t data1 = 0;
    uint8_t data2 = 0;
    int track = 0;        // the track chunk it came from
    double lengthMs = 0;  // note-on: time until its note-off (or the song's end); else 0

    int command() const { return status & 0xF0; }
    int channel() const { return status & 0x0F; }
    int value() const { return data1; }  // note-on/off: the note number
    int velocity() const { return data2; }
    bool isNoteOn() const { return command() == NoteOn; }
    bool isNoteOff() const { return command() == NoteOff; }

    // "NoteOn ch 1 key 60 vel 100 at 1500 ms" (channels counted from 1, as musicians do).
    std::string Describe() const;
};

// Data bytes that follow a status byte of this command (0 for a non-channel status).
int MidiDataLength(uint8_t status);

}  // namespace pb
