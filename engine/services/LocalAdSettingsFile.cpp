/*
 * Turns a JSON object into LocalAdSettings through a table from key to setter; a setter checks its
 * value, writes one field and returns false to refuse. Load reads the file up to a size limit,
 * hands the text to Parse and puts the path in front of any error. Parse fills a local object, so
 * a refused document yields a reason and no half-filled settings.
 */
#include "engine/services/LocalAdSettingsFile.h"

#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Paths.h"

namespace pb {
namespace {

using json = nlohmann::json;
using Setter = std::function<bool(const json&, LocalAdSettings&)>;

// The captured member pointer lets one lambda serve every delay field. Whole numbers pass too: 3
// is stored as 3.0. Only autoCloseAfter allows negatives, where they mean "never".
Setter Seconds(double LocalAdSettings::*field, bool negativeAllowed = false) {
    return [field, negativeAllowed](const json& v, LocalAdSettings& s) {
        if (!v.is_number() || (!negativeAllowed && v.get<double>() < 0)) return false;
        s.*field = v.get<double>();
        return true;
    };
}
Setter Text(std::string LocalAdSettings::*field) {
    return [field](const json& v, LocalAdSettings& s) {
        if (!v.is_string()) return false;
        s.*field = v.get<std::string>();
        return true;
    };
}

// Built once, on first use. A new settings field can be set from a file only after it gets an
// entry here.
const std::map<std::string, Setter>& Setters() {
    static const std::map<std::string, Setter> setters{
        {"initializeDelay", Seconds(&LocalAdSettings::initializeDelay)},
        {"loadDelay", Seconds(&LocalAdSettings::loadDelay)},
        {"impressionDelay", Seconds(&LocalAdSettings::impressionDelay)},
        {"autoCloseAfter", Seconds(&LocalAdSettings::autoCloseAfter, true)},
        {"fillRate",
         [](const json& v, LocalAdSettings& s) {
             if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > 1) return false;
             s.fillRate = v.get<double>();
             return true;
         }},
        {"failShows",
         [](const json& v, LocalAdSettings& s) {
             if (!v.is_boolean()) return false;
             s.failShows = v.get<bool>();
             return true;
         }},
        {"noFillMessage", Text(&LocalAdSettings::noFillMessage)},
        {"showFailureMessage", Text(&LocalAdSettings::showFailureMessage)},
        {"currencyCode", Text(&LocalAdSettings::currencyCode)},
        {"paidValue",
         [](const json& v, LocalAdSettings& s) {
             // Tests how the number is written: 1500 passes, 1500.0 is a floating-point value and
             // is refused.
             if (!v.is_number_integer()) return false;
             s.paidValue = v.get<int64_t>();
             return true;
         }},
        {"seed",
         [](const json& v, LocalAdSettings& s) {
             // The parser stores non-negative integers as unsigned, so 7 passes while -1 and 7.5
             // are refused.
             if (!v.is_number_unsigned()) return false;
             s.seed = v.get<unsigned>();
             return true;
         }},
    };
    return setters;
}

}  // namespace

Result<LocalAdSettings> LocalAdSettingsFile::Parse(std::string_view document) {
    json doc = json::parse(document, nullptr, /*allow_exceptions=*/false);
    // Valid JSON that is not an object, such as [] or 3, is refused here along with text that does
    // not parse.
    if (doc.is_discarded() || !doc.is_object()) return Result<LocalAdSettings>::Fail("not a JSON object");
    LocalAdSettings settings;
    // The library's default object is sorted by key, so if both "seed" and "loadDelay" are bad,
    // the error names "loadDelay".
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        auto setter = Setters().find(it.key());
        if (setter == Setters().end())
            return Result<LocalAdSettings>::Fail("unknown key \"" + it.key() + "\"");
        if (!setter->second(it.value(), settings))
            return Result<LocalAdSettings>::Fail("bad value for \"" + it.key() + "\": " + it.value().dump());
    }
    return Result<LocalAdSettings>::Ok(std::move(settings));
}

Result<LocalAdSettings> LocalAdSettingsFile::Load(const std::string& path) {
    bool tooLarge = false;
    auto bytes = Paths::ReadAllBytes(path, kMaxBytes, &tooLarge);
    // Tested before the missing-bytes case, so an oversized file gets its own reason, with the
    // limit given as 65536.
    if (tooLarge)
        return Result<LocalAdSettings>::Fail(path + " is larger than " + std::to_string(kMaxBytes) +
                                             " bytes");
    if (!bytes) return Result<LocalAdSettings>::Fail("cannot read " + path);
    auto parsed = Parse(*bytes);
    if (!parsed.ok()) return Result<LocalAdSettings>::Fail(path + ": " + parsed.error());
    return parsed;
}

}  // namespace pb
