// Remote configuration from a JSON document (see RemoteConfigParser.h) at a source that is a
// setting: a file path (or file:// address), an http:// or https:// address fetched through the
// HttpClient, or nothing, in which case fetching activates nothing and the defaults apply.
// A fetch that fails (missing file, network error, bad document) faults its task with the reason
// and leaves the active values as they were.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/services/RemoteConfig.h"

namespace pb {

class LocalRemoteConfig : public RemoteConfig {
  public:
    static constexpr int kFetchTimeoutSeconds = 10;

    explicit LocalRemoteConfig(std::string source = "") : source_(std::move(source)) {}

    const std::string& source() const { return source_; }
    void SetSource(std::string source) { source_ = std::move(source); }

    Task<Done> SetDefaultsAsync(const std::map<std::string, ConfigDefault>& defaults) override;
    Task<bool> FetchAndActivateAsync() override;
    ConfigValue GetValue(const std::string& key) const override;

  private:
    // Replaces the active values when the document reads; completes `done` either way.
    void Activate(const std::string& document, TaskSource<bool> done);

    std::string source_;
    std::map<std::string, std::string> defaults_;
    std::map<std::string, std::string> active_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // answers arriving after we are gone are dropped
};

}  // namespace pb
