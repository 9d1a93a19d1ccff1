/*
 * Holds the tune table: for each tune its meter, speed, instruments and transposition, with melody
 * and chords as two parallel strings. main.cpp passes each row to TuneScore::Read, which checks
 * the bars, then writes it twice under the same file name, once in full and once as melody alone
 * in the melody/ folder. The two strings must cover the same beats, since Read refuses a tune
 * whose chords and melody end apart, and main stops at the first such tune. A change to one string
 * therefore often needs a matching change in the other.
 */
#include "tools/make_tunes/Tunes.h"

namespace tunes {

// General MIDI instruments used below.
enum Program {
    // Program numbers start at 0, one below those in printed General MIDI charts, and must stay
    // within 0 to 127. The enum is unscoped so that its values convert to the int fields of Tune
    // without a cast; the README prints the melody's number as it stands here.
    Piano = 0,
    Celesta = 8,
    Glockenspiel = 9,
    MusicBox = 10,
    Vibraphone = 11,
    Marimba = 12,
    Xylophone = 13,
    NylonGuitar = 24,
    AcousticBass = 32,
    // Used both for melodies and for chords. Melody, chords and bass each have a channel and a
    // program change of their own, so a tune may even name one instrument twice, as "Ode to Joy"
    // does with Piano.
    Harp = 46,
    Trumpet = 56,
    Flute = 73,
    Recorder = 74,
    Ocarina = 79,
    Banjo = 105,
    Kalimba = 108,
};

// Built once, on the first call, and kept until the program ends, so references to its rows stay
// valid. Tune holds bare char pointers, which is fine for the string literals used here; text
// built at run time would have to outlive the table.
const std::vector<Tune>& AllTunes() {
    // After the title come meter, quarter notes per minute, pickup beats, the programs for melody,
    // chords and bass, and the transposition. A 12 there plays the melody an octave above its
    // notation, C4 as key 72, over chord tones that reach 69 at most. A chord without a length
    // fills a bar, which is 4 beats in 4/4 but 3 in 3/4 and 6/8, so bars that change harmony spell
    // out their lengths, as in "C:1 G:1 C:2".
    static const std::vector<Tune> tunes = {
        {"twinkle_twinkle.mid", "Twinkle, Twinkle, Little Star", Meter::Four, 100, 0, Glockenspiel, Piano,
         AcousticBass, 12,
         "C4 C4 G4 G4 | A4 A4 G4:2 | F4 F4 E4 E4 | D4 D4 C4:2 | G4 G4 F4 F4 | E4 E4 D4:2 | "
         "G4 G4 F4 F4 | E4 E4 D4:2 | C4 C4 G4 G4 | A4 A4 G4:2 | F4 F4 E4 E4 | D4 D4 C4:2",
         "C | F:2 C:2 | F:2 C:2 | G7:2 C:2 | C:2 G7:2 | C:2 G:2 | C:2 G7:2 | C:2 G:2 | "
         "C | F:2 C:2 | F:2 C:2 | G7:2 C:2"},

        {"mary_had_a_little_lamb.mid", "Mary Had a Little Lamb", Meter::Four, 110, 0, Xylophone, Piano,
         AcousticBass, 12,
         "E4 D4 C4 D4 | E4 E4 E4:2 | D4 D4 D4:2 | E4 G4 G4:2 | E4 D4 C4 D4 | E4 E4 E4 E4 | D4 D4 E4 D4 | "
         "C4:4",
         "C | C | G | C | C | C | G7 | C"},

        {"old_macdonald.mid", "Old MacDonald Had a Farm", Meter::Four, 112, 0, Banjo, Piano, AcousticBass, 12,
         "C4 C4 C4 G3 | A3 A3 G3:2 | E4 E4 D4 D4 | C4:3 G3 | C4 C4 C4 G3 | A3 A3 G3:2 | E4 E4 D4 D4 | "
         "C4:3 G3:0.5 G3:0.5 | C4 C4 C4 G3:0.5 G3:0.5 | C4 C4 C4:2 | C4:0.5 C4:0.5 C4 C4:0.5 C4:0.5 C4 | "
         "C4:0.5 C4:0.5 C4:0.5 C4:0.5 C4 C4 | C4 C4 C4 G3 | A3 A3 G3:2 | E4 E4 D4 D4 | C4:4",
         "C | F:2 C:2 | C:2 G7:2 | C | C | F:2 C:2 | C:2 G7:2 | C | C | C | C | C | C | F:2 C:2 | C:2 G7:2 | "
         "C"},

        {"row_row_row_your_boat.mid", "Row, Row, Row Your Boat", Meter::SixEight, 100, 0, Flute, Harp,
         AcousticBass, 12,
         "C4:1.5 C4:1.5 | C4 D4:0.5 E4:1.5 | E4 D4:0.5 E4 F4:0.5 | G4:3 | "
         "C5:0.5 C5:0.5 C5:0.5 G4:0.5 G4:0.5 G4:0.5 | E4:0.5 E4:0.5 E4:0.5 C4:0.5 C4:0.5 C4:0.5 | "
         "G4 F4:0.5 E4 D4:0.5 | C4:3",
         "C | C | C | C | C | C | G7 | C"},

        {"frere_jacques.mid", "Frère Jacques", Meter::Four, 108, 0, Vibraphone, Piano, AcousticBass, 12,
         "C4 D4 E4 C4 | C4 D4 E4 C4 | E4 F4 G4:2 | E4 F4 G4:2 | G4:0.5 A4:0.5 G4:0.5 F4:0.5 E4 C4 | "
         "G4:0.5 A4:0.5 G4:0.5 F4:0.5 E4 C4 | C4 G3 C4:2 | C4 G3 C4:2",
         "C | C | C | C | C | C | C:1 G:1 C:2 | C:1 G:1 C:2"},

        {"london_bridge.mid", "London Bridge Is Falling Down", Meter::Four, 112, 0, Marimba, Piano,
         AcousticBass, 12,
         "G4:1.5 A4:0.5 G4 F4 | E4 F4 G4:2 | D4 E4 F4:2 | E4 F4 G4:2 | G4:1.5 A4:0.5 G4 F4 | E4 F4 G4:2 | "
         "D4:2 G4:2 | E4 C4:3",
         "C | C | G7 | C | C | C | G7 | C"},

        {"baa_baa_black_sheep.mid", "Baa, Baa, Black Sheep", Meter::Four, 104, 0, Harp, Piano, AcousticBass,
         0,
         "C4 C4 G4 G4 | A4:0.5 B4:0.5 C5:0.5 A4:0.5 G4:2 | F4 F4 E4 E4 | D4 D4 C4:2 | "
         "G4 G4:0.5 G4:0.5 F4 F4 | E4 E4:0.5 E4:0.5 D4:2 | G4:0.5 G4:0.5 G4:0.5 G4:0.5 F4:0.5 F4:0.5 F4 | "
         "E4:0.5 E4:0.5 E4:0.5 E4:0.5 D4:2 | C4 C4 G4 G4 | A4:0.5 B4:0.5 C5:0.5 A4:0.5 G4:2 | F4 F4 E4 E4 | "
         "D4 D4 C4:2",
         "C | F:2 C:2 | F:2 C:2 | G7:2 C:2 | C:2 G7:2 | C:2 G:2 | C:2 G7:2 | C:2 G:2 | "
         "C | F:2 C:2 | F:2 C:2 | G7:2 C:2"},

        {"itsy_bitsy_spider.mid", "The Itsy Bitsy Spider", Meter::SixEight, 110, 0.5, Kalimba, Piano,
         AcousticBass, 12,
         "G3:0.5 | C4 C4:0.5 C4 D4:0.5 | E4:1.5 E4 E4:0.5 | D4 C4:0.5 D4 E4:0.5 | C4:3 | "
         "E4:1.5 E4 F4:0.5 | G4:2.5 G4:0.5 | F4 E4:0.5 F4 G4:0.5 | E4:3 | "
         "C4:1.5 C4 D4:0.5 | E4:2.5 E4:0.5 | D4 C4:0.5 D4 E4:0.5 | C4:2 G3:0.5 G3:0.5 | "
         "C4 C4:0.5 C4 D4:0.5 | E4:1.5 E4 E4:0.5 | D4 C4:0.5 D4 E4:0.5 | C4:2.5",
         "C | C | G7 | C | C | C | G7 | C | C | C | G7 | C | C | C | G7 | C:2.5"},

        {"brahms_lullaby.mid", "Brahms' Lullaby", Meter::Three, 66, 1, MusicBox, Harp, AcousticBass, 12,
         "E4:0.5 E4:0.5 | G4:1.5 E4:0.5 E4 | G4:2 E4:0.5 G4:0.5 | C5 B4:1.5 A4:0.5 | A4 G4 D4:0.5 E4:0.5 | "
         "F4 D4 D4:0.5 E4:0.5 | F4:2 D4:0.5 F4:0.5 | B4:0.5 A4:0.5 G4 B4 | C5:2 C4:0.5 C4:0.5 | "
         "C5:2 A4:0.5 F4:0.5 | G4:2 E4:0.5 C4:0.5 | F4 G4 A4 | G4:2 C4:0.5 C4:0.5 | "
         "C5:2 A4:0.5 F4:0.5 | G4:2 E4:0.5 C4:0.5 | F4 E4 D4 | C4:2",
         "C | C | G7 | G7 | G7 | G7 | G7 | C | F | C | F | C | F | C | G7 | C:2"},

        {"ode_to_joy.mid", "Ode to Joy", Meter::Four, 104, 0, Piano, Piano, AcousticBass, 0,
         "E4 E4 F4 G4 | G4 F4 E4 D4 | C4 C4 D4 E4 | E4:1.5 D4:0.5 D4:2 | E4 E4 F4 G4 | G4 F4 E4 D4 | "
         "C4 C4 D4 E4 | D4:1.5 C4:0.5 C4:2 | D4 D4 E4 C4 | D4 E4:0.5 F4:0.5 E4 C4 | D4 E4:0.5 F4:0.5 E4 D4 | "
         "C4 D4 G3:2 | E4 E4 F4 G4 | G4 F4 E4 D4 | C4 C4 D4 E4 | D4:1.5 C4:0.5 C4:2",
         "C | G | C | C:2 G:2 | C | G | C | G:2 C:2 | G:2 C:2 | G:2 C:2 | G:2 C:2 | C:2 G:2 | C | G | C | "
         "G:2 C:2"},

        {"hot_cross_buns.mid", "Hot Cross Buns", Meter::Four, 100, 0, Ocarina, Piano, AcousticBass, 12,
         "E4 D4 C4:2 | E4 D4 C4:2 | C4:0.5 C4:0.5 C4:0.5 C4:0.5 D4:0.5 D4:0.5 D4:0.5 D4:0.5 | E4 D4 C4:2 | "
         "E4 D4 C4:2 | E4 D4 C4:2 | C4:0.5 C4:0.5 C4:0.5 C4:0.5 D4:0.5 D4:0.5 D4:0.5 D4:0.5 | E4 D4 C4:2",
         "C:1 G:1 C:2 | C:1 G:1 C:2 | C:2 G:2 | C:1 G:1 C:2 | C:1 G:1 C:2 | C:1 G:1 C:2 | C:2 G:2 | C:1 G:1 "
         "C:2"},

        {"au_clair_de_la_lune.mid", "Au Clair de la Lune", Meter::Four, 100, 0, Recorder, Harp, AcousticBass,
         12,
         "C4 C4 C4 D4 | E4:2 D4:2 | C4 E4 D4 D4 | C4:4 | C4 C4 C4 D4 | E4:2 D4:2 | C4 E4 D4 D4 | C4:4 | "
         "D4 D4 D4 D4 | A3:2 A3:2 | D4 C4 B3 A3 | G3:4 | C4 C4 C4 D4 | E4:2 D4:2 | C4 E4 D4 D4 | C4:4",
         "C | C:2 G:2 | C:2 G:2 | C | C | C:2 G:2 | C:2 G:2 | C | G | D | D7 | G | C | C:2 G:2 | C:2 G:2 | "
         "C"},

        {"this_old_man.mid", "This Old Man", Meter::Four, 112, 0, NylonGuitar, Piano, AcousticBass, 0,
         "G4 E4 G4:2 | G4 E4 G4:2 | A4 G4 F4 E4 | D4 E4 F4:2 | E4:0.5 F4:0.5 G4 C4:0.5 C4:0.5 C4:0.5 C4:0.5 "
         "| "
         "C4:0.5 D4:0.5 E4:0.5 F4:0.5 G4:2 | G4 D4:0.5 D4:0.5 F4 E4:0.5 D4:0.5 | C4:2 r:2",
         "C | C | F | G7 | C | C | G7 | C"},

        {"jingle_bells.mid", "Jingle Bells", Meter::Four, 120, 0, Celesta, Piano, AcousticBass, 12,
         "E4 E4 E4:2 | E4 E4 E4:2 | E4 G4 C4:1.5 D4:0.5 | E4:4 | F4 F4 F4:1.5 F4:0.5 | F4 E4 E4 E4:0.5 "
         "E4:0.5 | "
         "E4 D4 D4 E4 | D4:2 G4:2 | E4 E4 E4:2 | E4 E4 E4:2 | E4 G4 C4:1.5 D4:0.5 | E4:4 | "
         "F4 F4 F4 F4 | F4 E4 E4 E4:0.5 E4:0.5 | G4 G4 F4 D4 | C4:4",
         "C | C | C | C | F | C | D7 | G7 | C | C | C | C | F | C | G7 | C"},

        {"yankee_doodle.mid", "Yankee Doodle", Meter::Four, 120, 0, Trumpet, Piano, AcousticBass, 0,
         "C4 C4 D4 E4 | C4 E4 D4 G3 | C4 C4 D4 E4 | C4:2 B3:2 | C4 C4 D4 E4 | F4 E4 D4 C4 | B3 G3 A3 B3 | "
         "C4:2 C4:2",
         "C | C:2 G:2 | C | G | C | F:2 C:2 | G7 | C"},
    };
    // Rows are written and listed in the README in this order. Two checks help when adding one:
    // with a pickup, the chords start after it and the last bar of both strings is shortened
    // alike, as in the spider song, where 0.5 + 15 * 3 + 2.5 makes 48 beats for each. A melody
    // that stops early needs a closing rest, like the "r:2" of "This Old Man", to reach the end of
    // its last chord.
    return tunes;
}

}  // namespace tunes
