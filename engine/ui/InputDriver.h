// Plays a finger, the mouse or the keyboard into an engine, frame by frame, the way a person
// would: for tests and scripted runs without a window. Positions are screen pixels, origin
// lower left. Each call feeds InputState and steps the engine by whole frames.
//
//   InputDriver input(engine);
//   input.Tap({960, 540});                      // down in one frame, up in the next
//   input.Drag({400, 300}, {400, 700}, 0.25);   // down, a move each frame, up
#pragma once

#include "engine/core/Input.h"
#include "engine/core/Vector.h"

namespace pb {

class Engine;

class InputDriver {
  public:
    explicit InputDriver(Engine& engine, double frameTime = 1.0 / 60.0);

    void Frames(int n = 1);

    // A touch with finger id `finger`.
    void Tap(Vec2 p, int finger = 0);
    void Drag(Vec2 from, Vec2 to, double seconds, int finger = 0);
    void Press(Vec2 p, int finger = 0);    // down, one frame
    void MoveTo(Vec2 p, int finger = 0);   // a move, one frame
    void Release(Vec2 p, int finger = 0);  // up, one frame
    // Moves in `steps` frames along a straight line (the finger stays down).
    void Glide(Vec2 from, Vec2 to, int steps, int finger = 0);

    // The left mouse button.
    void Click(Vec2 p);
    void MouseDrag(Vec2 from, Vec2 to, double seconds);
    void Hover(Vec2 p);
    void Wheel(Vec2 delta);

    // A key pressed in one frame and released in the next.
    void Key(KeyCode key);

    InputState& state() { return state_; }

  private:
    int FramesFor(double seconds) const;

    Engine& engine_;
    InputState& state_;
    double frameTime_;
};

}  // namespace pb
