// The remote-configuration service: defaults, then fetch-and-activate, then read values. Both
// calls are asynchronous; their continuations run on the main thread (see Task.h).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "engine/services/ConfigValue.h"
#include "engine/services/Task.h"

namespace pb {

using ConfigDefault = std::variant<std::string, int64_t, double, bool>;

class RemoteConfig {
  public:
    virtual ~RemoteConfig() = default;

    virtual Task<Done> SetDefaultsAsync(const std::map<std::string, ConfigDefault>& defaults) = 0;
    // True when fetched values were activated, false when there was nothing new.
    virtual Task<bool> FetchAndActivateAsync() = 0;
    // The active fetched value, else the default, else the static default.
    virtual ConfigValue GetValue(const std::string& key) const = 0;
};

}  // namespace pb
