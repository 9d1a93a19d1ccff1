/*
 * Decides the language once at start, loads its catalog, and derives the voice folder from the
 * language the catalog then reports. A new language needs its code in Codes, its name in
 * NativeName and a place in the warning text in Start.
 */
#include "app/grownups/AppLanguage.h"

#include <algorithm>
#include <cstdlib>

#include "app/grownups/GrownUpSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

const std::vector<std::string>& AppLanguage::Codes() {
    static const std::vector<std::string> codes = {"en", "fr", "de", "es"};
    return codes;
}

bool AppLanguage::Known(const std::string& code) {
    return std::find(Codes().begin(), Codes().end(), code) != Codes().end();
}

std::string AppLanguage::NativeName(const std::string& code) {
    if (code == "en") return "English";
    if (code == "fr") return "Français";
    if (code == "de") return "Deutsch";
    if (code == "es") return "Español";
    // Reached for an empty or unknown code, which stands for following the system.
    return pb::Tr("Like the computer");
}

// The launch value wins over the saved one, and the system language comes last. An unknown code is
// passed over: launch "it" with saved "fr" gives "fr". The environment lookup is a parameter, so
// the caller decides where it reads from.
std::string AppLanguage::Choose(const std::string& launch, const std::string& saved,
                                const pb::Catalog::Getenv& getenv) {
    if (Known(launch)) return launch;
    if (Known(saved)) return saved;
    return pb::Catalog::SystemLanguage(getenv, Codes());
}

void AppLanguage::Use(pb::Engine& engine, const std::string& code) {
    pb::Catalog& catalog = engine.Service<pb::Catalog>();
    // An unknown code loads English, so callers need not check it first.
    catalog.Use(pb::Paths::LocaleDir(), Known(code) ? code : "en");
    pb::Log::Info("Language: " + catalog.language());
}

std::string AppLanguage::VoiceFolder() {
    pb::Engine* engine = pb::Engine::CurrentOrNull();
    const std::string code = engine ? engine->Service<pb::Catalog>().language() : "en";
    // English recordings lie directly in "voice", other languages in a subfolder: "fr" gives
    // "voice/fr". Without a running engine the English folder is used.
    return code == "en" || code.empty() ? "voice" : "voice/" + code;
}

void AppLanguage::Start(pb::Engine& engine, const std::string& launch) {
    // An empty launch value means no choice was given, so it brings no warning.
    if (!launch.empty() && !Known(launch))
        pb::Log::Warning("Unknown language " + launch + " (en, fr, de, es); the usual one is used");
    // The launch choice is only used here, not written to the settings.
    Use(engine,
        Choose(launch, GrownUpSettings::Language(), [](const char* name) { return std::getenv(name); }));
}
