// A figure that walks only sideways: a touch sets its target x (half a sprite inside the view),
// and every walk takes the same time, whatever its length.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"

namespace pb {
class SpriteRenderer;
}

class Game3CharacterMovement : public pb::Component {
    PB_COMPONENT(Game3CharacterMovement)
  public:
    float moveToTargetDuration = 1.5f;
    pb::Vec3 targetPosition;
    bool isMoving = false;
    float currentMoveSpeed = 0;
    pb::Vec2 screenBounds;
    pb::Handle<pb::SpriteRenderer> spriteRenderer;

  protected:
    void Start() override;
    void Update() override;
};
