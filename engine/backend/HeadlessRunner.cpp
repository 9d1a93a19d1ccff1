#include "engine/backend/HeadlessRunner.h"

#include <cmath>

namespace pb {

HeadlessRunner::HeadlessRunner(Engine& engine, double frameTime) : engine_(engine), frameTime_(frameTime) {}

void HeadlessRunner::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine_.Frame(frameTime_);
}

void HeadlessRunner::RunFor(double seconds) {
    Step(static_cast<int>(std::llround(seconds / frameTime_)));
}

bool HeadlessRunner::RunUntil(const std::function<bool()>& condition, double maxSeconds) {
    long frames = std::lround(maxSeconds / frameTime_);
    for (long i = 0; i < frames; ++i) {
        if (condition()) return true;
        engine_.Frame(frameTime_);
    }
    return condition();
}

}  // namespace pb
