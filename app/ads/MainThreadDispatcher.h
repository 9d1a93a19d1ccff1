// Runs work handed to it from any thread on the main thread, once per frame, in first-in,
// first-out order. Ad and service callbacks arrive on worker threads and come through here.
//
// The queue is the engine's main-thread inbox (ContinuationQueue), which outlives every component:
// a worker thread holds the inbox (Inbox()), never a handle or a component, so it can post while
// the main thread destroys what the work will touch. The work itself checks its handles when it
// runs, on the main thread.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/services/ContinuationQueue.h"

class MainThreadDispatcher : public pb::Component {
    PB_COMPONENT(MainThreadDispatcher)
  public:
    using Inbox = std::shared_ptr<pb::ContinuationQueue::Inbox>;

    // The dispatcher, made on a persistent "MainThreadDispatcher" node when none exists yet.
    static MainThreadDispatcher& Instance();
    // The inbox to hand to worker threads (ask on the main thread).
    static Inbox MainInbox();
    // Safe from any thread: `action` runs in the next frame's drain, an exception it throws is
    // logged. A missing action is refused with a log line. Work posted after the engine is gone
    // is dropped.
    static void EnqueueTo(const Inbox& inbox, std::function<void()> action);
    void Enqueue(std::function<void()> action) { EnqueueTo(inbox_, std::move(action)); }

  protected:
    void Awake() override;

  private:
    Inbox inbox_ = MainInbox();
};
