/*
 * Wraps each action so that its exceptions are caught, and posts it to the engine's main-thread
 * inbox. The component itself has no per-frame code; it is a persistent holder of that inbox, made
 * on first use.
 */
#include "app/ads/MainThreadDispatcher.h"

#include <exception>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Singleton.h"

namespace {
struct DispatcherState {
    pb::Handle<MainThreadDispatcher> instance;
};
DispatcherState& S() {
    return pb::Engine::Current().Service<DispatcherState>();
}

// Whatever an action throws ends here, so one failing action can't stop the others waiting in the
// same drain.
void RunContained(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        // C++ exceptions carry no stack trace; the type stands in for it.
        pb::Log::Error(std::string("MainThreadDispatcher: Error in action execution: ") + e.what() + "\n" +
                       typeid(e).name());
    } catch (...) {
        pb::Log::Error("MainThreadDispatcher: Error in action execution: unknown exception\n");
    }
}
}  // namespace

MainThreadDispatcher& MainThreadDispatcher::Instance() {
    DispatcherState& s = S();
    // Also true after the earlier dispatcher was destroyed, since its handle then reads as empty.
    if (!s.instance) {
        pb::SceneNode* node = pb::SceneNode::Create("MainThreadDispatcher");
        s.instance = node->AddComponent<MainThreadDispatcher>();
        pb::DontDestroyOnLoad(node);
    }
    return *s.instance;
}

MainThreadDispatcher::Inbox MainThreadDispatcher::MainInbox() {
    return pb::ContinuationQueue::Get().inbox();
}

void MainThreadDispatcher::Awake() {
    pb::ClaimSingleton(S().instance, this, true);
}

void MainThreadDispatcher::EnqueueTo(const Inbox& inbox, std::function<void()> action) {
    // Refused on the caller's side, because calling an empty std::function later would throw.
    if (!action) {
        pb::Log::Warning("MainThreadDispatcher: Trying to enqueue a null action");
        return;
    }
    if (inbox) inbox->Post([action = std::move(action)] { RunContained(action); });
}
