// Runs work handed over from any thread on the main thread, in the input phase of the next
// frame (see Engine.h), first in, first out. It is the services' "continue on the main thread":
// tasks post their continuations here. One per engine; work posted after the engine is gone is
// dropped.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/Event.h"

namespace pb {

class Engine;

class ContinuationQueue {
  public:
    // What a poster holds: it may outlive the engine.
    class Inbox {
      public:
        void Post(std::function<void()> fn);

      private:
        friend class ContinuationQueue;
        std::mutex mutex_;
        std::vector<std::function<void()>> work_;
        bool open_ = true;
    };

    ContinuationQueue();
    ~ContinuationQueue();

    static ContinuationQueue& Get();  // the current engine's
    const std::shared_ptr<Inbox>& inbox() const { return inbox_; }
    void Post(std::function<void()> fn) { inbox_->Post(std::move(fn)); }
    // Runs what has been posted so far; work posted meanwhile waits for the next run.
    void Drain();

  private:
    std::shared_ptr<Inbox> inbox_;
    Engine* engine_;
    ListenerToken token_;
};

}  // namespace pb
