// The date and time of day. Live runs read the system clock; headless runs use a simulated
// clock that starts at a fixed moment and advances with the frames' real (unscaled) time, so
// durations and file names made from the time are reproducible.
#pragma once

#include <chrono>
#include <string>

namespace pb {

struct WallClock {
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint Now();  // main thread
    // Safe from any thread: the system clock, or in a simulated run the moment the main thread
    // published at the start of the latest frame.
    static TimePoint NowFromAnyThread();
    static void PublishFrame();  // called by the engine at the start of each frame
    // Seconds between two moments.
    static double SecondsBetween(TimePoint from, TimePoint to);
    // strftime-style formatting in local time (e.g. "%Y%m%d_%H%M%S").
    static std::string FormatLocal(TimePoint t, const char* format);

    // Simulation for headless runs: Now() = start + unscaled time since this call.
    static void Simulate(TimePoint start);
    static void UseSystemClock();
    static bool simulated();
};

}  // namespace pb
