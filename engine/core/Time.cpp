/*
 * Advances the clock once per frame and pays out scaled time as fixed steps. BeginFrame must come
 * before TakeFixedSteps, which spends what it accumulated; the Time functions forward to the
 * current engine's clock.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace pb {

void Clock::BeginFrame(double unscaledDt) {
    unscaledDt = std::clamp(unscaledDt, 0.0, maximumDeltaTime_);
    ++frameCount_;
    unscaledDeltaTime_ = unscaledDt;
    deltaTime_ = unscaledDt * timeScale_;
    unscaledTime_ += unscaledDt;
    time_ += deltaTime_;
    // Scaled time is accumulated, so a time scale of 0 adds no fixed steps.
    fixedAccumulator_ += deltaTime_;
}

int Clock::TakeFixedSteps() {
    // A small tolerance keeps 1/60 s frames from drifting a step late against a 1/60 s step.
    int steps = 0;
    // With 1/60 s frames and a 0.02 s step, the first frame yields no step and the next five yield
    // one each.
    while (fixedAccumulator_ + 1e-9 >= fixedDeltaTime_ && steps < 8) {
        fixedAccumulator_ -= fixedDeltaTime_;
        ++steps;
    }
    // A 1/3 s frame at 0.02 s runs 8 steps and drops the remaining 0.17 s or so.
    if (steps == 8) fixedAccumulator_ = 0;  // don't spiral after a long stall
    return steps;
}

static const Clock& C() {
    return Engine::Current().clock();
}

float Time::time() {
    return static_cast<float>(C().time());
}
double Time::timeAsDouble() {
    return C().time();
}
float Time::unscaledTime() {
    return static_cast<float>(C().unscaledTime());
}
float Time::deltaTime() {
    return static_cast<float>(C().deltaTime());
}
float Time::unscaledDeltaTime() {
    return static_cast<float>(C().unscaledDeltaTime());
}
float Time::fixedDeltaTime() {
    return static_cast<float>(C().fixedDeltaTime());
}
float Time::timeScale() {
    return static_cast<float>(C().timeScale());
}
void Time::SetTimeScale(float scale) {
    Engine::Current().clock().SetTimeScale(scale);
}
uint64_t Time::frameCount() {
    return C().frameCount();
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(C().unscaledTime());
}

}  // namespace pb
