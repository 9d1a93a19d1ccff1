// Reads a Tune's notation, checks its bars add up, and writes it as a format-1 MIDI file:
// track 0 tempo and meter (with a gentle slowing over the last two bars), track 1 the melody
// on MIDI channel 1, track 2 the chords on channel 2, track 3 the bass on channel 3 (0, 1
// and 2 in code).
#pragma once

#include <string>
#include <vector>

#include "engine/midi/MidiWriter.h"
#include "tools/make_tunes/Tune.h"

namespace tunes {

class TuneScore {
  public:
    static constexpr int TicksPerQuarter = 480;

    // The notation's pieces, shared with LoopScore: the bars of a text, a token's "head:beats"
    // split (`def` beats without a colon; false for a bad length), a note name's MIDI key ("C4"
    // is 60; -1 when it isn't one) and beats as ticks.
    static std::vector<std::vector<std::string>> Bars(const char* text);
    static bool Beats(const std::string& token, std::string& head, double def, double& beats);
    static int Key(const std::string& head);
    static int64_t Tick(double beats);

    // False with a message naming the tune and the bar when the notation is wrong.
    bool Read(const Tune& tune, std::string& error);
    // Without accompaniment only tracks 0 and 1 are written: the melody alone, for games that
    // follow its notes.
    pb::MidiWriter Write(bool accompaniment = true) const;

    double beats() const { return length_; }
    int barCount() const { return bars_; }

  private:
    struct Note {
        double at, beats;
        int key;  // -1 for a rest
    };
    struct Chord {
        double at, beats;
        int root;  // 0 = C
        bool minor, seventh;
    };
    double BarBeats() const;

    Tune tune_{};
    std::vector<Note> melody_;
    std::vector<Chord> chords_;
    double length_ = 0;
    int bars_ = 0;
};

}  // namespace tunes
