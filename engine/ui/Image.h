// A picture filling its rectangle: a sprite (or, without one, a solid shape of `color`), tinted
// by `color`. Sliced draws a sprite's nine-slice borders at their size and stretches the
// middle; Filled shows `fillAmount` of it, horizontally, vertically or around the centre (a
// sweep of fillAmount x 360 degrees of true angle from fillOrigin).
#pragma once

#include <memory>

#include "engine/core/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutSource.h"

namespace pb {

class Image : public Graphic, public LayoutSource {
    PB_COMPONENT(Image)
  public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // fillOrigin: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
    // Radial360 0 bottom, 1 right, 2 top, 3 left.

    std::shared_ptr<const Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;

    // Canvas units the sprite covers at its natural size (100 sprite pixels per unit = 1).
    Vec2 nativeSize() const;
    void SetNativeSize();

    void Draw(UiDrawContext& ctx) const override;

    float MinWidth() const override { return 0; }
    float PreferredWidth() const override { return sprite ? nativeSize().x : 0; }
    float MinHeight() const override { return 0; }
    float PreferredHeight() const override { return sprite ? nativeSize().y : 0; }

  private:
    void DrawSimple(DrawMesh& mesh, const Affine2D& m, Rect r, Color c) const;
    void DrawSliced(DrawMesh& mesh, const Affine2D& m, Rect r, Color c) const;
    void DrawFilled(DrawMesh& mesh, const Affine2D& m, Rect r, Color c) const;
    static void AddQuad(DrawMesh& mesh, const Affine2D& m, Rect local, Rect uv, Color c);
    Rect spriteUv() const;
};

}  // namespace pb
