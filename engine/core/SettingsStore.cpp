/*
 * Keeps settings in a sorted map in memory and translates that map to and from a JSON object. The
 * constructor loads the file once; after that the getters and setters touch only the map, and
 * changes reach the disk when Save is called. The helpers above the class methods work in pairs,
 * one for writing and one for reading (hex, keys, floats), and both halves of a pair must stay in
 * step or saved files stop loading. Loading is all or nothing: one damaged entry empties the
 * store.
 */
#include "engine/core/SettingsStore.h"

#include <cfloat>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace pb {
namespace {

using nlohmann::json;

// File shape: {"Volume": {"float": 0.5}, "Level": {"int": 3}, "Name": {"string": "Ada"}}.
// JSON text must be UTF-8, so strings that aren't are written as hex under "string_hex", and such
// keys (and keys starting with a NUL byte) as a NUL byte followed by the hex of the key.
constexpr const char* kInt = "int";
constexpr const char* kFloat = "float";
constexpr const char* kString = "string";
constexpr const char* kStringHex = "string_hex";

// Strict UTF-8, as the JSON writer accepts it: no overlong forms, no surrogates, nothing past U+10FFFF.
bool IsUtf8(const std::string& s) {
    size_t i = 0, n = s.size();
    while (i < n) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        int len;
        unsigned lo = 0x80, hi = 0xBF;  // allowed range of the second byte
        // 0xC0 and 0xC1 are left out because they could only start overlong two-byte forms. A
        // stray continuation byte (0x80 to 0xBF) matches no branch either and is rejected.
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            // E0 80 80 would be an overlong NUL and ED A0 80 the surrogate U+D800; narrowing the
            // second byte rules out both.
            if (c == 0xE0) lo = 0xA0;
            if (c == 0xED) hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            // After F0, a second byte below 0x90 would encode a value that fits three bytes; after
            // F4, one above 0x8F would pass U+10FFFF.
            if (c == 0xF0) lo = 0x90;
            if (c == 0xF4) hi = 0x8F;
        } else {
            return false;
        }
        // A sequence cut off by the end of the string is invalid, and testing that here keeps the
        // reads below in bounds.
        if (i + len > n) return false;
        auto c1 = static_cast<unsigned char>(s[i + 1]);
        if (c1 < lo || c1 > hi) return false;
        for (int k = 2; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += len;
    }
    return true;
}

std::string ToHex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Accepts either letter case and turns empty text into empty bytes. On a bad digit `out` is left
// with the bytes decoded so far, so use it only when the result is true.
bool FromHex(std::string_view hex, std::string& out) {
    auto nibble = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    if (hex.size() % 2) return false;
    out.clear();
    for (size_t i = 0; i < hex.size(); i += 2) {
        int h = nibble(hex[i]), l = nibble(hex[i + 1]);
        if (h < 0 || l < 0) return false;
        out += static_cast<char>(h * 16 + l);
    }
    return true;
}

// A key that starts with NUL is encoded even when it is valid UTF-8, so a leading NUL in the file
// marks hex and nothing else. The single byte 0xFF, for example, becomes NUL followed by "ff".
std::string EncodeKey(const std::string& key) {
    if (IsUtf8(key) && (key.empty() || key[0] != '\0')) return key;
    return std::string(1, '\0') + ToHex(key);
}

bool DecodeKey(const std::string& name, std::string& key) {
    if (name.empty() || name[0] != '\0') {
        key = name;
        return true;
    }
    return FromHex(std::string_view(name).substr(1), key);
}

// JSON has no literals for NaN and the infinities, so they are written as strings that
// FloatFromJson recognises.
json FloatJson(float v) {
    // A float widens to a double exactly, and the writer prints doubles so they read back the same.
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    return static_cast<double>(v);
}

bool FloatFromJson(const json& j, float& out) {
    if (j.is_number()) {
        double d = j.get<double>();
        // Written as a negated <= so that a NaN would fail too. A number such as 1e39 is refused
        // here because converting a double beyond float's range is undefined.
        if (!(std::fabs(d) <= FLT_MAX)) return false;
        out = static_cast<float>(d);
        return true;
    }
    if (!j.is_string()) return false;
    const auto& s = j.get_ref<const std::string&>();
    if (s == "NaN")
        out = NAN;
    else if (s == "Infinity")
        out = INFINITY;
    else if (s == "-Infinity")
        out = -INFINITY;
    else
        return false;
    return true;
}

}  // namespace

SettingsStore::SettingsStore(std::string filePath) : path_(std::move(filePath)) {
    Load();
}

