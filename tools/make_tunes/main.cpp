// make_tunes [folder]: writes every tune of Tunes.cpp as a MIDI file, and a README listing
// them, into the folder (by default assets/midi/ of the source tree), and each melody alone into
// its melody/ folder. Exits 1 on the first
// tune whose notation doesn't add up, or when a file can't be written. Built with pb_midi
// (engine/midi/CMakeLists.txt).
#include <cstdio>
#include <optional>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/Paths.h"
#include "engine/midi/MidiFile.h"
#include "tools/make_tunes/TuneScore.h"
#include "tools/make_tunes/Tunes.h"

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
        const char* meter = tune.meter == tunes::Meter::Four ? "4/4" : tune.meter == tunes::Meter::Three ? "3/4" : "6/8";
        readme += "| " + std::string(tune.file) + " | " + tune.title + " | " + meter + " | " + pb::FormatFixed(tune.bpm, 0) +
                  " | " + pb::FormatFixed(check->durationMs() / 1000.0, 1) + " | " + std::to_string(tune.melodyProgram) + " |\n";
        std::printf("%s  %d bars, %.1f s\n", path.c_str(), score.barCount(), check->durationMs() / 1000.0);
    }
    const std::string readmePath = folder + "/README.md";
    if (!pb::Paths::WriteAllBytes(readmePath, readme.data(), readme.size())) {
        std::fprintf(stderr, "make_tunes: cannot write %s\n", readmePath.c_str());
        return 1;
    }
    return 0;
}
