/*
 * Works out a graphic's colour and tells whether a screen point falls on its rectangle. The tint
 * is computed from the clock at each read, so a fade needs no per-frame update. HitTest builds the
 * local-to-screen matrix itself and passes it to Raycast, which does the test in local space.
 */
#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace pb {

RectTransform& Graphic::rectTransform() const {
    if (!rect_) rect_ = &node()->UseTransform<RectTransform>();
    return *rect_;
}
Canvas* Graphic::canvas() const {
    return node()->GetComponentInParent<Canvas>(true);
}

void Graphic::Awake() {
    rectTransform();
}

void Graphic::CrossFadeColor(Color target, float duration) {
    // Must come before the writes below: tint() still reads the old fade here, so a fade
    // interrupted halfway goes on from the colour then showing.
    tintFrom_ = tint();
    tintTo_ = target;
    fadeStart_ = Time::unscaledTime();
    fadeDuration_ = duration;
}

Color Graphic::tint() const {
    if (fadeDuration_ <= 0) return tintTo_;
    float t = static_cast<float>((Time::unscaledTime() - fadeStart_) / fadeDuration_);
    return Color::Lerp(tintFrom_, tintTo_, t);
}

Color Graphic::DrawColor(float alpha) const {
    Color c = color * tint();
    c.a *= alpha;
    return c;
}

bool Graphic::HitTest(Vec2 screenPoint) const {
    // Raycast takes the matrix to screen pixels; under a camera-space canvas that goes through the camera.
    Canvas* c = canvas();
    Affine2D toScreen = c && c->isCameraSpace() ? Camera::WorldToScreenMatrix() : Affine2D{};
    return Raycast(screenPoint, toScreen * rectTransform().worldMatrix());
}

bool Graphic::Raycast(Vec2 screenPoint, const Affine2D& m) const {
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;  // scaled to nothing
    Vec2 local = m.Inverse().Apply(screenPoint);
    Rect r = rectTransform().rect();
    // All four edges count as inside.
    return local.x >= r.x && local.x <= r.x + r.width && local.y >= r.y && local.y <= r.y + r.height;
}

}  // namespace pb
