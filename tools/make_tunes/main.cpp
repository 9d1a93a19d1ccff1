// make_tunes [folder]: writes every tune of Tunes.cpp as a MIDI file, and a README listing
// them, into the folder (by default assets/midi/ of the source tree), each melody alone into its
// melody/ folder, and the composer's loops of Loops.cpp into its loops/ folder. Exits 1 on the
// first tune or loop whose notation doesn't add up, or when a file can't be written. Built with pb_midi
// (engine/midi/CMakeLists.txt).
#include <cstdio>
#include <optional>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/Paths.h"
#include "engine/midi/MidiFile.h"
#include "tools/make_tunes/LoopScore.h"
#include "tools/make_tunes/Loops.h"
#include "tools/make_tunes/TuneScore.h"
#include "tools/make_tunes/Tunes.h"

namespace {

bool WriteText(const std::string& path, const std::string& text) {
    if (pb::Paths::WriteAllBytes(path, text.data(), text.size())) return true;
    std::fprintf(stderr, "make_tunes: cannot write %s\n", path.c_str());
    return false;
}

// The loops, one MIDI file each, and their README.
bool WriteLoops(const std::string& folder) {
    if (!pb::Paths::CreateDirectories(folder)) {
        std::fprintf(stderr, "make_tunes: cannot create %s\n", folder.c_str());
        return false;
    }
    std::string readme =
        "# Loops\n\n"
        "The composer's loops as Standard MIDI Files (format 1, 480 ticks per quarter note): track 0\n"
        "tempo and meter, track 1 the part. Every loop is " +
        std::to_string(tunes::LoopTiming::Bars) + " bars of 4/4 at " +
        pb::FormatFixed(tunes::LoopTiming::Bpm, 0) + " quarter notes a minute over the chords " +
        tunes::LoopTiming::Chords +
        ",\nso any of them play together. Written by `make_tunes` (tools/make_tunes) from the "
        "notation in\ntools/make_tunes/Loops.cpp; do not edit these files by hand.\n\n"
        "| File | Loop | GM program (drum kit: channel 10) |\n|---|---|---|\n";
    for (const tunes::Loop& loop : tunes::AllLoops()) {
        tunes::LoopScore score;
        std::string error;
        if (!score.Read(loop, error)) {
            std::fprintf(stderr, "make_tunes: %s\n", error.c_str());
            return false;
        }
        const std::string path = folder + "/" + loop.file;
        auto bytes = score.Write().Bytes();
        auto check = pb::MidiFile::Parse(bytes.data(), bytes.size(), error);
        if (!check || !pb::Paths::WriteAllBytes(path, bytes.data(), bytes.size())) {
            std::fprintf(stderr, "make_tunes: cannot write %s %s\n", path.c_str(), error.c_str());
            return false;
        }
        readme += "| " + std::string(loop.file) + " | " + loop.title + " | " +
                  (loop.channel == 9 ? std::string("drums") : std::to_string(loop.program)) + " |\n";
        std::printf("%s  %.1f s\n", path.c_str(), check->durationMs() / 1000.0);
    }
    return WriteText(folder + "/README.md", readme);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : PLAYBAND_SOURCE_DIR "/assets/midi";
    if (!pb::Paths::CreateDirectories(folder + "/melody")) {
        std::fprintf(stderr, "make_tunes: cannot create %s\n", folder.c_str());
        return 1;
    }
    std::string readme =
        "# Tunes\n\n"
        "Public-domain children's tunes as Standard MIDI Files (format 1, 480 ticks per quarter note):\n"
        "track 0 tempo and meter (slowing a little over the last two bars), track 1 the melody on\n"
        "channel 1, track 2 chords on channel 2, track 3 bass on channel 3. Written by `make_tunes`\n"
        "(tools/make_tunes) from the notation in tools/make_tunes/Tunes.cpp; do not edit these files\n"
        "by hand, change the notation and run the tool again.\n\n"
        "melody/ holds the same files with tracks 0 and 1 only (the melody alone, on channel 1): the\n"
        "piano-key game drops a key for each of its notes.\n\n"
        "| File | Tune | Meter | Tempo (quarters/min) | Length (s) | Melody instrument (GM program) |\n"
        "|---|---|---|---|---|---|\n";
    for (const tunes::Tune& tune : tunes::AllTunes()) {
        tunes::TuneScore score;
        std::string error;
        if (!score.Read(tune, error)) {
            std::fprintf(stderr, "make_tunes: %s\n", error.c_str());
            return 1;
        }
        const std::string path = folder + "/" + tune.file;
        std::optional<pb::MidiFile> check;
        for (bool whole : {true, false}) {
            const std::string out = whole ? path : folder + "/melody/" + tune.file;
            auto bytes = score.Write(whole).Bytes();
            check = pb::MidiFile::Parse(bytes.data(), bytes.size(), error);
            if (!check || !pb::Paths::WriteAllBytes(out, bytes.data(), bytes.size())) {
                std::fprintf(stderr, "make_tunes: cannot write %s %s\n", out.c_str(), error.c_str());
                return 1;
            }
        }
        const char* meter = tune.meter == tunes::Meter::Four    ? "4/4"
                            : tune.meter == tunes::Meter::Three ? "3/4"
                                                                : "6/8";
        readme += "| " + std::string(tune.file) + " | " + tune.title + " | " + meter + " | " +
                  pb::FormatFixed(tune.bpm, 0) + " | " + pb::FormatFixed(check->durationMs() / 1000.0, 1) +
                  " | " + std::to_string(tune.melodyProgram) + " |\n";
        std::printf("%s  %d bars, %.1f s\n", path.c_str(), score.barCount(), check->durationMs() / 1000.0);
    }
    if (!WriteText(folder + "/README.md", readme)) return 1;
    return WriteLoops(folder + "/loops") ? 0 : 1;
}
