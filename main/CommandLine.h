// The playband command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pb {

struct CommandLine {
    bool help = false;
    bool headless = false;
    bool tour = false;
    bool bench = false;
    bool version = false;
    bool verbose = false;            // every log line on the terminal, not only warnings and errors
    bool mute = false;               // no sound this run (the grown-ups' settings stay as they are)
    bool noMic = false;              // headless: as if no microphone were plugged in
    std::optional<bool> fullscreen;  // --fullscreen / --windowed; else as the window was last time
    std::string script;
    std::optional<uint64_t> seed;
    std::string dataDir;
    std::string micFile;
    std::string audioOut;
    std::string outDir;
    std::string statsFile;
    std::string lang;    // --lang CODE: the language of this run ("" as chosen in the settings or the system)
    long frames = 0;     // 0: not limited by frames
    double seconds = 0;  // 0: not limited by time

    // Parses argv[1..]; false with a message naming the bad argument.
    static bool Parse(const std::vector<std::string>& args, CommandLine& out, std::string& error);
    static const char* Usage();
};

}  // namespace pb
