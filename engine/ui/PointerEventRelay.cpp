#include "engine/ui/PointerEventRelay.h"

namespace pb {

Event<PointerEventData&>& PointerEventRelay::Add(PointerEventType type) {
    triggers.push_back({type, {}});
    return triggers.back().callback;
}

void PointerEventRelay::Relay(PointerEventType type, PointerEventData& e) {
    // Callbacks may add or clear entries; entries added now wait for the next event.
    size_t n = triggers.size();
    for (size_t i = 0; i < n && i < triggers.size(); ++i)
        if (triggers[i].eventID == type) triggers[i].callback.Invoke(e);
}

}  // namespace pb
