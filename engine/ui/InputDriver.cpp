#include "engine/ui/InputDriver.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace pb {

InputDriver::InputDriver(Engine& engine, double frameTime)
    : engine_(engine),
      state_(InputState::Install(engine)),
      frameTime_(frameTime > 0 ? frameTime : 1.0 / 60.0) {}

void InputDriver::Frames(int n) {
    for (int i = 0; i < n; ++i) engine_.Frame(frameTime_);
}

// Rounds to the nearest frame but never below one: 0.25 s at 1/60 gives 15, and 0 s still gives
// one move.
int InputDriver::FramesFor(double seconds) const {
    return std::max(1, static_cast<int>(std::lround(seconds / frameTime_)));
}

void InputDriver::Press(Vec2 p, int finger) {
    state_.TouchDown(finger, p);
    Frames();
}

void InputDriver::MoveTo(Vec2 p, int finger) {
    state_.TouchMove(finger, p);
    Frames();
}

void InputDriver::Release(Vec2 p, int finger) {
    state_.TouchUp(finger, p);
    Frames();
}

void InputDriver::Tap(Vec2 p, int finger) {
    Press(p, finger);
    Release(p, finger);
}

void InputDriver::Glide(Vec2 from, Vec2 to, int steps, int finger) {
    steps = std::max(1, steps);
    // Starts at 1 because `from` is taken as the finger's present position; the last step has
    // factor 1.
    for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / steps), finger);
}

void InputDriver::Drag(Vec2 from, Vec2 to, double seconds, int finger) {
    Press(from, finger);
    Glide(from, to, FramesFor(seconds), finger);
    Release(to, finger);
}

void InputDriver::Click(Vec2 p) {
    state_.MouseMove(p);
    state_.MouseButton(0, true);
    Frames();
    state_.MouseButton(0, false);
    Frames();
}

void InputDriver::MouseDrag(Vec2 from, Vec2 to, double seconds) {
    state_.MouseMove(from);
    state_.MouseButton(0, true);
    Frames();
    int steps = FramesFor(seconds);
    for (int i = 1; i <= steps; ++i) {
        state_.MouseMove(from + (to - from) * (static_cast<float>(i) / steps));
        Frames();
    }
    state_.MouseButton(0, false);
    Frames();
}

void InputDriver::Hover(Vec2 p) {
    state_.MouseMove(p);
    Frames();
}

void InputDriver::Wheel(Vec2 delta) {
    state_.MouseScroll(delta);
    Frames();
}

void InputDriver::Key(KeyCode key) {
    state_.Key(key, true);
    Frames();
    state_.Key(key, false);
    Frames();
}

}  // namespace pb
