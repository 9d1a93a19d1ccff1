// Runs work handed to it from any thread on the main thread, once per frame, in first-in,
// first-out order. Ad and service callbacks arrive on worker threads and come through here.
#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/Component.h"

class MainThreadDispatcher : public pb::Component {
    PB_COMPONENT(MainThreadDispatcher)
public:
    MainThreadDispatcher() = default;
    MainThreadDispatcher(const MainThreadDispatcher& o) : pb::Component(o) {}

    // The dispatcher, made on a persistent "MainThreadDispatcher" node when none exists yet.
    static MainThreadDispatcher& Instance();
    // Safe from any thread. A missing action is refused with a log line.
    void Enqueue(std::function<void()> action);

protected:
    void Awake() override;
    void Update() override;

private:
    std::mutex _lock;
    std::deque<std::function<void()>> _executeOnMainThread;
    std::vector<std::function<void()>> _executeCopiedOnMainThread;
    std::atomic<bool> _actionQueued{false};
};
