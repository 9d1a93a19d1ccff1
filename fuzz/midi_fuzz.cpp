// libFuzzer target for the MIDI file reader: any bytes must give a song or an error message,
// never a crash, a hang or a read outside the data. Songs that read are also walked the way
// the player and the renderer use them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/midi/MidiFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto song = pb::MidiFile::Parse(data, size, error);
    if (!song) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    double last = 0;
    for (const pb::MidiEvent& e : song->events()) {
        if (e.timeMs < last || e.lengthMs < 0 || (e.status & 0x80) == 0) __builtin_trap();
        last = e.timeMs;
        (void)e.Describe();
    }
    const auto& tempo = song->tempoMap();
    if (tempo.MsToTicks(tempo.TicksToMs(song->lengthTicks())) > song->lengthTicks() + 1) __builtin_trap();
    return 0;
}
