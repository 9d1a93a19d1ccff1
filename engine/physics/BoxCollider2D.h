// A rectangle collider: `size` (world units before the node's scale) centred on the offset.
// Added to a node with a SpriteRenderer and never given a size, it fits the sprite when it wakes.
#pragma once

#include "engine/physics/Collider2D.h"

namespace pb {

class BoxCollider2D : public Collider2D {
    PB_COMPONENT(BoxCollider2D)
public:
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size) {
        size_ = size;
        sized_ = true;
    }
    Shape shape() const override { return Shape{false, size_, 0}; }

protected:
    void Awake() override;

private:
    Vec2 size_{1, 1};
    bool sized_ = false;
};

}  // namespace pb
