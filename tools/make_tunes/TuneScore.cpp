/*
 * Turns a tune's text into timed notes and chords, then into MIDI tracks. Read splits the text
 * into bars and tokens, converts each token to a length and a key or chord, and stores it with its
 * absolute start in quarter-note beats. Write works only from that stored state, so call it after
 * a Read that returned true; a failed Read leaves the lists half filled. Positions stay in beats
 * until the last moment and each is rounded to ticks by itself, so rounding errors don't add up
 * along the tune.
 */
#include "tools/make_tunes/TuneScore.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace tunes {

namespace {
constexpr double Eps = 1e-6;

// Semitones above C, capitals only. The -1 for other characters is what makes Key and the chord
// reader reject them.
int Letter(char c) {
    switch (c) {
        case 'C':
            return 0;
        case 'D':
            return 2;
        case 'E':
            return 4;
        case 'F':
            return 5;
        case 'G':
            return 7;
        case 'A':
            return 9;
        case 'B':
            return 11;
        default:
            return -1;
    }
}

}  // namespace

bool TuneScore::Beats(const std::string& token, std::string& head, double def, double& beats) {
    auto colon = token.find(':');
    // Without a colon the position is npos, and substr then takes the whole token.
    head = token.substr(0, colon);
    beats = def;
    if (colon == std::string::npos) return true;
    const char* s = token.c_str() + colon + 1;
    char* end = nullptr;
    beats = std::strtod(s, &end);
    // Refuses an empty length ("C4:"), trailing characters ("C4:1x") and zero or negative lengths.
    return end != s && *end == 0 && beats > 0;
}

std::vector<std::vector<std::string>> TuneScore::Bars(const char* text) {
    std::vector<std::vector<std::string>> bars(1);
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        if (token == "|")
            bars.emplace_back();
        else
            bars.back().push_back(token);
    }
    // A closing "|" opens no further bar, and empty text gives no bars. An empty bar in the middle
    // is kept, so Read's length check catches it.
    if (bars.back().empty()) bars.pop_back();
    return bars;
}

int TuneScore::Key(const std::string& head) {
    int letter = head.empty() ? -1 : Letter(head[0]);
    size_t i = 1;
    int accidental = 0;
    if (i < head.size() && (head[i] == '#' || head[i] == 'b')) accidental = head[i++] == '#' ? 1 : -1;
    // Exactly one octave digit must remain, so "C", "C44" and "C9" all fail.
    if (letter < 0 || i + 1 != head.size() || head[i] < '0' || head[i] > '8') return -1;
    // "F#3" gives 12 * (3 + 1) + 5 + 1 = 54. The lowest result, "Cb0", is 11, so -1 can't be
    // mistaken for a key.
    return 12 * (head[i] - '0' + 1) + letter + accidental;
}

int64_t TuneScore::Tick(double beats) {
    return std::llround(beats * TicksPerQuarter);
}

double TuneScore::BarBeats() const {
    // Six eighths last three quarters, so 6/8 shares its bar length with 3/4; only the time
    // signature and the pulse in Write differ.
    return tune_.meter == Meter::Four ? 4 : 3;
}

bool TuneScore::Read(const Tune& tune, std::string& error) {
    tune_ = tune;
    melody_.clear();
    chords_.clear();
    const std::string name = tune.file;
    const double bar = BarBeats();

    auto melodyBars = Bars(tune.melody);
    double at = 0;
    for (size_t b = 0; b < melodyBars.size(); ++b) {
        double sum = 0;
        for (const std::string& token : melodyBars[b]) {
            std::string head;
            double beats = 0;
            if (!Beats(token, head, 1, beats)) {
                error = name + ": bad length in \"" + token + "\"";
                return false;
            }
            int key = -1;
            if (head != "r" && (key = Key(head)) < 0) {
                error = name + ": bad note \"" + token + "\" in bar " + std::to_string(b);
                return false;
            }
            melody_.push_back({at + sum, beats, key});
            sum += beats;
        }
        const bool first = b == 0, last = b + 1 == melodyBars.size();
        // With a pickup, the first bar must match it and not a full bar. The last of several bars
        // may fall short but not run over, as when a tune gives the pickup's beats back at its
        // end.
        const double want = first && tune.pickup > 0 ? tune.pickup : bar;
        if ((last && !first && sum > bar + Eps) || (!last && std::fabs(sum - want) > Eps)) {
            error = name + ": melody bar " + std::to_string(b) + " has " + std::to_string(sum) +
                    " beats, not " + std::to_string(want);
            return false;
        }
        at += sum;
    }
    length_ = at;
    // Counts bars from the first full one, so Write can find bar starts as pickup + n * bar.
    bars_ = int(melodyBars.size()) - (tune.pickup > 0 ? 1 : 0);

    auto chordBars = Bars(tune.chords);
    double c = tune.pickup;
    for (size_t b = 0; b < chordBars.size(); ++b) {
        double sum = 0;
        for (const std::string& token : chordBars[b]) {
            std::string head;
            double beats = 0;
            if (!Beats(token, head, bar, beats) || head.empty() || Letter(head[0]) < 0) {
                error = name + ": bad chord \"" + token + "\"";
                return false;
            }
            size_t i = 1;
            int root = Letter(head[0]);
            if (i < head.size() && (head[i] == '#' || head[i] == 'b')) root += head[i++] == '#' ? 1 : -1;
            std::string quality = head.substr(i);
            if (quality != "" && quality != "m" && quality != "7" && quality != "m7") {
                error = name + ": unknown chord \"" + token + "\"";
                return false;
            }
            // The modulo wraps roots that an accidental pushed out of the octave: "Cb" goes from
            // -1 to 11, "B#" from 12 to 0. For a plain chord quality is empty, and reading its
            // index 0 gives the terminating null.
            chords_.push_back({c + sum, beats, (root + 12) % 12, quality[0] == 'm',
                               quality.find('7') != std::string::npos});
            sum += beats;
        }
        const bool last = b + 1 == chordBars.size();
        if ((!last && std::fabs(sum - bar) > Eps) || sum > bar + Eps) {
            error = name + ": chord bar " + std::to_string(b) + " has " + std::to_string(sum) + " beats";
            return false;
        }
        c += sum;
    }
    // Both parts must end together, since Write closes all tracks at length_.
    if (std::fabs(c - length_) > Eps) {
        error = name + ": the chords end at beat " + std::to_string(c) + " but the melody at " +
                std::to_string(length_);
        return false;
    }
    return true;
}

