/*
 * Turns the argument list into a CommandLine, or into one error text. Parse walks the arguments
 * once and looks each one up in two tables of member pointers, one for switches and one for
 * options that take text; --fullscreen, --windowed and the three number options are handled by
 * hand. Rules that tie options together run after the loop, so the order of arguments does not
 * matter to them. Parsing stops at the first error and leaves out partly filled, so a caller must
 * not use it after false.
 */
#include "main/CommandLine.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "app/grownups/AppLanguage.h"

namespace pb {

const char* CommandLine::Usage() {
    return "usage: playband [options]\n"
           "  Playband, a music app for small children.\n"
           "\n"
           "  --headless          run without a window (fixed 1/60 s frames, 1920x1080 surface)\n"
           "  --script FILE       run an automation script, then quit (FILE - reads the commands from\n"
           "                      standard input and answers each line with ok)\n"
           "  --tour              run the built-in tour script (screenshots and audio into --out)\n"
           "  --out DIR           folder for the files scripts write (default: current folder)\n"
           "  --frames N          stop after N frames\n"
           "  --seconds S         stop after S seconds\n"
           "  --seed N            seed the random numbers\n"
           "  --data-dir DIR      keep settings, log and recordings in DIR (instead of the XDG folders)\n"
           "  --fullscreen        open full screen (F11 or Alt+Enter switches)\n"
           "  --windowed          open in a window\n"
           "  --mute              no sound this time\n"
           "  --lang CODE         speak this language this time: en, fr, de or es (else the grown-ups'\n"
           "                      choice, else the system's: LANGUAGE, LC_ALL, LC_MESSAGES, LANG)\n"
           "  --verbose           print every log line, not only warnings and errors\n"
           "  --mic FILE.wav      what the microphone hears (headless)\n"
           "  --no-mic            run as if no microphone were plugged in (headless)\n"
           "  --audio-out FILE    save everything played as a WAV file (headless)\n"
           "  --stats FILE        write frame statistics as JSON\n"
           "  --bench             run headless as fast as possible and print frame statistics\n"
           "  --version           print the version\n"
           "  --help              show this text\n";
}

bool CommandLine::Parse(const std::vector<std::string>& args, CommandLine& out, std::string& error) {
    out = CommandLine{};
    const std::pair<const char*, bool CommandLine::*> switches[] = {
        {"--help", &CommandLine::help},         {"-h", &CommandLine::help},
        {"--headless", &CommandLine::headless}, {"--tour", &CommandLine::tour},
        {"--bench", &CommandLine::bench},       {"--version", &CommandLine::version},
        {"--verbose", &CommandLine::verbose},   {"--mute", &CommandLine::mute},
        {"--no-mic", &CommandLine::noMic},
    };
    const std::pair<const char*, std::string CommandLine::*> texts[] = {
        {"--script", &CommandLine::script}, {"--data-dir", &CommandLine::dataDir},
        {"--mic", &CommandLine::micFile},   {"--audio-out", &CommandLine::audioOut},
        {"--out", &CommandLine::outDir},    {"--stats", &CommandLine::statsFile},
        {"--lang", &CommandLine::lang},
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Gives the member pointer of the row whose name equals the argument, or a null one when
        // no row matches. It is generic because the two tables hold different pointer types.
        auto known = [&](const auto& table) {
            for (const auto& [name, member] : table)
                if (a == name) return member;
            return decltype(table[0].second){nullptr};
        };
        // The last of the two wins. With neither, the optional stays empty and
        // Desktop::WindowOptions falls back to the saved mode.
        if (a == "--fullscreen" || a == "--windowed") {
            out.fullscreen = a == "--fullscreen";
            continue;
        }
        if (auto flag = known(switches)) {
            out.*flag = true;
            continue;
        }
        auto text = known(texts);
        bool numeric = a == "--seed" || a == "--frames" || a == "--seconds";
        // Tested before the value is looked for, so an unknown last argument is reported as
        // unknown and not as lacking a value.
        if (!text && !numeric) {
            error = "unknown argument '" + a + "'";
            return false;
        }
        // An empty value is refused because an empty string in these members means the option was
        // not given. Otherwise the next argument is taken whatever it looks like, which lets a
        // lone dash through for --script.
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            error = a + " needs a value";
            return false;
        }
        const std::string& v = args[++i];
        if (text) {
            out.*text = v;
            continue;
        }
        const char* end = v.data() + v.size();
        if (a == "--seed") {
            uint64_t seed = 0;
            auto [p, ec] = std::from_chars(v.data(), end, seed);
            // from_chars stops at the first character it cannot use, so 12x leaves p short of end
            // and is refused; -1 and numbers beyond 64 bits set ec.
            if (ec != std::errc() || p != end) {
                error = "--seed needs a whole number from 0 up, got '" + v + "'";
                return false;
            }
            out.seed = seed;
        } else if (a == "--frames") {
            auto [p, ec] = std::from_chars(v.data(), end, out.frames);
            if (ec != std::errc() || p != end || out.frames < 1) {
                error = "--frames needs a whole number above 0, got '" + v + "'";
                return false;
            }
        } else {
            auto [p, ec] = std::from_chars(v.data(), end, out.seconds);
            // from_chars also reads inf and nan, and nan would pass the test against 0, hence
            // isfinite.
            if (ec != std::errc() || p != end || !std::isfinite(out.seconds) || out.seconds <= 0) {
                error = "--seconds needs a number above 0, got '" + v + "'";
                return false;
            }
        }
    }
    if (out.tour && !out.script.empty()) {
        error = "--tour and --script cannot be used together";
        return false;
    }
    if (!out.lang.empty() && !AppLanguage::Known(out.lang)) {
        error = "--lang needs one of en, fr, de, es, got '" + out.lang + "'";
        return false;
    }
    // Done last, so main sees a bench run as headless and accepts --mic and --audio-out with it.
    if (out.bench) out.headless = true;
    return true;
}

}  // namespace pb
