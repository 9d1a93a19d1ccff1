// The result of an asynchronous service call, completed later on any thread:
//
//   config.FetchAndActivateAsync().ContinueWithOnMainThread([](const Task<bool>& t) {
//       if (t.isFaulted()) Log::Warning("fetch failed: " + t.exception());
//   });
//
// A continuation always runs on the main thread in a later frame (through the engine's
// ContinuationQueue), also when the task had already ended; each runs once. Routines can wait
// with co_await WaitUntil([t] { return t.isCompleted(); }).
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/services/ContinuationQueue.h"

namespace pb {

enum class TaskStatus { Running, Succeeded, Faulted, Canceled };

// The value of a task that has none.
struct Done {};

template <class T>
class Task {
  public:
    Task() = default;

    TaskStatus status() const {
        if (!state_) return TaskStatus::Canceled;
        std::lock_guard lock(state_->mutex);
        return state_->status;
    }
    bool isCompleted() const { return status() != TaskStatus::Running; }
    bool isCompletedSuccessfully() const { return status() == TaskStatus::Succeeded; }
    bool isFaulted() const { return status() == TaskStatus::Faulted; }
    bool isCanceled() const { return status() == TaskStatus::Canceled; }
    // The value of a task that succeeded (a default value otherwise).
    T result() const {
        if (!state_) return T{};
        std::lock_guard lock(state_->mutex);
        return state_->result;
    }
    // The error message of a faulted task.
    std::string exception() const {
        if (!state_) return "task was never started";
        std::lock_guard lock(state_->mutex);
        return state_->error;
    }

    void ContinueWithOnMainThread(std::function<void(const Task<T>&)> fn) const {
        if (!state_ || !fn) return;
        std::unique_lock lock(state_->mutex);
        if (state_->status == TaskStatus::Running) {
            state_->continuations.push_back(std::move(fn));
            return;
        }
        lock.unlock();
        Task self = *this;
        state_->inbox->Post([self, fn] { fn(self); });
    }

  private:
    template <class U>
    friend class TaskSource;
    struct State {
        std::mutex mutex;
        TaskStatus status = TaskStatus::Running;
        T result{};
        std::string error;
        std::vector<std::function<void(const Task<T>&)>> continuations;
        std::shared_ptr<ContinuationQueue::Inbox> inbox;
    };
    explicit Task(std::shared_ptr<State> s) : state_(std::move(s)) {}
    std::shared_ptr<State> state_;
};

// The producing side of a Task. Made on the main thread (it takes the current engine's queue);
// completed from any thread, once: later completions are ignored.
template <class T>
class TaskSource {
  public:
    TaskSource() : state_(std::make_shared<typename Task<T>::State>()) {
        state_->inbox = ContinuationQueue::Get().inbox();
    }

    Task<T> task() const { return Task<T>(state_); }
    void SetResult(T value) { Complete(TaskStatus::Succeeded, std::move(value), {}); }
    void SetError(std::string message) { Complete(TaskStatus::Faulted, T{}, std::move(message)); }
    void SetCanceled() { Complete(TaskStatus::Canceled, T{}, {}); }

  private:
    void Complete(TaskStatus status, T value, std::string error) {
        std::vector<std::function<void(const Task<T>&)>> run;
        {
            std::lock_guard lock(state_->mutex);
            if (state_->status != TaskStatus::Running) return;
            state_->status = status;
            state_->result = std::move(value);
            state_->error = std::move(error);
            run.swap(state_->continuations);
        }
        Task<T> self(state_);
        for (auto& fn : run) state_->inbox->Post([self, fn] { fn(self); });
    }
    std::shared_ptr<typename Task<T>::State> state_;
};

}  // namespace pb
