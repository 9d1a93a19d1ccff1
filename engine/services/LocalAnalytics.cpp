/*
 * Keeps analytics events in memory and appends them to a file, one JSON object per line, which
 * ReadFile turns back into events. LogEvent checks the names and builds the line first, then
 * stores the event and writes the line under one lock, so memory and file keep the same order. A
 * failed write loses only the line in the file: the event stays in memory, and only the first
 * failure is reported.
 */
#include "engine/services/LocalAnalytics.h"

#include <cctype>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/WallClock.h"

namespace pb {
namespace {

// The engine's wall clock (simulated in headless runs), so one seed writes one file.
std::string UtcNow() {
    std::time_t t = std::chrono::system_clock::to_time_t(WallClock::NowFromAnyThread());
    std::tm tm{};
    // Fills the caller's struct instead of a shared one, which matters because LogEvent calls this
    // before taking its lock.
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

}  // namespace

std::string AnalyticsEvent::Param(const std::string& parameterName) const {
    for (const auto& p : parameters) {
        if (p.name != parameterName) continue;
        if (auto* s = std::get_if<std::string>(&p.value)) return *s;
        if (auto* i = std::get_if<int64_t>(&p.value)) return std::to_string(*i);
        // JSON formatting keeps doubles short and exact: 0.1 reads "0.1", where std::to_string
        // would give "0.100000".
        return nlohmann::json(std::get<double>(p.value)).dump();
    }
    return "";
}

LocalAnalytics::LocalAnalytics(std::string path) : path_(std::move(path)) {}

// Accepts 1 to 40 characters, a letter first, then letters, digits or underscores: "level_1"
// passes, "1level" and "level-1" do not. The unsigned char conversion is needed because the
// character tests are undefined for negative values.
bool LocalAnalytics::IsValidName(const std::string& name) {
    if (name.empty() || name.size() > 40 || !std::isalpha(static_cast<unsigned char>(name[0]))) return false;
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '_') return false;
    return true;
}

void LocalAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    if (!IsValidName(name)) {
        Log::Warning("Analytics: event name \"" + name + "\" is not valid; the event was not logged");
        return;
    }
    nlohmann::json params = nlohmann::json::object();
    for (const auto& p : parameters) {
        if (!IsValidName(p.name)) {
            Log::Warning("Analytics: parameter name \"" + p.name + "\" of \"" + name +
                         "\" is not valid; dropped");
            continue;
        }
        // A repeated parameter name overwrites the earlier value in the line, while the event in
        // memory keeps both.
        std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    }
    // Line breaks inside strings are escaped by the dump, so an event stays on one line, as
    // ReadFile needs.
    nlohmann::json line{{"event", name}, {"params", params}, {"time", UtcNow()}};
    // Text from outside (a section name, an error) must not break the file: invalid UTF-8 is replaced.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    std::lock_guard lock(mutex_);
    AnalyticsEvent e{name, {}};
    for (const auto& p : parameters)
        if (IsValidName(p.name)) e.parameters.push_back(p);
    events_.push_back(std::move(e));
    // The default path is settled at the first valid event; until then path() returns an empty
    // string.
    if (path_.empty()) path_ = Paths::DataDir() + "/analytics.jsonl";
    std::FILE* f = std::fopen(path_.c_str(), "a");
    bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // Buffered data may reach the disk only on closing, so a failure there counts too. fclose
    // comes first in the expression so that it runs even after a short write.
    if (f) ok = std::fclose(f) == 0 && ok;
    if (!ok && !warned_) {
        warned_ = true;
        Log::Warning("Analytics: could not write " + path_ + "; events are kept in memory only");
    }
}

std::vector<AnalyticsEvent> LocalAnalytics::events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

std::vector<AnalyticsEvent> LocalAnalytics::events(const std::string& name) const {
    std::vector<AnalyticsEvent> out;
    // events() takes the lock and returns a copy, so the loop needs no lock of its own.
    for (auto& e : events())
        if (e.name == name) out.push_back(e);
    return out;
}

std::string LocalAnalytics::path() const {
    std::lock_guard lock(mutex_);
    return path_;
}

std::vector<AnalyticsEvent> LocalAnalytics::ReadFile(const std::string& path) {
    std::vector<AnalyticsEvent> out;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        // Parses without exceptions, so a damaged line, such as one cut off midway, is skipped and
        // the rest is still read.
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object() || !j.contains("event") || !j["event"].is_string()) continue;
        AnalyticsEvent e{j["event"].get<std::string>(), {}};
        if (j.contains("params") && j["params"].is_object())
            for (auto& [k, v] : j["params"].items()) {
                if (v.is_string())
                    e.parameters.emplace_back(k, v.get<std::string>());
                else if (v.is_number_integer())
                    e.parameters.emplace_back(k, v.get<int64_t>());
                else if (v.is_number())
                    e.parameters.emplace_back(k, v.get<double>());
            }
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace pb
