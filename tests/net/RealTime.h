// Runs frames while real time passes, for tests whose answers come from other threads.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "engine/backend/HeadlessRunner.h"

namespace pb::test {

// Steps frames (sleeping a little between them) until the condition holds or `seconds` of real
// time have passed; true if it held.
inline bool StepUntil(HeadlessRunner& runner, const std::function<bool()>& condition, double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        runner.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace pb::test
