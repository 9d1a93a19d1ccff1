// The language the app speaks: texts on screen (the engine's Catalog) and the mascot's voice.
// Chosen, first that applies: --lang for one launch, the grown-ups' choice in the settings, the
// system's locale (LANGUAGE, LC_ALL, LC_MESSAGES, LANG); English when none names a language we
// have. A language without a catalog shows English.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Catalog.h"

namespace pb {
class Engine;
}

struct AppLanguage {
    // The languages with catalogs and voice lines, English first.
    static const std::vector<std::string>& Codes();
    static bool Known(const std::string& code);
    // The language's own name ("Deutsch"); a choice of "" is the system's.
    static std::string NativeName(const std::string& code);

    // The language to speak now: `launch` (from --lang) when known, else the saved choice, else
    // the system's.
    static std::string Choose(const std::string& launch, const std::string& saved,
                              const pb::Catalog::Getenv& getenv);
    // Loads the language's catalog into the engine; logs which language is used.
    static void Use(pb::Engine& engine, const std::string& code);
    // The folder of the mascot's voice lines under assets/ ("voice" for English, "voice/de").
    static std::string VoiceFolder();
    // Choose and Use at start-up, from the process environment and the engine's settings.
    static void Start(pb::Engine& engine, const std::string& launch);
};
