// On the balloon game's player: the figure glides after the child's finger, covering a fixed
// share of the remaining way each second, its target kept half a sprite inside the view.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"

namespace pb {
class SpriteRenderer;
}

class NewBalloonMovement : public pb::Component {
    PB_COMPONENT(NewBalloonMovement)
  public:
    float moveSpeed = 1;
    pb::Vec3 targetPosition;
    bool isMoving = false;
    pb::Vec2 screenBounds;  // half width and half height of the view
    pb::Handle<pb::SpriteRenderer> spriteRenderer;

  protected:
    void Start() override;
    void Update() override;
};
