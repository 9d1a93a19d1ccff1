#include "engine/services/LocalRemoteConfig.h"

#include <charconv>

#include "engine/core/Paths.h"
#include "engine/net/HttpClient.h"
#include "engine/services/RemoteConfigParser.h"

namespace pb {
namespace {

std::string TextOf(const ConfigDefault& v) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    if (auto* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
    if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    char buf[64];
    auto [end, ec] =
        std::to_chars(buf, buf + sizeof buf, std::get<double>(v));  // shortest round trip: 2 -> "2"
    return ec == std::errc() ? std::string(buf, end) : "0";
}

bool IsHttp(const std::string& s) {
    return s.rfind("http://", 0) == 0 || s.rfind("https://", 0) == 0;
}

}  // namespace

Task<Done> LocalRemoteConfig::SetDefaultsAsync(const std::map<std::string, ConfigDefault>& defaults) {
    TaskSource<Done> done;
    // Merges into earlier defaults: a repeated key is overwritten, and keys not named here stay.
    for (auto& [key, value] : defaults) defaults_[key] = TextOf(value);
    done.SetResult({});
    return done.task();
}

Task<bool> LocalRemoteConfig::FetchAndActivateAsync() {
    TaskSource<bool> done;
    if (source_.empty()) {
        done.SetResult(false);
    } else if (IsHttp(source_)) {
        std::weak_ptr<int> alive = alive_;
        HttpClient::Current().Get(source_, kFetchTimeoutSeconds, [this, alive, done](const HttpResponse& r) {
            if (alive.expired())
                TaskSource<bool>(done).SetCanceled();
            else if (r.ok())
                Activate(r.body, done);
            else
                TaskSource<bool>(done).SetError("Remote config fetch failed: " + r.error);
        });
    } else {
        std::string path = source_.rfind("file://", 0) == 0 ? source_.substr(7) : source_;
        bool tooLarge = false;
        auto bytes = Paths::ReadAllBytes(path, RemoteConfigParser::kMaxBytes, &tooLarge);
        if (tooLarge)
            done.SetError("Remote config fetch failed: " + path + " is larger than " +
                          std::to_string(RemoteConfigParser::kMaxBytes) + " bytes");
        else if (!bytes)
            done.SetError("Remote config fetch failed: cannot read " + path);
        else
            Activate(*bytes, done);
    }
    return done.task();
}

void LocalRemoteConfig::Activate(const std::string& document, TaskSource<bool> done) {
    auto values = RemoteConfigParser::Parse(document);
    if (!values.ok()) {
        done.SetError("Remote config fetch failed: " + values.error());
        return;
    }
    // Compared before the assignment, so fetching an identical document reports false. The map is
    // replaced whole: a key missing from the new document falls back to its default.
    bool changed = values.value() != active_;
    active_ = values.value();
    done.SetResult(changed);
}

ConfigValue LocalRemoteConfig::GetValue(const std::string& key) const {
    if (auto it = active_.find(key); it != active_.end()) return {it->second, ConfigSource::Remote};
    if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second, ConfigSource::Default};
    return {};
}

}  // namespace pb
