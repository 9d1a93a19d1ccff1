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

void Synthesizer::Reset() {
    AllNotesOff();
    for (int ch = 0; ch < 16; ++ch) {
        Send(uint8_t(0xB0 | ch), 121, 0);  // reset all controllers
        Send(uint8_t(0xC0 | ch), 0, 0);
    }
}

namespace {
std::string Wanted(const std::string& soundFont) {
    if (!soundFont.empty()) return soundFont;
    if (const char* env = std::getenv("PLAYBAND_SOUNDFONT")) return env;
    return {};
}
}  // namespace

// Follows CreateSynthesizer's choice; a font file that is there but won't load is the one case
// it gets wrong, and a renderer that then makes the synthesizer learns the real description.
std::string SynthesizerIdentity(const std::string& soundFont) {
    const std::string wanted = Wanted(soundFont);
    if (wanted == kBuiltInSoundFont) return "built-in";
    std::error_code ec;
    std::string path =
        !wanted.empty() && std::filesystem::is_regular_file(wanted, ec) ? wanted : FindSoundFont();
    if (path.empty()) return "built-in";
    const auto size = std::filesystem::file_size(path, ec);
    return "FluidSynth (" + std::filesystem::path(path).filename().string() + ")|" +
           std::to_string(ec ? 0 : size);
}

std::unique_ptr<Synthesizer> CreateSynthesizer(int sampleRate, const std::string& soundFont) {
    const std::string wanted = Wanted(soundFont);
    if (wanted != kBuiltInSoundFont) {
        // A chosen font that fails falls back to the system's before the built-in voices.
        if (!wanted.empty())
            if (auto s = FluidSynthesizer::Create(sampleRate, wanted)) return s;
        std::string found = FindSoundFont();
        if (!found.empty() && found != wanted)
            if (auto s = FluidSynthesizer::Create(sampleRate, found)) return s;
    }
    Log::Info("Synthesizer: no General MIDI sound font, playing the built-in synthesizer");
    return std::make_unique<BuiltInSynthesizer>(sampleRate);
}

}  // namespace pb
