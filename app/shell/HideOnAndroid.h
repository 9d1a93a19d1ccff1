// Hides its node at creation when the app runs on Android.
#pragma once

#include "engine/core/Component.h"

class HideOnAndroid : public pb::Component {
    PB_COMPONENT(HideOnAndroid)
  protected:
    void Awake() override;
};
