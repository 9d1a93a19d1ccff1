// Fades and gates a whole subtree: alpha multiplies into every graphic below, interactable
// gates buttons and sliders, and a group that stops blocking raycasts lets the pointer pass
// through to whatever lies beneath. Nested groups combine unless ignoreParentGroups.
#pragma once

#include "engine/core/Component.h"

namespace pb {

class CanvasGroup : public Component {
    PB_COMPONENT(CanvasGroup)
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace pb