pb::MidiWriter TuneScore::Write(bool accompaniment) const {
    pb::MidiWriter w(TicksPerQuarter);
    const int conductor = w.AddTrack(tune_.title);
    const int melody = w.AddTrack("Melody");
    const int chords = accompaniment ? w.AddTrack("Chords") : -1;
    const int bass = accompaniment ? w.AddTrack("Bass") : -1;
    const double bar = BarBeats();

    switch (tune_.meter) {
        case Meter::Four:
            w.TimeSignature(0, 4, 4);
            break;
        case Meter::Three:
            w.TimeSignature(0, 3, 4);
            break;
        case Meter::SixEight:
            w.TimeSignature(0, 6, 8);
            break;
    }
    w.Tempo(0, tune_.bpm);
    // Eight bars of 4/4 at 100 drop to 92 at beat 24 and to 80 at beat 28. The melody-only version
    // gets the same changes, so both files last equally long.
    if (bars_ >= 4) {  // slow down gently into the last note
        w.Tempo(Tick(tune_.pickup + (bars_ - 2) * bar), tune_.bpm * 0.92);
        w.Tempo(Tick(tune_.pickup + (bars_ - 1) * bar), tune_.bpm * 0.8);
    }

    const struct {
        int track, channel, program, volume;
    } parts[] = {{melody, 0, tune_.melodyProgram, accompaniment ? 110 : 127},
                 {chords, 1, tune_.chordProgram, 72},
                 {bass, 2, tune_.bassProgram, 88}};
    for (auto& p : parts) {
        if (p.track < 0) continue;
        w.Program(p.track, 0, p.channel, p.program);
        w.Control(p.track, 0, p.channel, 7, p.volume);
    }

    // Notes sound for 92% of their length (442 of 480 ticks for a quarter), so a repeated key is
    // released before it is struck again. Rests need no event, as starts are absolute.
    for (const Note& n : melody_)
        if (n.key >= 0)
            w.Note(melody, Tick(n.at), std::max<int64_t>(1, Tick(n.beats * 0.92)), 0, n.key + tune_.transpose,
                   accompaniment ? 96 : 112);  // alone, the melody carries the whole loudness

    if (!accompaniment) {
        for (int t : {conductor, melody}) w.EndAt(t, Tick(length_));
        return w;
    }
    const double pulse = tune_.meter == Meter::SixEight ? 1.5 : 1;
    for (const Chord& ch : chords_) {
        for (double p = ch.at; p < ch.at + ch.beats - Eps; p += pulse) {
            const double inBar = std::fmod(p - tune_.pickup, bar);
            // The last pulse is cut to what the chord has left: "C:2.5" in 6/8 has pulses of 1.5
            // and 1 beats, before the 0.9 gap.
            const double len = std::min(pulse, ch.at + ch.beats - p) * 0.9;
            const bool downbeat = std::fabs(inBar) < Eps;
            if (std::fabs(p - ch.at) < Eps) {
                w.Note(bass, Tick(p), Tick(len), 2, 36 + ch.root, downbeat ? 84 : 76);
            } else if (tune_.meter == Meter::Four && std::fabs(inBar - 2) < Eps) {
                // A whole-bar C in 4/4 thus plays bass C, chord, bass G, chord. A chord that
                // starts on the third beat plays its root there, because that test comes first.
                w.Note(bass, Tick(p), Tick(len), 2, 36 + ch.root + 7, 72);
            } else {
                // G7 becomes 48 + 7 plus 0, 4, 7 and 10: keys 55, 59, 62 and 65.
                std::vector<int> tones{0, ch.minor ? 3 : 4, 7};
                if (ch.seventh) tones.push_back(10);
                for (int t : tones) w.Note(chords, Tick(p), Tick(len), 1, 48 + ch.root + t, 56);
            }
        }
    }
    for (int t : {conductor, melody, chords, bass}) w.EndAt(t, Tick(length_));
    return w;
}

}  // namespace tunes
