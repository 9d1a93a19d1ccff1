/*
 * Works out the box from an explicit size, the node's rectangle or its sprite, in that order of
 * preference.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/core/SceneNode.h"
#include "engine/ui/RectTransform.h"

namespace pb {

bool BoxCollider2D::fitsRect() const {
    return !sized_ && dynamic_cast<RectTransform*>(&transform());
}

Collider2D::Shape BoxCollider2D::shape() const {
    if (fitsRect()) {
        Rect r = static_cast<RectTransform&>(transform()).rect();
        return Shape{false, r.size(), 0, r.center() + offset()};
    }
    return Shape{false, size_, 0, offset()};
}

void BoxCollider2D::Awake() {
    Vec2 centre, size;
    if (sized_ || fitsRect() || !SpriteLocalRect(centre, size)) return;
    // Written directly, not through SetSize, so sized_ stays false and the box still counts as
    // unsized.
    size_ = size;
    SetOffset(centre);
}

}  // namespace pb
