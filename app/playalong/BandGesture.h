// The press gesture shared by the play-along bands: a finger coming down on a button plays it,
// and a finger that slides onto another button plays that one too, at most once per gesture
// (leaving a button does not make it playable again). Lifting the finger anywhere ends it.
#pragma once

#include <functional>
#include <set>

#include "engine/core/Handle.h"
#include "engine/core/Vector.h"
#include "engine/ui/PointerEventRelay.h"

namespace pb {
class AudioSource;
class Button;
class Component;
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
    // The same for a band with OnButtonPointerDown/Up/Enter(index, event), for as long as it lives.
    template <class Band>
    static void Wire(pb::Button& button, Band* band, int index) {
        pb::Handle<Band> self(band);
        Wire(button, [self, index](pb::PointerEventType type, pb::PointerEventData& e) {
            Band* b = self.Get();
            if (!b) return;
            if (type == pb::PointerEventType::PointerDown)
                b->OnButtonPointerDown(index, e);
            else if (type == pb::PointerEventType::PointerUp)
                b->OnButtonPointerUp(index, e);
            else
                b->OnButtonPointerEnter(index, e);
        });
    }
    // The band's own audio source, or a new one that does not play on its own.
    static pb::AudioSource* OwnAudioSource(pb::Component& band);

    // Each returns whether button `index` plays now.
    bool Down(int index, pb::Vec2 position);
    // A slide counts when the pointer travelled at least `swipeThreshold` since the last event.
    bool Enter(int index, pb::Vec2 position, float swipeThreshold);
    void Up();
};
