/*
 * Fits the circle to the sprite on waking, its diameter being the longer side.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>

namespace pb {

void CircleCollider2D::Awake() {
    Vec2 centre, size;
    if (sized_ || !SpriteLocalRect(centre, size)) return;
    radius_ = std::max(size.x, size.y) * 0.5f;
    SetOffset(centre);
}

}  // namespace pb
