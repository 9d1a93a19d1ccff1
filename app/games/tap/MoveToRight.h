// On the crossing tap game's objects: moves right in world space at a steady speed.
#pragma once

#include "engine/core/Component.h"

class MoveToRight : public pb::Component {
    PB_COMPONENT(MoveToRight)
  public:
    float speed = 3;  // world units a second

  protected:
    void Update() override;
};
