// Added by the side-scroller's spawner to every object: drifts left at its speed and goes once
// it is wholly past the left edge of the view.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

class SideScrollingObjectMovement : public pb::Component {
    PB_COMPONENT(SideScrollingObjectMovement)
  public:
    float speed = 3;
    pb::Vec2 screenBounds;     // the world point of the screen's top-right corner
    float objectWidth = 0.5f;  // half the sprite's width

  protected:
    void Start() override;
    void Update() override;
};
