/*
 * Brings up push messaging in a chain of steps, each started by the one before. The start-up hook
 * waits for a scene load and calls Create, whose new object runs Initialize from Start; that asks
 * for the Android permission, checks dependencies and, if they are available, calls Subscribe. The
 * once-per-run flags live in an engine service, while the subscription tokens belong to the
 * component. Asynchronous callbacks that need the component reach it through a handle, because it
 * may be gone when they run.
 */
#include "app/cloud/SkyhubMessagingBootstrap.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/platform/Platform.h"
#include "engine/services/Services.h"

namespace {
struct BootstrapState {
    bool isCreated = false;
    bool hookInstalled = false;
};
BootstrapState& S() {
    return pb::Engine::Current().Service<BootstrapState>();
}

// Tasks that ended without a result.
template <class T>
bool Failed(const pb::Task<T>& t) {
    return t.isFaulted() || t.isCanceled();
}
}  // namespace

void SkyhubMessagingBootstrap::InstallStartupHook(pb::Engine& engine) {
    BootstrapState& s = engine.Service<BootstrapState>();
    // A second call for the same engine must not add a second listener.
    if (s.hookInstalled) return;
    s.hookInstalled = true;
    // The listener has to remove itself, but its token is known only after AddListener returns.
    // Both sides therefore share this heap value, which is filled in once the listener has been
    // added.
    auto token = std::make_shared<pb::ListenerToken>(0);
    pb::Engine* owner = &engine;
    *token = engine.scenes().sceneLoaded.AddListener([owner, token](const std::string&) {
        owner->scenes().sceneLoaded.RemoveListener(*token);
        Create();
    });
}

void SkyhubMessagingBootstrap::Create() {
    BootstrapState& s = S();
    if (s.isCreated) return;
    pb::SceneNode* node = pb::SceneNode::Create("SkyhubMessagingBootstrap");
    pb::DontDestroyOnLoad(node);
    node->AddComponent<SkyhubMessagingBootstrap>();
    // OnDestroy does not clear this flag, so Create makes no replacement if the object is
    // destroyed later in the run.
    s.isCreated = true;
}

bool SkyhubMessagingBootstrap::isCreated() {
    return pb::Engine::CurrentOrNull() && S().isCreated;
}

int SkyhubMessagingBootstrap::AndroidApiLevel() {
    // ApiLevel() releases the class reference before it returns.
    pb::Result<int> level = pb::Platform::Get().android().ApiLevel();
    if (level.ok()) return level.value();
    pb::Log::Warning("Unable to detect Android API level: " + level.error());
    // Zero fails the "above 32" test in Initialize, so an unreadable level means that no runtime
    // permission is requested.
    return 0;
}

void SkyhubMessagingBootstrap::Start() {
    Initialize();
}

void SkyhubMessagingBootstrap::Initialize() {
    if (isInitialized) return;
    // Set before the work begins, so another call cannot subscribe twice, even while the
    // dependency check is pending.
    isInitialized = true;

    // Android 13 (API level 33) made notifications a runtime permission.
    pb::AndroidFramework& android = pb::Platform::Get().android();
    // Level 33 asks if the permission is not yet granted; level 32 skips the request.
    if (AndroidApiLevel() > 32 &&
        !android.HasUserAuthorizedPermission(pb::AndroidFramework::kPostNotifications))
        android.RequestUserPermission(pb::AndroidFramework::kPostNotifications);

    pb::Handle<SkyhubMessagingBootstrap> self(this);
    pb::Services::Get().push().CheckAndFixDependenciesAsync().ContinueWithOnMainThread(
        [self](const pb::Task<pb::DependencyStatus>& task) {
            SkyhubMessagingBootstrap* me = self.Get();
            if (!me) return;
            // The failed and cancelled cases leave first, since result() is meaningful only for a
            // task that finished with one.
            if (Failed(task)) {
                pb::Log::Error("Skyhub dependency check failed: " + task.exception());
                return;
            }
            if (task.result() != pb::DependencyStatus::Available) {
                pb::Log::Error(std::string("Skyhub dependencies are not available: ") +
                               pb::DependencyStatusName(task.result()));
                return;
            }
            me->Subscribe();
        });
}

void SkyhubMessagingBootstrap::Subscribe() {
    pb::PushMessaging& push = pb::Services::Get().push();
    // Remembered so that OnDestroy can tell whether the tokens below still belong to the current
    // service.
    push_ = &push;
    pb::Handle<SkyhubMessagingBootstrap> self(this);
    tokenListener_ = push.TokenReceived.AddListener([self](std::string token) {
        if (auto* me = self.Get()) me->OnTokenReceived(token);
    });
    messageListener_ = push.MessageReceived.AddListener([self](pb::PushMessage message) {
        if (auto* me = self.Get()) me->OnMessageReceived(message);
    });
    // The listeners are in place before automatic registration is turned on, so a token it
    // delivers at once is not missed.
    push.SetTokenRegistrationOnInitEnabled(true);

    // This request and the token fetch below start without waiting for each other, so a refused
    // permission does not hold back the token.
    push.RequestPermissionAsync().ContinueWithOnMainThread([](const pb::Task<pb::Done>& task) {
        if (task.isFaulted())
            pb::Log::Warning("PNS notification permission request failed: " + task.exception());
    });
    push.GetTokenAsync().ContinueWithOnMainThread([](const pb::Task<std::string>& task) {
        if (task.isCompletedSuccessfully())
            pb::Log::Info("PNS registration token obtained");
        else if (task.isFaulted())
            pb::Log::Warning("Failed to get PNS token: " + task.exception());
    });
}

void SkyhubMessagingBootstrap::OnTokenReceived(const std::string&) {
    pb::Log::Info("PNS registration token received");
}

void SkyhubMessagingBootstrap::OnMessageReceived(const pb::PushMessage& message) {
    pb::Log::Info("PNS message received from: " + message.from);
}

void SkyhubMessagingBootstrap::OnDestroy() {
    // A push service replaced since (tests do that) took its listeners with it.
    if (!push_ || push_ != &pb::Services::Get().push()) return;
    push_->TokenReceived.RemoveListener(tokenListener_);
    push_->MessageReceived.RemoveListener(messageListener_);
    push_ = nullptr;
}
