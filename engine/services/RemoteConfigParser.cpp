#include "engine/services/RemoteConfigParser.h"

#include <nlohmann/json.hpp>

namespace pb {
namespace {

using Values = std::map<std::string, std::string>;

// The text of a value, or false for one to skip.
bool TextOf(const nlohmann::json& v, std::string& out) {
    if (v.is_null()) return false;
    // Strings are taken directly because dump would put quotes around them.
    if (v.is_string())
        out = v.get<std::string>();
    else if (v.is_boolean())
        out = v.get<bool>() ? "true" : "false";
    else
        out = v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return true;
}

}  // namespace

Result<Values> RemoteConfigParser::Parse(std::string_view document) {
    if (document.size() > kMaxBytes)
        return Result<Values>::Fail("Remote config document is larger than " + std::to_string(kMaxBytes) +
                                    " bytes");
    // Parse numbers as text-preserving: keep them as written.
    auto doc = nlohmann::json::parse(document.begin(), document.end(), nullptr, false);
    if (doc.is_discarded()) return Result<Values>::Fail("Remote config document is not valid JSON");
    if (!doc.is_object()) return Result<Values>::Fail("Remote config document is not a JSON object");

    const nlohmann::json* entries = &doc;
    bool wrapped = doc.contains("parameters") && doc["parameters"].is_object();
    if (wrapped) entries = &doc["parameters"];

    Values out;
    for (auto& [key, value] : entries->items()) {
        if (key.empty() || key.size() > kMaxKeyLength)
            return Result<Values>::Fail("Remote config key is empty or longer than " +
                                        std::to_string(kMaxKeyLength) + " characters");
        const nlohmann::json* v = &value;
        if (wrapped) {
            if (!value.is_object() || !value.contains("defaultValue") || !value["defaultValue"].is_object() ||
                !value["defaultValue"].contains("value"))
                continue;
            v = &value["defaultValue"]["value"];
        }
        std::string text;
        if (TextOf(*v, text)) out[key] = std::move(text);
    }
    return Result<Values>::Ok(std::move(out));
}

}  // namespace pb
