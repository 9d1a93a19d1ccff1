// The catalog of translations: compiled .mo files read in either byte order, damaged ones refused
// with the catalog left as it was, English for anything missing, and the system's language
// picked from the locale variables the way gettext reads them.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Catalog.h"
#include "engine/core/Engine.h"
#include "engine/core/Paths.h"

namespace pb::test {
namespace {

// A .mo file of `entries` (sorted, as msgfmt writes them), little or big endian.
std::string MoFile(const std::map<std::string, std::string>& entries, bool bigEndian = false) {
    std::string out;
    // Writes one 32-bit word byte by byte, so the test does not depend on the byte order of the
    // machine it runs on. The word 0x950412de comes out as de 12 04 95 in a little-endian file and
    // as 95 04 12 de in a big-endian one.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out += char(bigEndian ? (v >> (24 - 8 * i)) & 0xFF : (v >> (8 * i)) & 0xFF);
    };
    // The header is seven words, 28 bytes. Two tables follow, each with n pairs of length and
    // offset at 8 bytes a pair, and then the texts. For the four entries of kGerman the tables
    // start at 28 and 60 and the texts at 92.
    const uint32_t n = uint32_t(entries.size()), originals = 28, translations = originals + 8 * n;
    uint32_t at = translations + 8 * n;
    std::string strings;
    std::vector<std::pair<uint32_t, uint32_t>> ids, strs;
    for (const auto& [id, str] : entries) {
        // The length leaves out the closing NUL, but the offset of the next text has to count it:
        // the empty id sits at 92 with length 0, so "Close" starts at 93.
        ids.emplace_back(uint32_t(id.size()), at + uint32_t(strings.size()));
        strings += id + '\0';
    }
    // A second pass over the same map keeps entry i of both tables on the same message, and places
    // every translation after the last original.
    for (const auto& [id, str] : entries) {
        strs.emplace_back(uint32_t(str.size()), at + uint32_t(strings.size()));
        strings += str + '\0';
    }
    // In order: magic number, revision, number of entries, offsets of the two tables, then size
    // and offset of the hash table. A size of 0 means the file has none, so a reader has to search
    // the sorted originals.
    u32(0x950412de), u32(0), u32(n), u32(originals), u32(translations), u32(0), u32(0);
    for (auto [len, off] : ids) u32(len), u32(off);
    for (auto [len, off] : strs) u32(len), u32(off);
    return out + strings;
}

// Four entries, of which two are real translations. The empty id carries the header, and
// "Untranslated" has an empty text, as msgfmt can leave it.
const std::map<std::string, std::string> kGerman = {
    {"", "Content-Type: text/plain; charset=UTF-8\n"},
    {"Close", "Schließen"},
    {"Mute: {0}", "Stumm: {0}"},
    {"Untranslated", ""},
};

TEST(Catalog, ReadsEitherByteOrderAndFallsBackToEnglish) {
    for (bool big : {false, true}) {
        SCOPED_TRACE(big ? "big endian" : "little endian");
        Catalog c;
        ASSERT_TRUE(c.Parse(MoFile(kGerman, big), "de"));
        EXPECT_EQ(c.language(), "de");
        EXPECT_EQ(c.Lookup("Close"), "Schließen");
        EXPECT_EQ(c.Lookup("Mute: {0}"), "Stumm: {0}");
        EXPECT_EQ(c.Lookup("Untranslated"), "Untranslated") << "an empty translation is English";
        EXPECT_EQ(c.Lookup("Never heard of"), "Never heard of");
        EXPECT_EQ(c.Lookup(""), "") << "the header is not the empty text's translation";
        // Neither the header nor the empty translation is counted, hence 2 and not 4.
        EXPECT_EQ(c.size(), 2u);
    }
}

TEST(Catalog, ADamagedFileIsRefusedAndTheCatalogStaysAsItWas) {
    const std::string good = MoFile(kGerman);
    std::string badMagic = good;
    badMagic[0] = 'X';
    std::string pastTheEnd = good;
    // The first original's pair lies at 28: its length in bytes 28 to 31, its offset in 32 to 35.
    // Byte 35 is the highest one in little endian, so the offset 92 becomes 0x7F00005C.
    pastTheEnd[28 + 7] = char(0x7F);  // the first text's offset far beyond the file
    std::string hugeCount = good;
    // The count is the word at byte 8. Setting its three low bytes makes it 0x00FFFFFF, over 16
    // million entries, whose tables cannot fit in this small file.
    hugeCount[8] = hugeCount[9] = hugeCount[10] = char(0xFF);
    // The first 12 bytes hold just magic, revision and count. The last 12 are exactly "Stumm: {0}"
    // and the empty translation with their NULs, so that cut leaves both tables whole but pointing
    // past the end.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"wrong magic", badMagic},
        {"cut in the header", good.substr(0, 12)},
        {"cut in the texts", good.substr(0, good.size() - 12)},
        {"offset past the end", pastTheEnd},
        {"count past the tables", hugeCount},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        Catalog c;
        // A good catalog goes in first, and the damaged one is offered under another language, so
        // a half-applied Parse would show up as "fr" or as a lost text.
        ASSERT_TRUE(c.Parse(good, "de"));
        EXPECT_FALSE(c.Parse(bytes, "fr"));
        EXPECT_EQ(c.language(), "de");
        EXPECT_EQ(c.Lookup("Close"), "Schließen");
    }
}

