/*
 * Reads compiled gettext catalogs and answers lookups by English text. Use finds the file through
 * FilePath, Load reads it, and Parse replaces the entries only after every string has been read.
 * SystemLanguage chooses a language from environment variables without touching the loaded
 * catalog. Tr asks the current engine's catalog and returns its argument when no engine exists.
 */
#include "engine/core/Catalog.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace pb {

namespace {

// The magic number that opens a .mo file. Read in the opposite byte order it appears as
// 0xde120495, which makes Parse swap every later number.
constexpr uint32_t kMagic = 0x950412de;

struct Reader {
    std::string_view bytes;
    bool swap = false;
    bool U32(size_t at, uint32_t& out) const {
        // Comparing `at` with the size first keeps the unsigned subtraction from wrapping. The
        // memcpy below is needed because `at` may be unaligned.
        if (at > bytes.size() || bytes.size() - at < 4) return false;
        uint32_t v;
        std::memcpy(&v, bytes.data() + at, 4);
        out = swap ? __builtin_bswap32(v) : v;
        return true;
    }
    // The string described by the (length, offset) pair at `at`.
    bool String(size_t at, std::string_view& out) const {
        uint32_t length, offset;
        if (!U32(at, length) || !U32(at + 4, offset)) return false;
        if (offset > bytes.size() || bytes.size() - offset < size_t(length)) return false;
        out = bytes.substr(offset, length);
        return true;
    }
};

}  // namespace

bool Catalog::Parse(std::string_view bytes, const std::string& language) {
    Reader r{bytes};
    uint32_t magic, revision, count, originals, translations;
    if (!r.U32(0, magic)) return false;
    if (magic != kMagic) {
        r.swap = true;
        if (__builtin_bswap32(magic) != kMagic) return false;
    }
    // The high half of the revision is the major version; 0 and 1 are accepted.
    if (!r.U32(4, revision) || (revision >> 16) > 1 || !r.U32(8, count) || !r.U32(12, originals) ||
        !r.U32(16, translations))
        return false;
    std::unordered_map<std::string, std::string> entries;
    for (uint32_t i = 0; i < count; ++i) {
        std::string_view id, str;
        // Table entries take 8 bytes, so string 3 is described at table start + 24. A count too
        // large for the file fails these bounds checks.
        if (!r.String(size_t(originals) + 8ull * i, id) || !r.String(size_t(translations) + 8ull * i, str))
            return false;
        // Plural forms follow the first after a NUL; we show the singular. The header (empty
        // id) and empty translations are not entries.
        id = id.substr(0, id.find('\0'));
        str = str.substr(0, str.find('\0'));
        if (id.empty() || str.empty()) continue;
        // The views point into the caller's bytes, so the map needs its own copies. For a repeated
        // id the first translation stays.
        entries.emplace(std::string(id), std::string(str));
    }
    entries_ = std::move(entries);
    language_ = language;
    ++generation_;
    return true;
}

bool Catalog::Load(const std::string& moPath, const std::string& language) {
    std::optional<std::string> bytes = Paths::ReadAllBytes(moPath);
    if (!bytes) return false;
    return Parse(*bytes, language);
}

void Catalog::Clear() {
    entries_.clear();
    language_ = "en";
    ++generation_;
}

bool Catalog::Use(const std::string& localeDir, const std::string& language) {
    if (language.empty() || language == "en") {
        Clear();
        return true;
    }
    // A failed Load keeps the former language's entries, hence the Clear below.
    if (!localeDir.empty() && Load(FilePath(localeDir, language), language)) return true;
    Log::Warning("No catalog for language " + language + "; texts stay in English");
    Clear();
    return false;
}

std::string Catalog::Lookup(std::string_view english) const {
    if (english.empty() || entries_.empty()) return std::string(english);
    auto it = entries_.find(std::string(english));
    return it == entries_.end() ? std::string(english) : it->second;
}

std::string Catalog::FilePath(const std::string& localeDir, const std::string& language) {
    return localeDir + "/" + language + "/LC_MESSAGES/" + Domain + ".mo";
}

std::string Catalog::LanguageOf(std::string_view locale) {
    // "pt_BR.UTF-8" is cut at the underscore to "pt"; without a separator the whole text is kept.
    size_t end = locale.find_first_of("_.@-");
    std::string code(locale.substr(0, end));
    for (char& c : code) c = char(std::tolower(static_cast<unsigned char>(c)));
    // Must come before the length check, which would reject both "c" and "posix".
    if (code == "c" || code == "posix") return "en";
    if (code.size() < 2 || code.size() > 3 ||
        !std::all_of(code.begin(), code.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
        return "";
    return code;
}

std::string Catalog::SystemLanguage(const Getenv& getenv, const std::vector<std::string>& available) {
    auto isAvailable = [&](const std::string& code) {
        return code == "en" || std::find(available.begin(), available.end(), code) != available.end();
    };
    if (const char* list = getenv("LANGUAGE"); list && *list) {
        std::string_view rest(list);
        while (!rest.empty()) {
            size_t colon = rest.find(':');
            // With only "de" available, "fr:de_DE" skips "fr" and returns "de". Empty list items
            // yield an empty code and are skipped too.
            std::string code = LanguageOf(rest.substr(0, colon));
            if (!code.empty() && isAvailable(code)) return code;
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getenv(name);
        if (!value || !*value) continue;
        std::string code = LanguageOf(value);
        // The first variable that is set decides, even when its language is unavailable:
        // LC_ALL=fr_FR gives "en" although LANG=de_DE could be served.
        return isAvailable(code) ? code : "en";
    }
    return "en";
}

std::string Tr(std::string_view english) {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->Service<Catalog>().Lookup(english) : std::string(english);
}

}  // namespace pb
