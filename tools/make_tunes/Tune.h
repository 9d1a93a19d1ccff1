// One tune as we write it down: a melody and its chords in a small text notation, and how to
// play them. TuneScore turns it into MIDI.
//
// Melody: notes separated by spaces, "|" between bars. A note is a letter, an optional "#" or
// "b", an octave (C4 is middle C) and an optional ":beats" in quarter notes (default 1):
// "E4:0.5" is an eighth note. "r:2" is a half-note rest. The first bar may be a pickup of
// `pickup` beats; every other bar but the last must be full.
// Chords: "C", "Am", "G7", "Bb" ... with ":beats", one bar or part of a bar each, starting on
// the first full bar.
#pragma once

namespace tunes {

enum class Meter { Four, Three, SixEight };  // 4/4, 3/4, 6/8 (two dotted-quarter pulses)

struct Tune {
    const char* file;  // "twinkle_twinkle.mid"
    const char* title;
    Meter meter;
    double bpm;         // quarter notes per minute
    double pickup;      // beats before the first bar line
    int melodyProgram;  // General MIDI instruments
    int chordProgram;
    int bassProgram;
    int transpose;  // semitones added to the melody
    const char* melody;
    const char* chords;
};

}  // namespace tunes
