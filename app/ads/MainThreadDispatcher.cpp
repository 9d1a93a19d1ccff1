/*
 * Collects actions from any thread in a locked queue and runs them from Update on the main thread.
 * Each Update takes the whole queue as one batch, so work queued by a running action waits for the
 * next Update.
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
DispatcherState& S() { return pb::Engine::Current().Service<DispatcherState>(); }
}  // namespace

MainThreadDispatcher& MainThreadDispatcher::Instance() {
    DispatcherState& s = S();
    if (!s.instance) {
        pb::SceneNode* node = pb::SceneNode::Create("MainThreadDispatcher");
        s.instance = node->AddComponent<MainThreadDispatcher>();
        pb::DontDestroyOnLoad(node);
    }
    return *s.instance;
}

void MainThreadDispatcher::Awake() {
    pb::ClaimSingleton(S().instance, this, true);
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    if (!action) {
        pb::Log::Warning("MainThreadDispatcher: Trying to enqueue a null action");
        return;
    }
    std::lock_guard lock(_lock);
    _executeOnMainThread.push_back(std::move(action));
    _actionQueued = true;
}

void MainThreadDispatcher::Update() {
    // The atomic flag spares idle frames the lock.
    if (!_actionQueued) return;
    {
        std::lock_guard lock(_lock);
        // Finished actions, with whatever they captured, are kept until this clear in the next
        // non-empty drain.
        _executeCopiedOnMainThread.clear();
        // Moving the batch out lets actions run without the lock; otherwise an action calling
        // Enqueue would block on the mutex its own thread holds.
        while (!_executeOnMainThread.empty()) {
            _executeCopiedOnMainThread.push_back(std::move(_executeOnMainThread.front()));
            _executeOnMainThread.pop_front();
        }
        _actionQueued = false;
    }
    for (auto& action : _executeCopiedOnMainThread) {
        // Catching per action lets the rest of the batch run after one throws.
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
}
