/*
 * Picks the synthesizer to play with: FluidSynth on the first sound font that opens, else the
 * built-in voices, so callers get a usable object even when no font loads.
 */
#include "engine/audio/Synthesizer.h"

#include <cstdlib>
#include <filesystem>

#include "engine/audio/BuiltInSynthesizer.h"
#include "engine/audio/FluidSynthesizer.h"
#include "engine/core/Log.h"

namespace pb {

namespace {
// Order is preference, since FindSoundFont returns the first path that exists.
const char* const kSystemFonts[] = {
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/default-GM.sf2",
};
}  // namespace

std::string FindSoundFont() {
    // With an error code, a path that can't be examined counts as absent instead of throwing.
    std::error_code ec;
    for (const char* path : kSystemFonts)
        if (std::filesystem::is_regular_file(path, ec)) return path;
    return {};
}

std::unique_ptr<Synthesizer> CreateSynthesizer(int sampleRate, const std::string& soundFont) {
    std::string wanted = soundFont;
    if (wanted.empty())
        if (const char* env = std::getenv("PLAYBAND_SOUNDFONT")) wanted = env;
    if (wanted != kBuiltInSoundFont) {
        // A chosen font that fails falls back to the system's before the built-in voices.
        if (!wanted.empty())
            if (auto s = FluidSynthesizer::Create(sampleRate, wanted)) return s;
        std::string found = FindSoundFont();
        // Skips a second attempt at the very file that has just failed.
        if (!found.empty() && found != wanted)
            if (auto s = FluidSynthesizer::Create(sampleRate, found)) return s;
    }
    Log::Info("Synthesizer: no General MIDI sound font, playing the built-in synthesizer");
    return std::make_unique<BuiltInSynthesizer>(sampleRate);
}

}  // namespace pb
