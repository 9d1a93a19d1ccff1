// A control that raises onClick when pressed and released over it while interactable. Builder
// bindings on onClick are copied with the node; run-time listeners are not (see Event.h).
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace pb {

class Button : public Selectable, public PointerClickHandler {
    PB_COMPONENT(Button)
  public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& e) override;
};

}  // namespace pb
