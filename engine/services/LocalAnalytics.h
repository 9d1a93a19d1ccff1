// Analytics kept on the machine: every event is appended as one JSON line to a file in the data
// folder ("analytics.jsonl" by default), and kept in memory for tests:
//
//   {"event":"section_entered","params":{"section_name":"Melody"},"time":"2026-01-01T09:00:00Z"}
//
// A name that is empty, longer than 40 characters, or not letters, digits and underscores
// starting with a letter is refused with a warning (the rule the hosted service applies too).
// A file that can't be written gives one warning; the events stay in memory.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/services/Analytics.h"

namespace pb {

class LocalAnalytics : public Analytics {
  public:
    // An empty path means DataDir()/analytics.jsonl, looked up at the first event.
    explicit LocalAnalytics(std::string path = "");

    using Analytics::LogEvent;
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;

    std::vector<AnalyticsEvent> events() const;
    // The events of one name, in order.
    std::vector<AnalyticsEvent> events(const std::string& name) const;
    std::string path() const;

    static bool IsValidName(const std::string& name);
    // The events in a file written by this class (lines that don't parse are skipped).
    static std::vector<AnalyticsEvent> ReadFile(const std::string& path);

  private:
    mutable std::mutex mutex_;
    std::string path_;
    std::vector<AnalyticsEvent> events_;
    bool warned_ = false;
};

}  // namespace pb
