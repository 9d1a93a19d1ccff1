/*
 * Answers with the system clock, or with a simulated start plus the unscaled time the engine has
 * run since. The simulation state is a service of the current engine; without an engine the system
 * clock answers. PublishFrame copies the mode and the moment into two atomics, and
 * NowFromAnyThread reads just those, never the engine.
 */
#include "engine/core/WallClock.h"

#include <atomic>
#include <ctime>

#include "engine/core/Engine.h"

namespace pb {
namespace {
struct WallClockState {
    bool simulated = false;
    WallClock::TimePoint start;
    double startUnscaled = 0;
};
// What other threads read: whether the running engine simulates, and its clock at the frame start.
std::atomic<bool> g_publishedSimulated{false};
std::atomic<int64_t> g_publishedTicks{0};
WallClockState* State() {
    Engine* e = Engine::CurrentOrNull();
    return e ? &e->Service<WallClockState>() : nullptr;
}
}  // namespace

WallClock::TimePoint WallClock::Now() {
    WallClockState* s = State();
    if (!s || !s->simulated) return std::chrono::system_clock::now();
    // Simulated at unscaled time 2.0 and asked at 5.5, the clock reads start + 3.5 seconds.
    double elapsed = Engine::Current().clock().unscaledTime() - s->startUnscaled;
    return s->start + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                          std::chrono::duration<double>(elapsed));
}

void WallClock::PublishFrame() {
    const bool sim = simulated();
    // The ticks go first and the flag follows with release order: a thread whose acquire load sees
    // the flag set also sees ticks stored before it.
    if (sim) g_publishedTicks.store(Now().time_since_epoch().count(), std::memory_order_relaxed);
    g_publishedSimulated.store(sim, std::memory_order_release);
}

WallClock::TimePoint WallClock::NowFromAnyThread() {
    if (!g_publishedSimulated.load(std::memory_order_acquire)) return std::chrono::system_clock::now();
    return TimePoint(TimePoint::duration(g_publishedTicks.load(std::memory_order_relaxed)));
}

double WallClock::SecondsBetween(TimePoint from, TimePoint to) {
    return std::chrono::duration<double>(to - from).count();
}

std::string WallClock::FormatLocal(TimePoint t, const char* format) {
    std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    // Fills our own tm, where localtime would share one static buffer between threads.
    localtime_r(&tt, &tm);
    char buf[128];
    // Text that doesn't fit the buffer with its terminator makes strftime return 0, so the result
    // is then empty.
    size_t n = std::strftime(buf, sizeof buf, format, &tm);
    return std::string(buf, n);
}

void WallClock::Simulate(TimePoint start) {
    if (WallClockState* s = State()) {
        s->simulated = true;
        s->start = start;
        s->startUnscaled = Engine::Current().clock().unscaledTime();
    }
    PublishFrame();  // other threads read the start at once, not the system clock until a frame
}

void WallClock::UseSystemClock() {
    if (WallClockState* s = State()) s->simulated = false;
    PublishFrame();
}

bool WallClock::simulated() {
    WallClockState* s = State();
    return s && s->simulated;
}

}  // namespace pb
