// A circle collider of `radius` around the offset; the larger of the node's x and y scale applies.
// Added to a node with a SpriteRenderer and never given a radius, it fits the sprite when it wakes.
#pragma once

#include "engine/physics/Collider2D.h"

namespace pb {

class CircleCollider2D : public Collider2D {
    PB_COMPONENT(CircleCollider2D)
  public:
    float radius() const { return radius_; }
    void SetRadius(float r) {
        radius_ = r;
        sized_ = true;
    }
    Shape shape() const override { return Shape{true, {}, radius_, offset()}; }

  protected:
    void Awake() override;

  private:
    float radius_ = 0.5f;
    bool sized_ = false;
};

}  // namespace pb
