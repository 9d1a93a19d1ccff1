// Reads a Loop's notation, checks that it fills exactly LoopTiming::Bars bars of 4/4, and writes
// it as a format-1 MIDI file: track 0 tempo and meter (no slowing down: it must loop), track 1 the
// part. The end-of-track mark sits on the last bar line, so the song is exactly one loop long.
#pragma once

#include <string>
#include <vector>

#include "engine/midi/MidiWriter.h"
#include "tools/make_tunes/Loop.h"

namespace tunes {

class LoopScore {
  public:
    bool Read(const Loop& loop, std::string& error);
    pb::MidiWriter Write() const;
    double beats() const { return LoopTiming::Bars * 4.0; }

  private:
    struct Note {
        double at, beats;
        std::vector<int> keys;  // empty for a rest
    };
    Loop loop_{};
    std::vector<Note> notes_;
};

}  // namespace tunes
