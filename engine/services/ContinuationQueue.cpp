/*
 * Collects closures from any thread under a mutex and runs them in the engine's input phase; the
 * inbox is shared, so a poster that outlives the queue finds it closed rather than gone.
 */
#include "engine/services/ContinuationQueue.h"

#include "engine/core/Engine.h"

namespace pb {

void ContinuationQueue::Inbox::Post(std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    if (open_ && fn) work_.push_back(std::move(fn));
}

ContinuationQueue::ContinuationQueue() : inbox_(std::make_shared<Inbox>()), engine_(&Engine::Current()) {
    token_ = engine_->AddPhaseHandler(Phase::Input, [this] { Drain(); });
}

ContinuationQueue::~ContinuationQueue() {
    engine_->RemovePhaseHandler(Phase::Input, token_);
    std::lock_guard lock(inbox_->mutex_);
    inbox_->open_ = false;
    inbox_->work_.clear();
}

ContinuationQueue& ContinuationQueue::Get() {
    return Engine::Current().Service<ContinuationQueue>();
}

void ContinuationQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(inbox_->mutex_);
        batch.swap(inbox_->work_);
    }
    // The lock is already released, so a closure may post again; its work goes into the next
    // batch.
    for (auto& fn : batch) fn();
}

}  // namespace pb
