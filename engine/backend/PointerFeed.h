// How a desktop pointer reaches the engine: the mouse (or an automation tap) moves and presses
// mouse button 0 and is also touch finger 0, so code that reads touches works with a mouse.
// Real touch-screen fingers use ids from kFirstTouchFinger up.
#pragma once

#include "engine/core/Input.h"

namespace pb {

struct PointerFeed {
    static constexpr int kMouseFinger = 0;
    static constexpr int kFirstTouchFinger = 1;

    static void Down(InputState& in, Vec2 screen) {
        in.MouseMove(screen);
        in.MouseButton(0, true);
        in.TouchDown(kMouseFinger, screen);
    }
    // Moves the pointer; the finger moves only while the button is held.
    static void Move(InputState& in, Vec2 screen, bool held) {
        in.MouseMove(screen);
        if (held) in.TouchMove(kMouseFinger, screen);
    }
    static void Up(InputState& in, Vec2 screen) {
        in.MouseMove(screen);
        in.MouseButton(0, false);
        in.TouchUp(kMouseFinger, screen);
    }
};

}  // namespace pb
