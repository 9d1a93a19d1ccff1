// A rectangle collider: `size` (node-local units, so the node's scale applies) centred on the
// offset. Until it is given a size it fits what its node shows:
//   - on a UI node (a RectTransform) it takes the node's rectangle, and keeps following it when
//     the rectangle moves or resizes (the offset shifts it from the rectangle's centre);
//   - on a node with a SpriteRenderer it fits the sprite once, when it wakes.
#pragma once

#include "engine/physics/Collider2D.h"

namespace pb {

class BoxCollider2D : public Collider2D {
    PB_COMPONENT(BoxCollider2D)
  public:
    // The box's size now (the rectangle's, while it fits one).
    Vec2 size() const { return shape().size; }
    // A size of its own: the box stops fitting the node.
    void SetSize(Vec2 size) {
        size_ = size;
        sized_ = true;
    }
    // Follows the node's rectangle again (on a UI node).
    void FitToRect() { sized_ = false; }
    bool fitsRect() const;
    Shape shape() const override;

  protected:
    void Awake() override;

  private:
    Vec2 size_{1, 1};
    bool sized_ = false;
};

}  // namespace pb
