// Brings its node to the front of its siblings when pressed, so the crop handle being dragged
// is drawn (and hit) above the other one.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

class SliderZOrder : public pb::Component, public pb::PointerDownHandler {
    PB_COMPONENT(SliderZOrder)
  public:
    void OnPointerDown(pb::PointerEventData& e) override;
};
