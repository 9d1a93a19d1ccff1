// Physics queries and settings of the current engine, for components:
//
//   if (Physics2D::Raycast(feet, {0, -1}, 0.1f)) ...           // grounded?
//   for (Collider2D* c : Physics2D::OverlapPointAll(world)) ...  // what is under the finger
#pragma once

#include <vector>

#include "engine/core/Vector.h"
#include "engine/physics/RaycastHit2D.h"

namespace pb {

class Collider2D;

struct Physics2D {
    static Vec2 gravity();
    static void SetGravity(Vec2 g);
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance);
    static std::vector<Collider2D*> OverlapPointAll(Vec2 point);
    static Collider2D* OverlapPoint(Vec2 point);
    static void SyncTransforms();
};

}  // namespace pb
