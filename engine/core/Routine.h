// Timed routines: C++20 coroutines started on a component (Component::StartRoutine).
//
//   Routine Blink() {
//       while (true) {
//           co_await WaitForSeconds(0.5f);   // game clock, follows the time scale
//           Toggle();
//       }
//   }
//
// A routine runs at once until its first co_await, then resumes in the routine phase of a
// later frame (see Engine.h for the frame order). It may wait for game seconds, unscaled
// seconds, the next frame, a condition, or another routine (co_await a Routine runs it nested;
// co_await a RoutineHandle waits for a running one). A routine stops when stopped through its
// handle, when its component is destroyed, or when the component's node is deactivated.
//
// GCC 12 may destroy a temporary in a co_await expression too early: keep lambdas that capture
// handles or shared pointers out of the expression (auto until = WaitUntil(...); co_await until;),
// or capture `this`, which lives as long as the routine.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>

namespace pb {

class RoutineScheduler;
struct RoutineEntry;

class Routine {
  public:
    struct promise_type {
        RoutineEntry* entry = nullptr;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(h_); }
    Handle Release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

    // co_await Routine: runs it nested; stopping the outer routine stops it too.
    bool await_ready() const noexcept { return !h_; }
    bool await_suspend(std::coroutine_handle<promise_type> outer);
    void await_resume() const noexcept {}

  private:
    Handle h_;
};

// Identifies a started routine. Stays set after the routine ends; running() tells.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(uint64_t id) : id_(id) {}
    uint64_t id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    bool running() const;
    bool operator==(const RoutineHandle&) const = default;

    // co_await RoutineHandle: waits until that routine has ended.
    bool await_ready() const noexcept { return !running(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}

  private:
    uint64_t id_ = 0;
};

namespace detail {
enum class WaitKind { None, NextFrame, GameSeconds, UnscaledSeconds, Condition, Routine };
void SetWait(std::coroutine_handle<Routine::promise_type> h, WaitKind kind, double seconds,
             std::function<bool()> condition, uint64_t routine);
}  // namespace detail

// Waits `seconds` on the game clock (always at least until the next frame).
struct WaitForSeconds {
    double seconds;
    explicit WaitForSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        detail::SetWait(h, detail::WaitKind::GameSeconds, seconds, {}, 0);
    }
    void await_resume() const noexcept {}
};

// Waits `seconds` of unscaled time.
struct WaitForSecondsRealtime {
    double seconds;
    explicit WaitForSecondsRealtime(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        detail::SetWait(h, detail::WaitKind::UnscaledSeconds, seconds, {}, 0);
    }
    void await_resume() const noexcept {}
};

// Waits one frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        detail::SetWait(h, detail::WaitKind::NextFrame, 0, {}, 0);
    }
    void await_resume() const noexcept {}
};

// Waits until the condition holds, checked once a frame from the next frame on.
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        detail::SetWait(h, detail::WaitKind::Condition, 0, condition, 0);
    }
    void await_resume() const noexcept {}
};

// Waits while the condition holds.
struct WaitWhile {
    std::function<bool()> condition;
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        auto c = condition;
        detail::SetWait(
            h, detail::WaitKind::Condition, 0, [c] { return !c(); }, 0);
    }
    void await_resume() const noexcept {}
};

}  // namespace pb
