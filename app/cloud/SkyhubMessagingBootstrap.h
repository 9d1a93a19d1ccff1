// Registers the app with the push-messaging service once per run: asks Android 13 and later for
// the notification permission, checks the service's dependencies, listens for tokens and
// messages (only logged; tokens never are), turns on automatic token registration, asks the
// service for its permission and fetches the registration token. Every failure is logged and
// leaves the app running without push messages; nothing is retried.
//
// The object makes itself: InstallStartupHook(engine) at start-up runs Create() once the first
// scene has loaded.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace pb {
class Engine;
class PushMessaging;
struct PushMessage;
}  // namespace pb

class SkyhubMessagingBootstrap : public pb::Component {
    PB_COMPONENT(SkyhubMessagingBootstrap)
  public:
    SkyhubMessagingBootstrap() = default;
    // A copy starts afresh: the subscriptions belong to the original.
    SkyhubMessagingBootstrap(const SkyhubMessagingBootstrap& o) : pb::Component(o) {}

    // Arranges for Create() to run after the engine's first scene load.
    static void InstallStartupHook(pb::Engine& engine);
    // Makes the persistent "SkyhubMessagingBootstrap" object; later calls in the run do nothing.
    static void Create();
    // True once the bootstrap object exists in this run.
    static bool isCreated();

    bool isInitialized = false;  // initialisation has begun on this instance

    // The Android API level (SDK_INT), or 0 with a warning when it cannot be read.
    static int AndroidApiLevel();

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void Initialize();
    void Subscribe();
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const pb::PushMessage& message);

    pb::PushMessaging* push_ = nullptr;  // the engine's service, while subscribed
    pb::ListenerToken tokenListener_ = 0;
    pb::ListenerToken messageListener_ = 0;
};
