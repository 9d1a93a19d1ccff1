// The press gesture shared by the play-along bands: a finger coming down on a button plays it,
// and a finger that slides onto another button plays that one too, at most once per gesture
// (leaving a button does not make it playable again). Lifting the finger anywhere ends it.
#pragma once

#include <functional>
#include <set>

#include "engine/core/Vector.h"
#include "engine/ui/PointerEventRelay.h"

namespace pb {
class Button;
struct PointerEventData;
}  // namespace pb

class BandGesture {
public:
    using Handler = std::function<void(pb::PointerEventType, pb::PointerEventData&)>;

    bool isPointerDown = false;
    pb::Vec2 lastPointerPosition{};
    std::set<int> touchedButtons;

    // The button's run-time click listeners go; its relay is emptied and gets pointer down, up
    // and enter, each passed to `handler`.
    static void Wire(pb::Button& button, const Handler& handler);
    // A button's middle on the screen, for a press that has no finger (keys, triggers).
    static pb::Vec2 ScreenCentre(const pb::Button& button);

    // Each returns whether button `index` plays now.
    bool Down(int index, pb::Vec2 position);
    // A slide counts when the pointer travelled at least `swipeThreshold` since the last event.
    bool Enter(int index, pb::Vec2 position, float swipeThreshold);
    void Up();
};
