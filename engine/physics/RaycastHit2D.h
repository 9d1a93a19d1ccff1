// What a ray cast hit. Reads false when nothing was hit. The collider pointer is valid for the
// current frame only.
#pragma once

#include "engine/core/Vector.h"

namespace pb {

class Collider2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    Vec2 normal;
    float distance = 0;  // along the ray, world units
    float fraction = 0;  // distance / the ray's length

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace pb
