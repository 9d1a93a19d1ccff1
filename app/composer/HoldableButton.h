// A button that tells a tap from a hold: OnHoldStart once a press has lasted holdThreshold
// seconds, OnHoldStop at every release, OnClick at the release of a press that never became a
// hold. Needs a Button on the same node (its interactable switch gates the events).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandlers.h"

class HoldableButton : public pb::Component, public pb::PointerDownHandler, public pb::PointerUpHandler {
    PB_COMPONENT(HoldableButton)
  public:
    pb::Event<> OnClick;
    pb::Event<> OnHoldStart;
    pb::Event<> OnHoldStop;
    float holdThreshold = 0.5f;

    bool isPressed = false;
    bool holdTriggered = false;
    float pressTime = 0;

    void OnPointerDown(pb::PointerEventData& e) override;
    void OnPointerUp(pb::PointerEventData& e) override;

  protected:
    void Update() override;

  private:
    bool Interactable() const;
};
