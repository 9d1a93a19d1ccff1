// Hides its node at creation when the app runs on iOS.
#pragma once

#include "engine/core/Component.h"

class HideOnIOS : public pb::Component {
    PB_COMPONENT(HideOnIOS)
  protected:
    void Awake() override;
};
