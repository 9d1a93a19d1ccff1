// A card or panel that goes away when its close button is pressed (bound by the builder).
#pragma once

#include "engine/core/Component.h"

class DismissablePanel : public pb::Component {
    PB_COMPONENT(DismissablePanel)
  public:
    void Dismiss();
};
