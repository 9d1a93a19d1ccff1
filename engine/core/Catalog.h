// The translations of the texts on screen, for one language: a compiled gettext catalog (.mo)
// read by our own small reader. The English text is the key; a text without a translation, or
// any text while the language is English, shows as written. One catalog per engine
// (Engine::Service<Catalog>()), so tests pick a language without touching the process locale.
// Log lines are never translated.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pb {

class Catalog {
  public:
    static constexpr const char* Domain = "playband";

    // Reads a .mo file; false (the catalog unchanged) when it cannot be read or is damaged.
    bool Load(const std::string& moPath, const std::string& language);
    // Parses the bytes of a .mo file; false when they are not a valid catalog.
    bool Parse(std::string_view bytes, const std::string& language);
    // Back to English: no translations.
    void Clear();
    // Uses the catalog of `language` under localeDir (<dir>/<lang>/LC_MESSAGES/playband.mo);
    // English, or a language without a catalog there, clears. False when a catalog was asked
    // for and not found.
    bool Use(const std::string& localeDir, const std::string& language);

    // The translation of `english`, or `english` itself.
    std::string Lookup(std::string_view english) const;
    bool Has(std::string_view english) const { return entries_.count(std::string(english)) > 0; }
    const std::string& language() const { return language_; }  // "en" when cleared
    size_t size() const { return entries_.size(); }
    // Changes with every Load, Use and Clear.
    unsigned generation() const { return generation_; }

    // The catalog file of a language under a locale folder.
    static std::string FilePath(const std::string& localeDir, const std::string& language);
    // The language the system asks for, among `available` ("en" when none matches): the first
    // listed in LANGUAGE (a colon list) that is available, else the first of LC_ALL,
    // LC_MESSAGES and LANG that is set ("de_DE.UTF-8" -> "de"; "C" and "POSIX" -> "en").
    using Getenv = std::function<const char*(const char*)>;
    static std::string SystemLanguage(const Getenv& getenv, const std::vector<std::string>& available);
    // "de_DE.UTF-8@euro" -> "de"; "" when it names no language.
    static std::string LanguageOf(std::string_view locale);

  private:
    std::unordered_map<std::string, std::string> entries_;
    std::string language_ = "en";
    unsigned generation_ = 0;
};

// The text shown for `english` in the current engine's language.
std::string Tr(std::string_view english);
// Marks a text for the catalog without translating it here (tables, constants); the label
// that shows it translates.
constexpr const char* N_(const char* english) {
    return english;
}

}  // namespace pb
