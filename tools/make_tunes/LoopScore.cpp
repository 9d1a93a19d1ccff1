/*
 * Turns one loop's notation into timed notes and those into a MIDI score with a conductor track
 * and a part track. Read checks the text and stores each note's start and length in beats; Write
 * converts them to ticks and adds accents and gaps. Write checks nothing itself, so call it only
 * after Read has returned true: a failed Read leaves the notes before the error in place.
 */
#include "tools/make_tunes/LoopScore.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "tools/make_tunes/TuneScore.h"

namespace tunes {

bool LoopScore::Read(const Loop& loop, std::string& error) {
    loop_ = loop;
    notes_.clear();
    const std::string name = loop.file;
    auto bars = TuneScore::Bars(loop.notes);
    if (int(bars.size()) != LoopTiming::Bars) {
        error = name + ": " + std::to_string(bars.size()) + " bars, not " + std::to_string(LoopTiming::Bars);
        return false;
    }
    double at = 0;
    for (size_t b = 0; b < bars.size(); ++b) {
        double sum = 0;
        for (const std::string& token : bars[b]) {
            std::string head;
            double beats = 0;
            if (!TuneScore::Beats(token, head, 1, beats)) {
                error = name + ": bad length in \"" + token + "\"";
                return false;
            }
            // Starts count from the beginning of the loop: a note after one beat of the second bar
            // is at 4 + 1 = 5. A rest keeps an empty key list, so it takes up time but sounds
            // nothing.
            Note note{at + sum, beats, {}};
            if (head != "r") {
                std::istringstream parts(head);
                std::string part;
                while (std::getline(parts, part, '+')) {
                    const int key = TuneScore::Key(part);
                    if (key < 0) {
                        // Bars are numbered from 0 in these messages.
                        error = name + ": bad note \"" + token + "\" in bar " + std::to_string(b);
                        return false;
                    }
                    note.keys.push_back(key);
                }
            }
            notes_.push_back(note);
            sum += beats;
        }
        // The tolerance lets fractional lengths such as thirds add up to 4.
        if (std::fabs(sum - 4) > 1e-6) {
            error = name + ": bar " + std::to_string(b) + " has " + std::to_string(sum) + " beats, not 4";
            return false;
        }
        at += sum;
    }
    return true;
}

pb::MidiWriter LoopScore::Write() const {
    pb::MidiWriter w(TuneScore::TicksPerQuarter);
    const int conductor = w.AddTrack(loop_.title);
    const int part = w.AddTrack("Part");
    w.TimeSignature(0, 4, 4);
    w.Tempo(0, LoopTiming::Bpm);
    const int ch = loop_.channel;
    if (ch != 9) w.Program(part, 0, ch, loop_.program);
    // Controller 7 is the MIDI channel volume.
    w.Control(part, 0, ch, 7, loop_.volume);
    for (const Note& n : notes_) {
        // Drums ring by themselves; pitched notes are held a little short of their length.
        const int64_t length = std::max<int64_t>(1, TuneScore::Tick(n.beats * (ch == 9 ? 0.5 : 0.92)));
        // A gentle accent on the beat, so a part grooves rather than ticks.
        const bool onBeat = std::fabs(n.at - std::round(n.at)) < 1e-6;
        for (int key : n.keys) w.Note(part, TuneScore::Tick(n.at), length, ch, key, onBeat ? 100 : 84);
    }
    // Both tracks end at the loop's full length, because the last note stops early and a closing
    // rest writes nothing; otherwise a repeat would come in too soon.
    for (int t : {conductor, part}) w.EndAt(t, TuneScore::Tick(beats()));
    return w;
}

}  // namespace tunes
