/*
 * Holds the loop table as plain data: each row gives a file name, a title, an instrument, a
 * channel, a level and the part in text notation. WriteLoops in main.cpp walks the table in order,
 * has LoopScore read each row and turn it into MIDI, and stops at the first row that fails, so a
 * slip in one string also keeps the later loops and the README from being written. The pitched
 * parts share one harmony, C, Am, F, G for two beats each, which lets them sound together in any
 * mix.
 */
#include "tools/make_tunes/Loops.h"

namespace tunes {

namespace {
// General MIDI instruments used below.
enum Program {
    // Programs count from 0 as in the MIDI message, one below the numbers in General MIDI charts.
    // The enum stays in the unnamed namespace since Tunes.cpp defines a tunes::Program with other
    // members, and two differing definitions of one name would break the one-definition rule.
    Piano = 0,
    Glockenspiel = 9,
    Marimba = 12,
    Xylophone = 13,
    NylonGuitar = 24,
    AcousticBass = 32,
    SynthBass = 38,
    PizzicatoStrings = 45,
    Strings = 48,
    Trumpet = 56,
    Tuba = 58,
    Flute = 73,
    WarmPad = 89,
};
// Channels also count from 0, so this is channel 10, where General MIDI takes the key as a drum
// and not as a pitch: C2 is key 12 * (2 + 1) = 36, the kick. WriteLoops compares with the same 9
// to list a loop as "drums", so change both together.
constexpr int Kit = 9;  // the drum channel
// Drums by note name: kick C2, snare D2, clap D#2, closed hat F#2, open hat A#2, tambourine F#3,
// high and low bongo C4 and C#4, congas E4 and F4, maracas A#4, wood blocks E5 and F5.
}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. It is const and needs no locking.
const std::vector<Loop>& AllLoops() {
    // Each string needs two bars of four beats, where a note or rest without a length counts as
    // one. The first bar of "Bell sparkles" adds up as 0.25 + 0.25 + 0.5 + 1, twice. "+" stacks
    // keys struck together. Where a string is split over source lines, keep the space at the join:
    // without it "G2:0.5" and "G2:0.5" would fuse into one token with an unreadable length.
    static const std::vector<Loop> loops = {
        {"master_pad.mid", "Master pad", WarmPad, 0, 46, "C4+E4+G4:2 A3+C4+E4:2 | A3+C4+F4:2 B3+D4+G4:2"},

        {"drums_beat_1.mid", "Drum beat", 0, Kit, 100,
         "C2+F#2:0.5 F#2:0.5 D2+F#2:0.5 F#2:0.5 C2+F#2:0.5 C2+F#2:0.5 D2+F#2:0.5 F#2:0.5 | "
         "C2+F#2:0.5 F#2:0.5 D2+F#2:0.5 F#2:0.5 C2+F#2:0.5 C2+F#2:0.5 D2+F#2:0.5 F#2:0.5"},
        {"drums_beat_2.mid", "Drum beat with a fill", 0, Kit, 100,
         "C2+F#2:0.5 F#2:0.5 D2+F#2:0.5 C2+F#2:0.5 C2+F#2:0.5 F#2:0.5 D2+A#2:0.5 D2:0.25 D2:0.25 | "
         "C2+F#2:0.5 F#2:0.5 D2+F#2:0.5 C2+F#2:0.5 C2:0.5 D2:0.5 D2:0.5 D2:0.25 D2:0.25"},
        {"drums_tambourine_1.mid", "Tambourine", 0, Kit, 90, "r F#3 r F#3 | r F#3 r F#3:0.5 F#3:0.5"},
        {"drums_tambourine_2.mid", "Tambourine shake", 0, Kit, 90,
         "F#3:0.5 F#3:0.5 F#3:0.5 F#3:0.5 F#3:0.5 F#3:0.5 F#3:0.5 F#3:0.5 | "
         "F#3:0.5 F#3:0.5 F#3:0.5 F#3:0.5 D#2+F#3:1 D#2+F#3:1"},
        {"drums_bongos_1.mid", "Bongos", 0, Kit, 100,
         "C4:0.5 C4:0.5 C#4 C4:0.5 C4:0.5 C#4 | C4:0.5 C4:0.5 C#4 C4:0.5 C4:0.5 C#4"},
        {"drums_bongos_2.mid", "Bongos and congas", 0, Kit, 100,
         "C4:0.25 C4:0.25 C#4:0.5 C4:0.5 C#4:0.5 C4:0.25 C4:0.25 C#4:0.5 E4:0.5 F4:0.5 | "
         "C4:0.25 C4:0.25 C#4:0.5 C4:0.5 C#4:0.5 E4:0.5 E4:0.5 F4 "},
        {"drums_shaker_1.mid", "Maracas", 0, Kit, 90,
         "A#4:0.5 A#4:0.5 A#4:0.5 A#4:0.5 A#4:0.5 A#4:0.5 A#4:0.5 A#4:0.5 | "
         "A#4:0.5 A#4:0.5 A#4:0.5 A#4:0.5 A#4:0.5 A#4:0.5 A#4:0.5 A#4:0.5"},
        {"drums_shaker_2.mid", "Wood blocks", 0, Kit, 95,
         "E5 F5:0.5 F5:0.5 E5 F5 | E5 F5:0.5 F5:0.5 E5:0.5 E5:0.5 F5"},

        {"bass_double_1.mid", "Double bass", AcousticBass, 0, 110, "C3:2 A2:2 | F2:2 G2:2"},
        {"bass_double_2.mid", "Walking bass", AcousticBass, 0, 110, "C3 G2 A2 E3 | F2 C3 G2 D3"},
        {"bass_tuba_1.mid", "Tuba", Tuba, 0, 96, "C3 r A2 r | F2 r G2 r"},
        {"bass_tuba_2.mid", "Tuba bounce", Tuba, 0, 96,
         "C3:0.5 C3:0.5 G2 A2:0.5 A2:0.5 E2 | F2:0.5 F2:0.5 C3 G2:0.5 G2:0.5 D3"},
        {"bass_synth_1.mid", "Synth bass", SynthBass, 0, 88,
         "C3:0.5 C3:0.5 C3:0.5 C3:0.5 A2:0.5 A2:0.5 A2:0.5 A2:0.5 | F2:0.5 F2:0.5 F2:0.5 F2:0.5 G2:0.5 "
         "G2:0.5 G2:0.5 G2:0.5"},
        {"bass_synth_2.mid", "Synth bass octaves", SynthBass, 0, 88,
         "C3:0.5 C4:0.5 C3:0.5 C4:0.5 A2:0.5 A3:0.5 A2:0.5 A3:0.5 | F2:0.5 F3:0.5 F2:0.5 F3:0.5 G2:0.5 "
         "G3:0.5 G2:0.5 G3:0.5"},
        {"bass_pizzicato_1.mid", "Pizzicato", PizzicatoStrings, 0, 110, "C3 E3 A2 C3 | F2 A2 G2 B2"},
        {"bass_pizzicato_2.mid", "Pizzicato steps", PizzicatoStrings, 0, 110,
         "C3:0.5 E3:0.5 G3:0.5 E3:0.5 A2:0.5 C3:0.5 E3:0.5 C3:0.5 | F2:0.5 A2:0.5 C3:0.5 A2:0.5 G2:0.5 "
         "B2:0.5 D3:0.5 B2:0.5"},

        {"chords_piano_1.mid", "Piano chords", Piano, 0, 84, "C4+E4+G4:2 A3+C4+E4:2 | A3+C4+F4:2 B3+D4+G4:2"},
        {"chords_piano_2.mid", "Piano waves", Piano, 0, 90,
         "C4:0.5 E4:0.5 G4:0.5 E4:0.5 A3:0.5 C4:0.5 E4:0.5 C4:0.5 | F3:0.5 A3:0.5 C4:0.5 A3:0.5 G3:0.5 "
         "B3:0.5 D4:0.5 B3:0.5"},
        {"chords_guitar_1.mid", "Guitar offbeats", NylonGuitar, 0, 92,
         "r:0.5 C4+E4+G4:0.5 r:0.5 C4+E4+G4:0.5 r:0.5 A3+C4+E4:0.5 r:0.5 A3+C4+E4:0.5 | "
         "r:0.5 A3+C4+F4:0.5 r:0.5 A3+C4+F4:0.5 r:0.5 B3+D4+G4:0.5 r:0.5 B3+D4+G4:0.5"},
        {"chords_guitar_2.mid", "Guitar strums", NylonGuitar, 0, 92,
         "C3+G3+C4+E4:1.5 C3+G3+C4+E4:0.5 A2+E3+A3+C4:1.5 A2+E3+A3+C4:0.5 | "
         "F2+C3+F3+A3:1.5 F2+C3+F3+A3:0.5 G2+D3+G3+B3:1.5 G2+D3+G3+B3:0.5"},
        {"chords_marimba_1.mid", "Marimba ripples", Marimba, 0, 100,
         "C4:0.5 G4:0.5 E4:0.5 G4:0.5 A3:0.5 E4:0.5 C4:0.5 E4:0.5 | F3:0.5 C4:0.5 A3:0.5 C4:0.5 G3:0.5 "
         "D4:0.5 B3:0.5 D4:0.5"},
        {"chords_marimba_2.mid", "Marimba skips", Marimba, 0, 100,
         "C4+E4 r:0.5 C4+E4:0.5 A3+C4 r:0.5 A3+C4:0.5 | A3+C4 r:0.5 A3+C4:0.5 B3+D4 r:0.5 B3+D4:0.5"},
        {"chords_strings_1.mid", "Strings", Strings, 0, 80, "C4+E4+G4:2 C4+E4+A4:2 | C4+F4+A4:2 B3+D4+G4:2"},
        {"chords_strings_2.mid", "High strings", Strings, 0, 80, "G4+C5:2 E4+A4:2 | F4+A4:2 D4+G4:2"},

        {"melody_xylophone_1.mid", "Xylophone tune", Xylophone, 0, 100, "E5 G5 A5 E5 | F5 A5 G5:2"},
        {"melody_xylophone_2.mid", "Xylophone steps", Xylophone, 0, 100,
         "C5:0.5 D5:0.5 E5 C5:0.5 D5:0.5 E5 | F5:0.5 E5:0.5 D5 D5:0.5 E5:0.5 G5"},
        {"melody_flute_1.mid", "Flute", Flute, 0, 96, "G5:2 E5:2 | F5:2 D5:2"},
        {"melody_flute_2.mid", "Flute song", Flute, 0, 96, "G5:1.5 E5:0.5 A5 C6 | A5:1.5 F5:0.5 G5:2"},
        {"melody_trumpet_1.mid", "Trumpet call", Trumpet, 0, 88,
         "C5:0.5 C5:0.5 G4 A4:0.5 A4:0.5 E4 | F4:0.5 F4:0.5 A4 G4:2"},
        {"melody_trumpet_2.mid", "Trumpet fanfare", Trumpet, 0, 88,
         "G4:0.5 C5:0.5 E5 E5:0.5 C5:0.5 A4 | A4:0.5 C5:0.5 F5 D5 B4"},
        {"melody_bells_1.mid", "Bells", Glockenspiel, 0, 84,
         "E6:0.5 r:0.5 G6:0.5 r:0.5 E6:0.5 r:0.5 C6:0.5 r:0.5 | F6:0.5 r:0.5 A6:0.5 r:0.5 G6:0.5 r:0.5 "
         "D6:0.5 r:0.5"},
        {"melody_bells_2.mid", "Bell sparkles", Glockenspiel, 0, 84,
         "C6:0.25 E6:0.25 G6:0.5 r A5:0.25 C6:0.25 E6:0.5 r | F5:0.25 A5:0.25 C6:0.5 r G5:0.25 B5:0.25 "
         "D6:0.5 r"},
    };
    // The row order is also the order of the README's table. File names must differ, or a later
    // loop would overwrite an earlier one.
    return loops;
}

}  // namespace tunes
