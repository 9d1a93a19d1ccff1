#include "engine/backend/HeadlessRunner.h"

#include <cmath>

#include "engine/core/WallClock.h"
#include "engine/net/NetworkPolicy.h"

namespace pb {

// Headless runs start on a fixed morning so times of day and file names are reproducible.
static const WallClock::TimePoint kHeadlessStart =
    std::chrono::system_clock::from_time_t(1767258000);  // 2026-01-01 09:00 UTC

HeadlessRunner::HeadlessRunner(Engine& engine, double frameTime) : engine_(engine), frameTime_(frameTime) {
    WallClock::Simulate(kHeadlessStart);
    engine.Service<NetworkPolicy>().loopbackOnly = true;
}

void HeadlessRunner::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine_.Frame(frameTime_);
}

void HeadlessRunner::RunFor(double seconds) {
    // Rounds to the nearest frame: at 1/60 s, 0.02 s is 1.2 frames and runs one.
    Step(static_cast<int>(std::llround(seconds / frameTime_)));
}

bool HeadlessRunner::RunUntil(const std::function<bool()>& condition, double maxSeconds) {
    long frames = std::lround(maxSeconds / frameTime_);
    for (long i = 0; i < frames; ++i) {
        if (condition()) return true;
        engine_.Frame(frameTime_);
    }
    // Checks once more so a condition met by the last frame counts; with maxSeconds 0 this is the
    // only check.
    return condition();
}

}  // namespace pb
