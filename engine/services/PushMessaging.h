// The push-messaging service: dependency check, registration token, and token and message
// events (raised on the main thread). Asynchronous calls return tasks (see Task.h).
#pragma once

#include <map>
#include <string>

#include "engine/core/Event.h"
#include "engine/services/Task.h"

namespace pb {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};

// "Available", "UnavailableMissing", ...
const char* DependencyStatusName(DependencyStatus status);

struct PushMessage {
    std::string from;  // the sender
    std::string messageId;
    std::string title, body;
    std::map<std::string, std::string> data;
};

class PushMessaging {
  public:
    virtual ~PushMessaging() = default;

    virtual Task<DependencyStatus> CheckAndFixDependenciesAsync() = 0;
    // Whether a token is registered (and announced through TokenReceived) at start.
    virtual void SetTokenRegistrationOnInitEnabled(bool enabled) = 0;
    virtual bool tokenRegistrationOnInitEnabled() const = 0;
    virtual Task<Done> RequestPermissionAsync() = 0;
    virtual Task<std::string> GetTokenAsync() = 0;

    Event<std::string> TokenReceived;
    Event<PushMessage> MessageReceived;
};

}  // namespace pb
