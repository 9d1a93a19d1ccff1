// Passes the pointer events of its node to entries set up by a builder or at run time, so a
// component elsewhere can react to this node's touches (or forward them, e.g. drags to a
// scroll view). Like any handler of drags, a relay makes its node the drag target: drags that
// start on it no longer reach a scroll view above unless an entry forwards them.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandlers.h"

namespace pb {

enum class PointerEventType {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    InitializePotentialDrag,
    BeginDrag,
    Drag,
    EndDrag,
    Drop,
    Scroll
};

class PointerEventRelay : public Component,
                          public PointerEnterHandler,
                          public PointerExitHandler,
                          public PointerDownHandler,
                          public PointerUpHandler,
                          public PointerClickHandler,
                          public InitializePotentialDragHandler,
                          public BeginDragHandler,
                          public DragHandler,
                          public EndDragHandler,
                          public DropHandler,
                          public ScrollHandler {
    PB_COMPONENT(PointerEventRelay)
  public:
    struct Entry {
        PointerEventType eventID = PointerEventType::PointerClick;
        Event<PointerEventData&> callback;
    };
    // Copies of an entry (and of the relay, when its node is copied) keep the builder bindings
    // only, like any event; moving an entry keeps its listeners too.
    std::vector<Entry> triggers;

    // Adds an entry for `type` and returns its event to bind or listen to.
    Event<PointerEventData&>& Add(PointerEventType type);
    void Clear() { triggers.clear(); }

    void OnPointerEnter(PointerEventData& e) override { Relay(PointerEventType::PointerEnter, e); }
    void OnPointerExit(PointerEventData& e) override { Relay(PointerEventType::PointerExit, e); }
    void OnPointerDown(PointerEventData& e) override { Relay(PointerEventType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Relay(PointerEventType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Relay(PointerEventType::PointerClick, e); }
    void OnInitializePotentialDrag(PointerEventData& e) override {
        Relay(PointerEventType::InitializePotentialDrag, e);
    }
    void OnBeginDrag(PointerEventData& e) override { Relay(PointerEventType::BeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Relay(PointerEventType::Drag, e); }
    void OnEndDrag(PointerEventData& e) override { Relay(PointerEventType::EndDrag, e); }
    void OnDrop(PointerEventData& e) override { Relay(PointerEventType::Drop, e); }
    void OnScroll(PointerEventData& e) override { Relay(PointerEventType::Scroll, e); }

  private:
    void Relay(PointerEventType type, PointerEventData& e);
};

}  // namespace pb
