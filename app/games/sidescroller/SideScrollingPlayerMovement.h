// On the side-scroller's player: the figure follows the finger (or the held mouse button) with
// a critically damped spring, its target kept half its size plus a margin inside the view.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"

namespace pb {
class SpriteRenderer;
}

class SideScrollingPlayerMovement : public pb::Component {
    PB_COMPONENT(SideScrollingPlayerMovement)
  public:
    float moveSpeed = 5;  // the spring's top speed
    float smoothTime = 0.1f;
    float boundsOffsetX = 0.5f, boundsOffsetY = 0.5f;
    pb::Vec2 targetPosition;
    pb::Vec2 velocity;
    bool isMoving = false;
    pb::Vec2 screenBounds;  // half width and half height of the view
    pb::Handle<pb::SpriteRenderer> spriteRenderer;

  protected:
    void Start() override;
    void Update() override;
};
