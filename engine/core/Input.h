// Touches, the mouse and hardware keys, as components read them during a frame.
//
// Backends (the SDL runner, the automation driver, tests) feed raw events into InputState at any
// time; InputState::BeginFrame, run at the start of the input phase, turns them into this
// frame's state. A touch shows each phase for at least one frame (a tap that begins and ends
// between two frames is Began in one frame and Ended in the next), so quick taps are never lost.
// Positions are screen pixels with the origin at the lower left. The mouse is not a touch here;
// the UI's pointer events treat it as pointer 0.
#pragma once

#include <deque>
#include <set>
#include <vector>

#include "engine/core/Vector.h"

namespace pb {

class Engine;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode {
    None,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Space,
    Escape,
    Return,
    Backspace,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Q,
    LeftControl,
    RightControl,
    F11
};

struct Input {
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    static bool GetMouseButton(int button);  // 0 = left
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 mousePosition();
    static Vec2 mouseScrollDelta();  // wheel movement this frame

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();
};

// The engine-side state (one per engine, Engine::Service<InputState>()).
class InputState {
  public:
    // The engine's input state, with its BeginFrame registered in Phase::Input (once per
    // engine; handlers registered later, such as the UI's pointer events, run after it).
    static InputState& Install(Engine& engine);

    // Raw events, in the order they happened.
    void TouchDown(int fingerId, Vec2 position);
    void TouchMove(int fingerId, Vec2 position);
    void TouchUp(int fingerId, Vec2 position);
    void MouseMove(Vec2 position);
    void MouseButton(int button, bool down);
    void Key(KeyCode key, bool down);
    void MouseScroll(Vec2 delta);
    // Ends every touch and releases every button and key (a lost window focus).
    void ReleaseAll();

    // Applies queued events to make this frame's state.
    void BeginFrame();

    const std::vector<Touch>& touches() const { return touches_; }
    const Touch* FindTouch(int fingerId) const;
    Vec2 mousePosition() const { return mouse_; }
    // False until the first mouse event: a touch screen without a mouse has no pointer there.
    bool mousePresent() const { return mousePresent_; }
    Vec2 mouseScrollDelta() const { return scroll_; }
    bool mouseHeld(int b) const { return b >= 0 && b < 3 && held_[b]; }
    bool mouseDown(int b) const { return b >= 0 && b < 3 && down_[b]; }
    bool mouseUp(int b) const { return b >= 0 && b < 3 && up_[b]; }
    bool keyHeld(KeyCode k) const { return keysHeld_.count(k) > 0; }
    bool keyDown(KeyCode k) const { return keysDown_.count(k) > 0; }
    bool keyUp(KeyCode k) const { return keysUp_.count(k) > 0; }
    bool anyKeyDown() const { return !keysDown_.empty(); }

  private:
    struct RawEvent {
        enum Kind { TouchDown, TouchMove, TouchUp, MouseMove, MouseButton, Key, Scroll } kind;
        int id;
        Vec2 position;
        bool down;
        KeyCode key;
    };
    // Applies one event, or returns false when it must wait for the next frame.
    bool Apply(const RawEvent& e);

    std::deque<RawEvent> queue_;
    std::vector<Touch> touches_;
    Vec2 mouse_;
    Vec2 scroll_;
    bool mousePresent_ = false;
    bool installed_ = false;
    bool held_[3] = {false, false, false};
    bool down_[3] = {false, false, false};
    bool up_[3] = {false, false, false};
    std::set<KeyCode> keysHeld_, keysDown_, keysUp_;
};

}  // namespace pb
