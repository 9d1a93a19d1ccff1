// One remote-configuration value as the service returns it: text, read as a number or a flag on
// request. A key that has no value anywhere reads as the static default: "" / 0 / false.
#pragma once

#include <cstdint>
#include <string>

#include "engine/platform/Result.h"

namespace pb {

enum class ConfigSource { Static, Default, Remote };

class ConfigValue {
  public:
    ConfigValue() = default;
    ConfigValue(std::string text, ConfigSource source) : text_(std::move(text)), source_(source) {}

    const std::string& StringValue() const { return text_; }
    ConfigSource source() const { return source_; }

    // Decimal numbers with an optional sign and exponent, "NaN" and "Infinity" (any case);
    // surrounding white space is ignored. Anything else fails with a message naming the text.
    Result<double> DoubleValue() const;
    Result<int64_t> LongValue() const;
    // "true"/"false", "1"/"0", "yes"/"no", "on"/"off" (any case).
    Result<bool> BooleanValue() const;

  private:
    std::string text_;
    ConfigSource source_ = ConfigSource::Static;
};

}  // namespace pb
