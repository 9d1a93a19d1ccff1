/*
 * Fits the box to the node's sprite on waking, unless SetSize came first.
 */
#include "engine/physics/BoxCollider2D.h"

namespace pb {

void BoxCollider2D::Awake() {
    Vec2 centre, size;
    if (sized_ || !SpriteLocalRect(centre, size)) return;
    size_ = size;
    SetOffset(centre);
}

}  // namespace pb
