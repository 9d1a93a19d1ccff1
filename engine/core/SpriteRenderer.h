// Draws a sprite: a textured quad following the node's world transform (position, rotation,
// scale), sized by the sprite's pixels-per-unit and placed by its pivot. Without a sprite it
// draws a solid quad of `size` units centred on the node. In the world items are ordered by
// (sortingLayer, sortingOrder, then hierarchy order); under a canvas it takes the canvas's
// hierarchy order like an image (see Drawable.h).
#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/DrawList.h"
#include "engine/core/Drawable.h"
#include "engine/core/Texture.h"

namespace pb {

class SpriteRenderer : public Component, public Drawable {
    PB_COMPONENT(SpriteRenderer)
  public:
    std::shared_ptr<Sprite> sprite;     // shared: many renderers show the same sprite
    Color color = Color::White();       // tints the sprite (or is the solid colour)
    bool flipX = false, flipY = false;  // mirror about the pivot
    int sortingLayer = 0;
    int sortingOrder = 0;
    Vec2 size{1, 1};  // world size of the quad when there is no sprite

    // The quad's corners in world units (lower left, lower right, upper right, upper left of
    // the unflipped sprite).
    void WorldCorners(Vec2 out[4]) const;
    // The axis-aligned world rectangle around those corners.
    Rect bounds() const;
    void Draw(DrawContext& ctx) const override;

  protected:
    void Awake() override;

  private:
    // The corners through the node's local-to-somewhere matrix.
    void Corners(const Affine2D& m, Vec2 out[4]) const;
};

}  // namespace pb
