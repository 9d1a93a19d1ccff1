// Drives an engine without a window: every frame lasts exactly frameTime() seconds of real
// time, so runs are reproducible. Input, audio and physics plug into the engine's phases.
#pragma once

#include <functional>

#include "engine/core/Engine.h"

namespace pb {

class HeadlessRunner {
  public:
    explicit HeadlessRunner(Engine& engine, double frameTime = 1.0 / 60.0);

    Engine& engine() { return engine_; }
    double frameTime() const { return frameTime_; }
    void SetFrameTime(double seconds) { frameTime_ = seconds; }
    void SetTimeScale(double scale) { engine_.clock().SetTimeScale(scale); }

    void Step(int frames = 1);
    // Runs whole frames until `seconds` of real (unscaled) time have passed.
    void RunFor(double seconds);
    // Runs frames until the condition holds or maxSeconds of real time pass; true if it held.
    bool RunUntil(const std::function<bool()>& condition, double maxSeconds);

  private:
    Engine& engine_;
    double frameTime_;
};

}  // namespace pb
