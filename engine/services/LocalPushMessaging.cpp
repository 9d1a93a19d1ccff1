#include "engine/services/LocalPushMessaging.h"

#include <random>

namespace pb {

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdaterequired:
            return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        default:
            return "UnavailableOther";
    }
}

LocalPushMessaging::LocalPushMessaging(LocalPushSettings settings) : settings_(std::move(settings)) {
    std::random_device rd;
    const char* hex = "0123456789abcdef";
    token_ = "local-";
    // Each pass adds one hex digit, so the token has 38 characters: six for the prefix and 32
    // random ones. It stays the same for the life of the object.
    for (int i = 0; i < 32; ++i) token_ += hex[rd() % 16];
}

Task<DependencyStatus> LocalPushMessaging::CheckAndFixDependenciesAsync() {
    TaskSource<DependencyStatus> done;
    if (!settings_.dependencyCheckError.empty())
        done.SetError(settings_.dependencyCheckError);
    else
        done.SetResult(settings_.dependencyStatus);
    return done.task();
}

void LocalPushMessaging::SetTokenRegistrationOnInitEnabled(bool enabled) {
    autoInit_ = enabled;
    // This check comes before announced_ is set, so a call stopped by a scripted error or
    // cancellation leaves a later call free to announce.
    if (!enabled || announced_ || !settings_.tokenError.empty() || settings_.cancelToken) return;
    announced_ = true;
    std::weak_ptr<int> alive = alive_;
    // The lambda holds a bare this, so it tests alive first: alive_ dies with the object, and an
    // expired reference means there is nothing left to raise on.
    ContinuationQueue::Get().Post([this, alive] {
        if (!alive.expired()) TokenReceived.Invoke(token_);
    });
}

Task<Done> LocalPushMessaging::RequestPermissionAsync() {
    ++permissionRequests_;
    TaskSource<Done> done;
    if (!settings_.permissionError.empty())
        done.SetError(settings_.permissionError);
    else
        done.SetResult({});
    return done.task();
}

Task<std::string> LocalPushMessaging::GetTokenAsync() {
    TaskSource<std::string> done;
    // Cancellation wins when both cancelToken and tokenError are set.
    if (settings_.cancelToken)
        done.SetCanceled();
    else if (!settings_.tokenError.empty())
        done.SetError(settings_.tokenError);
    else
        done.SetResult(token_);
    return done.task();
}

void LocalPushMessaging::DeliverMessage(PushMessage message) {
    std::weak_ptr<int> alive = alive_;
    ContinuationQueue::Get().Post([this, alive, message] {
        if (!alive.expired()) MessageReceived.Invoke(message);
    });
}

}  // namespace pb
