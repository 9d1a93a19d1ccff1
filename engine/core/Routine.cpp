/*
 * Connects coroutines to the current scheduler and manages ownership of their frames. An await
 * finds the scheduler and the entry stored in the waiting promise, then records there what to wait
 * for. Without either of them no wait is recorded.
 */
#include "engine/core/Routine.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"

namespace pb {

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrowing gives access to the exception's type. Since nothing escapes, the coroutine
        // reaches its final suspend and counts as finished, so its waiters go on.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("Routine stopped by an exception");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        // Exactly one Routine may own a frame, or it would be destroyed twice.
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

bool Routine::await_suspend(std::coroutine_handle<promise_type> outer) {
    RoutineScheduler* s = RoutineScheduler::Current();
    RoutineEntry* e = outer.promise().entry;
    if (!s || !e) return false;
    // Start runs the child up to its first wait. Passing our id as parent is what makes a stop
    // reach it.
    RoutineHandle child = s->Start(e->owner, std::move(*this), e->id);
    if (!s->IsRunning(child)) return false;  // it ended at once: go on without waiting
    s->SetWait(e, detail::WaitKind::Routine, 0, {}, child.id());
    return true;
}

bool RoutineHandle::running() const {
    RoutineScheduler* s = RoutineScheduler::Current();
    return s && s->IsRunning(*this);
}

void RoutineHandle::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    RoutineScheduler* s = RoutineScheduler::Current();
    if (s && h.promise().entry) s->SetWait(h.promise().entry, detail::WaitKind::Routine, 0, {}, id_);
}

namespace detail {
void SetWait(std::coroutine_handle<Routine::promise_type> h, WaitKind kind, double seconds,
             std::function<bool()> condition, uint64_t routine) {
    RoutineScheduler* s = RoutineScheduler::Current();
    if (s && h.promise().entry) s->SetWait(h.promise().entry, kind, seconds, std::move(condition), routine);
}
}  // namespace detail

}  // namespace pb
