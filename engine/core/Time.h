// The engine clock and the Time facade that components read.
//
// Game time is the seconds since start at the beginning of the current frame, following the
// global time scale; unscaled time ignores the scale. Physics runs in fixed steps of
// fixedDeltaTime (see Engine.h). Inside a fixed step deltaTime reads the fixed step.
#pragma once

#include <cstdint>

namespace pb {

class Clock {
  public:
    // Starts a frame that lasts `unscaledDt` real seconds (clamped to maximumDeltaTime).
    void BeginFrame(double unscaledDt);

    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    double deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    double unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double timeScale() const { return timeScale_; }
    double fixedDeltaTime() const { return fixedDeltaTime_; }
    double maximumDeltaTime() const { return maximumDeltaTime_; }
    uint64_t frameCount() const { return frameCount_; }

    void SetTimeScale(double s) { timeScale_ = s < 0 ? 0 : s; }
    void SetFixedDeltaTime(double s) { fixedDeltaTime_ = s > 0 ? s : fixedDeltaTime_; }
    void SetMaximumDeltaTime(double s) { maximumDeltaTime_ = s; }

    // Fixed steps due this frame; the engine calls this once per frame.
    int TakeFixedSteps();
    void SetInFixedStep(bool on) { inFixedStep_ = on; }

  private:
    double time_ = 0, unscaledTime_ = 0;
    double deltaTime_ = 0, unscaledDeltaTime_ = 0;
    double timeScale_ = 1;
    double fixedDeltaTime_ = 0.02;
    double maximumDeltaTime_ = 1.0 / 3.0;
    double fixedAccumulator_ = 0;
    uint64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

// Read-only view of the current engine's clock, plus the time scale.
struct Time {
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static uint64_t frameCount();
    static float realtimeSinceStartup();
};

}  // namespace pb