// Safe to run on a store that already has values, since they are dropped first. A missing file
// returns silently; any other status error falls through to the read, which reports it.
void SettingsStore::Load() {
    values_.clear();
    if (path_.empty()) return;
    std::error_code ec;
    auto status = std::filesystem::status(path_, ec);
    if (status.type() == std::filesystem::file_type::not_found) return;

    auto warn = [&](const char* why, const std::string& after) {
        // Entries stored before the damaged one was met go too, so callers never see half a file.
        values_.clear();
        Log::Warning(Format("Settings file {0} {1}; starting with empty settings.", path_, why) + after);
    };
    // A damaged file is moved aside before the first save can replace it, so nothing is lost for good.
    auto fail = [&](const char* why) {
        const std::string kept = path_ + ".bad";
        std::error_code renameError;
        // The error_code overload keeps a failed move from throwing; the store then still starts
        // empty, and the warning just leaves out where the file was kept.
        std::filesystem::rename(path_, kept, renameError);
        warn(why, renameError ? "" : " The damaged file is kept as " + kept + ".");
    };
    bool tooLarge = false;
    std::optional<std::string> bytes = Paths::ReadAllBytes(path_, kMaxFileBytes, &tooLarge);
    // Tested before the missing bytes, because an oversized file is moved aside while one that
    // could not be read stays where it is.
    if (tooLarge) return fail("is larger than a settings file can be");
    if (!bytes) return warn("could not be read", "");
    json doc = json::parse(*bytes, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) return fail("is not valid JSON");
    if (!doc.is_object()) return fail("is not a JSON object");

    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& name = it.key();
        const json& entry = it.value();
        std::string key;
        // Exactly one member is required, since its name is the type tag and two tags would be
        // ambiguous.
        if (!DecodeKey(name, key) || !entry.is_object() || entry.size() != 1)
            return fail("has a damaged entry");
        const std::string& type = entry.begin().key();
        const json& v = entry.begin().value();
        if (type == kInt && v.is_number_integer()) {
            auto i = v.get<int64_t>();
            // Values past INT64_MAX would wrap in the signed read above: 18446744073709551615
            // would turn into -1 and pass the range test below.
            if (v.is_number_unsigned() && v.get<uint64_t>() > INT32_MAX) return fail("has a damaged entry");
            if (i < INT32_MIN || i > INT32_MAX) return fail("has a damaged entry");
            values_[key] = static_cast<int32_t>(i);
        } else if (type == kFloat) {
            // A whole number is accepted under this tag as well, so {"float": 1} loads as 1.0.
            float f = 0;
            if (!FloatFromJson(v, f)) return fail("has a damaged entry");
            values_[key] = f;
        } else if (type == kString && v.is_string()) {
            values_[key] = v.get<std::string>();
        } else if (type == kStringHex && v.is_string()) {
            std::string s;
            if (!FromHex(v.get_ref<const std::string&>(), s)) return fail("has a damaged entry");
            values_[key] = std::move(s);
        } else {
            return fail("has a damaged entry");
        }
    }
}

int SettingsStore::GetInt(const std::string& key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    // get_if gives null when the key holds another type, which is how a type mismatch ends in the
    // default.
    const int32_t* v = std::get_if<int32_t>(&it->second);
    return v ? *v : def;
}

float SettingsStore::GetFloat(const std::string& key, float def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : def;
}

std::string SettingsStore::GetString(const std::string& key, std::string def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : def;
}

void SettingsStore::SetInt(const std::string& key, int value) {
    values_[key] = static_cast<int32_t>(value);
}
void SettingsStore::SetFloat(const std::string& key, float value) {
    values_[key] = value;
}
void SettingsStore::SetString(const std::string& key, std::string value) {
    values_[key] = std::move(value);
}

bool SettingsStore::HasKey(const std::string& key) const {
    return values_.count(key) > 0;
}
void SettingsStore::DeleteKey(const std::string& key) {
    values_.erase(key);
}
void SettingsStore::DeleteAll() {
    values_.clear();
}

// Builds the whole document from the map and writes it in one call. The map is not changed, so
// after a failure the values are still there for another try.
bool SettingsStore::Save() {
    if (path_.empty()) return false;
    json doc = json::object();
    for (const auto& [key, value] : values_) {
        json entry = json::object();
        if (const int32_t* i = std::get_if<int32_t>(&value)) {
            entry[kInt] = *i;
        } else if (const float* f = std::get_if<float>(&value)) {
            entry[kFloat] = FloatJson(*f);
        } else {
            // The last branch assumes a string: a type added to Value needs its own branch before
            // it, or std::get throws.
            const auto& s = std::get<std::string>(value);
            if (IsUtf8(s))
                entry[kString] = s;
            else
                entry[kStringHex] = ToHex(s);
        }
        doc[EncodeKey(key)] = std::move(entry);
    }
    // dump throws on text that is not UTF-8, so every key and string must have gone through the
    // checks above.
    std::string text = doc.dump(2) + "\n";

    std::filesystem::path parent = std::filesystem::path(path_).parent_path();
    // A bare file name has an empty parent and needs no directory.
    if (!parent.empty()) Paths::CreateDirectories(parent.string());
    if (Paths::WriteAllBytes(path_, text.data(), text.size())) return true;
    Log::Warning(Format("Settings file {0} could not be saved.", path_));
    return false;
}

}  // namespace pb
