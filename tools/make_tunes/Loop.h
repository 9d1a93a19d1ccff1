// One loop of the composer's band: a single part, written in the tune notation (Tune.h), where
// "+" stacks notes into a chord ("C4+E4+G4:2"). Every loop has the same tempo, meter and length
// and follows the same chords, so any set of them sounds right together.
#pragma once

namespace tunes {

struct LoopTiming {
    static constexpr double Bpm = 100;                   // quarter notes per minute
    static constexpr int Bars = 2;                       // of 4/4
    static constexpr const char* Chords = "C Am | F G";  // two beats each, for whoever writes a loop
};

struct Loop {
    const char* file;  // "drums_1.mid", under assets/midi/loops/
    const char* title;
    int program;  // General MIDI instrument (ignored on the drum channel)
    int channel;  // 9 plays the General MIDI drum kit, its notes naming drums
    int volume;   // channel volume, to balance the parts
    const char* notes;
};

}  // namespace tunes
