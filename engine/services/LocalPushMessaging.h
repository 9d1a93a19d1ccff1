// Push messaging on the machine: its dependencies are available, it issues a local token, and
// tests (or tools) deliver messages with DeliverMessage. Every outcome can be scripted.
//
// Enabling token registration announces the token through TokenReceived in a later frame (once).
#pragma once

#include <string>

#include "engine/services/PushMessaging.h"

namespace pb {

struct LocalPushSettings {
    DependencyStatus dependencyStatus = DependencyStatus::Available;
    std::string dependencyCheckError;  // non-empty: the check task faults with it
    std::string permissionError;       // non-empty: the permission request faults with it
    std::string tokenError;            // non-empty: the token task faults with it
    bool cancelToken = false;          // the token task is cancelled
};

class LocalPushMessaging : public PushMessaging {
  public:
    explicit LocalPushMessaging(LocalPushSettings settings = {});

    LocalPushSettings& settings() { return settings_; }
    const std::string& token() const { return token_; }
    int permissionRequests() const { return permissionRequests_; }

    Task<DependencyStatus> CheckAndFixDependenciesAsync() override;
    void SetTokenRegistrationOnInitEnabled(bool enabled) override;
    bool tokenRegistrationOnInitEnabled() const override { return autoInit_; }
    Task<Done> RequestPermissionAsync() override;
    Task<std::string> GetTokenAsync() override;

    // Raises MessageReceived in the next frame.
    void DeliverMessage(PushMessage message);

  private:
    LocalPushSettings settings_;
    std::string token_;
    bool autoInit_ = false;
    bool announced_ = false;
    int permissionRequests_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace pb