TEST(Catalog, EachEngineHasItsOwnLanguage) {
    Engine english;
    {
        Engine german;
        ASSERT_TRUE(german.Service<Catalog>().Parse(MoFile(kGerman), "de"));
        // Tr takes no catalog: it answers from the engine made last, and from the outer one again
        // once the inner engine is gone.
        EXPECT_EQ(Tr("Close"), "Schließen");
    }
    EXPECT_EQ(Tr("Close"), "Close");
    EXPECT_EQ(english.Service<Catalog>().language(), "en");
}

TEST(Catalog, TheBuiltCatalogsAreFoundAndAMissingOneLeavesEnglish) {
    const std::string dir = Paths::LocaleDir();
    ASSERT_FALSE(dir.empty()) << "the build compiles po/*.po into <build>/locale";
    Catalog c;
    EXPECT_TRUE(c.Use(dir, "de"));
    EXPECT_EQ(c.Lookup("Grown-ups only"), "Nur für Erwachsene");
    // Unlike a refused Parse, a failed Use does not keep the language loaded before it: the German
    // texts go and English is back.
    EXPECT_FALSE(c.Use(dir, "xx"));
    EXPECT_EQ(c.language(), "en");
    EXPECT_EQ(c.Lookup("Grown-ups only"), "Grown-ups only");
}

TEST(Catalog, TheSystemLanguageComesFromTheLocaleVariablesInGettextsOrder) {
    const std::vector<std::string> available = {"fr", "de", "es"};
    const struct {
        std::map<std::string, std::string> env;
        // The bare language code, without territory, encoding or modifier. LC_ALL beats
        // LC_MESSAGES, which beats LANG, and a LANGUAGE list is tried ahead of them all. The order
        // in that list decides, not the order of `available`: "pt_BR:de:fr" gives "de" although
        // "fr" is first in `available`.
        const char* language;
    } cases[] = {
        {{}, "en"},
        {{{"LANG", "de_DE.UTF-8"}}, "de"},
        {{{"LANG", "de_AT"}, {"LC_MESSAGES", "fr_CA.UTF-8"}}, "fr"},
        {{{"LANG", "de_DE"}, {"LC_MESSAGES", "fr_FR"}, {"LC_ALL", "es_ES@euro"}}, "es"},
        {{{"LC_ALL", "es_ES"}, {"LANGUAGE", "pt_BR:de:fr"}}, "de"},  // the first available of the list
        {{{"LANGUAGE", "pt:nl"}, {"LANG", "fr_FR"}}, "fr"},          // none available: on to LANG
        {{{"LANG", "C.UTF-8"}, {"LC_MESSAGES", ""}}, "en"},
        {{{"LANG", "POSIX"}}, "en"},
        {{{"LANG", "ja_JP.UTF-8"}}, "en"},  // a language we do not have
        {{{"LC_ALL", "nonsense!"}}, "en"},
    };
    for (const auto& c : cases) {
        std::string trace;
        for (const auto& [k, v] : c.env) trace += k + "=" + v + " ";
        SCOPED_TRACE(trace);
        // Reads the case's map in place of the process environment. An unset variable gives null
        // and an empty one gives "", and both have to be passed over. The returned pointer belongs
        // to the map entry, which outlives the call.
        auto getenv = [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(Catalog::SystemLanguage(getenv, available), c.language);
    }
}

}  // namespace
}  // namespace pb::test
