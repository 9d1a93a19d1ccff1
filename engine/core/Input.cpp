/*
 * Turns raw touch, mouse, key and wheel events into a state that holds still for one frame. The
 * feeding methods only append to a queue; BeginFrame clears last frame's edges, then hands the
 * queue to Apply in order. Apply either consumes an event or refuses it because an earlier change
 * of the same finger, button or key has not yet been visible for a frame. Refused events, and
 * those behind them in their stream, stay queued. The static Input functions read the current
 * engine's result.
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"

namespace pb {

namespace {

InputState& State() {
    // Even a plain read goes through Install, so the first use of either side hooks up the state.
    return InputState::Install(Engine::Current());
}

// Events of one stream (a finger, the mouse, a key) keep their order; a deferred event holds
// back the rest of its stream until the next frame.
std::pair<int, int> StreamOf(int kind, int id, KeyCode key) {
    // The numbers follow the order of RawEvent::Kind, which is private to InputState; reordering
    // that enum means changing these cases too.
    switch (kind) {
        case 0:
        case 1:
        case 2:
            return {0, id};  // touches, by finger
        case 3:
        case 4:
            // A move queued behind a deferred button change waits with it instead of overtaking
            // it.
            return {1, 0};  // mouse move and buttons
        case 5:
            return {2, static_cast<int>(key)};  // keys
        default:
            return {3, 0};  // wheel, never deferred
    }
}

}  // namespace

int Input::touchCount() {
    return static_cast<int>(State().touches().size());
}
Touch Input::GetTouch(int index) {
    const auto& t = State().touches();
    // An index out of range gives a default Touch, whose phase is Began and finger 0, so callers
    // check touchCount first.
    return index >= 0 && index < static_cast<int>(t.size()) ? t[index] : Touch{};
}
const std::vector<Touch>& Input::touches() {
    return State().touches();
}
bool Input::GetMouseButton(int button) {
    return State().mouseHeld(button);
}
bool Input::GetMouseButtonDown(int button) {
    return State().mouseDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    return State().mouseUp(button);
}
Vec2 Input::mousePosition() {
    return State().mousePosition();
}
Vec2 Input::mouseScrollDelta() {
    return State().mouseScrollDelta();
}
bool Input::GetKey(KeyCode key) {
    return State().keyHeld(key);
}
bool Input::GetKeyDown(KeyCode key) {
    return State().keyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return State().keyUp(key);
}
bool Input::anyKeyDown() {
    return State().anyKeyDown();
}

InputState& InputState::Install(Engine& engine) {
    InputState& s = engine.Service<InputState>();
    if (!s.installed_) {
        s.installed_ = true;
        // The service sits in a heap box of its own, so the captured reference survives growth of
        // the engine's service list.
        engine.AddPhaseHandler(Phase::Input, [&s] { s.BeginFrame(); });
    }
    return s;
}

void InputState::TouchDown(int id, Vec2 p) {
    queue_.push_back({RawEvent::TouchDown, id, p, true, KeyCode::None});
}
void InputState::TouchMove(int id, Vec2 p) {
    queue_.push_back({RawEvent::TouchMove, id, p, true, KeyCode::None});
}
void InputState::TouchUp(int id, Vec2 p) {
    queue_.push_back({RawEvent::TouchUp, id, p, false, KeyCode::None});
}
void InputState::MouseMove(Vec2 p) {
    queue_.push_back({RawEvent::MouseMove, 0, p, false, KeyCode::None});
}
void InputState::MouseButton(int b, bool down) {
    queue_.push_back({RawEvent::MouseButton, b, {}, down, KeyCode::None});
}
void InputState::Key(KeyCode k, bool down) {
    queue_.push_back({RawEvent::Key, 0, {}, down, k});
}
void InputState::MouseScroll(Vec2 d) {
    queue_.push_back({RawEvent::Scroll, 0, d, false, KeyCode::None});
}

// Queues ordinary up events, so the releases appear as Ended touches and up edges in a later
// BeginFrame, not at once.
void InputState::ReleaseAll() {
    for (const Touch& t : touches_)
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) TouchUp(t.fingerId, t.position);
    for (int b = 0; b < 3; ++b)
        if (held_[b]) MouseButton(b, false);
    for (KeyCode k : keysHeld_) Key(k, false);
}

const Touch* InputState::FindTouch(int fingerId) const {
    for (const Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

void InputState::BeginFrame() {
    std::fill(std::begin(down_), std::end(down_), false);
    std::fill(std::begin(up_), std::end(up_), false);
    keysDown_.clear();
    keysUp_.clear();
    scroll_ = {};
    // Finished touches have been visible for a frame; dropping them before the queue is read lets
    // the same finger begin anew.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }

    std::deque<RawEvent> waiting;
    std::set<std::pair<int, int>> held;
    for (const RawEvent& e : queue_) {
        auto stream = StreamOf(e.kind, e.id, e.key);
        // The held check comes first so that Apply never sees an event out of turn. With key down,
        // up, down queued, frame one takes the down and defers the rest, frame two takes the up,
        // frame three the second down. Without the check, frame one would swallow the second down
        // as a repeat.
        if (held.count(stream) || !Apply(e)) {
            held.insert(stream);
            waiting.push_back(e);
        }
    }
    queue_ = std::move(waiting);
}

bool InputState::Apply(const RawEvent& e) {
    auto find = [&](int id) -> Touch* {
        for (Touch& t : touches_)
            if (t.fingerId == id) return &t;
        return nullptr;
    };
    switch (e.kind) {
        case RawEvent::TouchDown: {
            Touch* t = find(e.id);
            if (!t) {
                touches_.push_back({e.id, e.position, {}, TouchPhase::Began});
                return true;
            }
            if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return false;
            [[fallthrough]];  // a second down of a finger that is down is a move
        }
        case RawEvent::TouchMove: {
            Touch* t = find(e.id);
            // True means the event is done with, not that it changed anything: moves of unknown or
            // finished fingers are dropped here.
            if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return true;
            if (t->phase == TouchPhase::Began) return false;
            // Deltas add up over the frame: moves from x 10 to 14 and then 20 give 4 + 6 = 10.
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            t->phase = TouchPhase::Moved;
            return true;
        }
        case RawEvent::TouchUp: {
            Touch* t = find(e.id);
            if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return true;
            if (t->phase == TouchPhase::Began) return false;
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            t->phase = TouchPhase::Ended;
            return true;
        }
        case RawEvent::MouseMove:
            mouse_ = e.position;
            mousePresent_ = true;
            return true;
        case RawEvent::MouseButton: {
            int b = e.id;
            // Other buttons are consumed without effect, which keeps the index inside the
            // three-element arrays.
            if (b < 0 || b >= 3) return true;
            mousePresent_ = true;
            if (e.down) {
                if (held_[b]) return true;
                if (up_[b]) return false;
                held_[b] = down_[b] = true;
            } else {
                if (!held_[b]) return true;
                if (down_[b]) return false;
                held_[b] = false;
                up_[b] = true;
            }
            return true;
        }
        case RawEvent::Key:
            if (e.down) {
                // Repeated downs of a held key are absorbed, so keyDown reports just the first.
                if (keysHeld_.count(e.key)) return true;
                if (keysUp_.count(e.key)) return false;
                keysHeld_.insert(e.key);
                keysDown_.insert(e.key);
            } else {
                if (!keysHeld_.count(e.key)) return true;
                if (keysDown_.count(e.key)) return false;
                keysHeld_.erase(e.key);
                keysUp_.insert(e.key);
            }
            return true;
        case RawEvent::Scroll:
            scroll_ += e.position;
            return true;
    }
    return true;
}

}  // namespace pb
