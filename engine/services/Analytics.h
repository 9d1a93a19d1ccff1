// The analytics service: log an event with named parameters. Safe to call from any thread (ad
// events are logged on the ad network's thread).
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace pb {

struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, int64_t, double> value;

    AnalyticsParameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
    AnalyticsParameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
    AnalyticsParameter(std::string n, int64_t v) : name(std::move(n)), value(v) {}
    AnalyticsParameter(std::string n, int v) : name(std::move(n)), value(static_cast<int64_t>(v)) {}
    AnalyticsParameter(std::string n, double v) : name(std::move(n)), value(v) {}
};

struct AnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;

    // The value of a parameter as text ("" when absent), for tests and tools.
    std::string Param(const std::string& parameterName) const;
};

class Analytics {
  public:
    virtual ~Analytics() = default;
    virtual void LogEvent(const std::string& name,
                          const std::vector<AnalyticsParameter>& parameters = {}) = 0;
    void LogEvent(const std::string& name, const std::string& parameterName, const std::string& value) {
        LogEvent(name, {AnalyticsParameter(parameterName, value)});
    }
};

}  // namespace pb
