// Hides its node at creation when `sceneName` is among the navigator's unlocked scenes. It
// checks once; later changes to the set don't show or hide it.
#pragma once

#include <string>

#include "engine/core/Component.h"

class HideIfActivated : public pb::Component {
    PB_COMPONENT(HideIfActivated)
  public:
    std::string sceneName;

  protected:
    void Awake() override;
};
