// Base of the UI's own graphics (Image, Text). A graphic covers its RectTransform, draws in
// Phase::Render in its canvas's hierarchy order (nowhere outside a canvas), and is a raycast
// target unless told otherwise.
//
// `color` is the graphic's own colour; the tint is a second factor that buttons and sliders
// fade (see CrossFadeColor), so state colours never overwrite what the app set.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/DrawList.h"
#include "engine/core/Drawable.h"
#include "engine/core/Transform.h"

namespace pb {

class Canvas;
class RectTransform;

// Where a graphic draws this frame: its matrix, the canvas-group alpha and the viewport clip.
using UiDrawContext = DrawContext;

class Graphic : public Component, public Drawable {
  public:
    Color color = Color::White();
    bool raycastTarget = true;

    RectTransform& rectTransform() const;
    Canvas* canvas() const;

    // Fades the tint to `target` over `duration` seconds of unscaled time (0: at once).
    void CrossFadeColor(Color target, float duration);
    Color tint() const;
    // color x tint, with the draw alpha applied.
    Color DrawColor(float alpha) const;

    // True when the screen point falls on this graphic (its rectangle, by default); `world`
    // is its local-to-screen matrix, which the caller has at hand.
    virtual bool Raycast(Vec2 screenPoint, const Affine2D& world) const;
    bool HitTest(Vec2 screenPoint) const;
    void Draw(UiDrawContext& ctx) const override = 0;
    bool drawsInWorld() const override { return false; }

  protected:
    Graphic() = default;
    Graphic(const Graphic& o)
        : Component(o),
          color(o.color),
          raycastTarget(o.raycastTarget),
          tintFrom_(o.tintFrom_),
          tintTo_(o.tintTo_),
          fadeStart_(o.fadeStart_),
          fadeDuration_(o.fadeDuration_) {}
    void Awake() override;

  private:
    mutable RectTransform* rect_ = nullptr;  // a node keeps its RectTransform once it has one
    Color tintFrom_ = Color::White(), tintTo_ = Color::White();
    double fadeStart_ = 0;
    float fadeDuration_ = 0;
};

}  // namespace pb
