// Routes the primary pointer to the collider under it (see PointerHandler.h). Owned by the
// PhysicsWorld, which runs it in the input phase.
#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Vector.h"

namespace pb {

class Collider2D;
class InputState;
class PhysicsWorld;

class PointerRouter {
  public:
    void Route(const InputState& input, PhysicsWorld& world);

    // The collider a press would go to at this screen point.
    static Collider2D* ColliderAtScreenPoint(Vec2 screen, PhysicsWorld& world);

  private:
    Handle<Collider2D> pressed_;
};

}  // namespace pb
