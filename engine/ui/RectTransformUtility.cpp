/*
 * Maps points between the screen and a rectangle's world or local space. Containment goes through
 * the local conversion, which goes through the world one, so rotated and scaled rectangles are
 * tested in their own axes. A rectangle without a canvas treats world x and y as screen
 * coordinates.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/ui/Canvas.h"

namespace pb {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vec2 screen,
                                                              Vec3& world) {
    Canvas* c = rect.canvas();
    world = c ? c->ScreenToWorld(screen) : Vec3{screen.x, screen.y, 0};
    world.z = rect.position().z;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen,
                                                              Vec2& local) {
    Affine2D m = rect.worldMatrix();
    // A determinant near zero has no usable inverse; local is left untouched then.
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;
    Vec3 world;
    ScreenPointToWorldPointInRectangle(rect, screen, world);
    local = m.Inverse().Apply(world.xy());
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screen) {
    Vec2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screen, local)) return false;
    Rect r = rect.rect();
    // Points exactly on an edge count as inside.
    return local.x >= r.x && local.x <= r.x + r.width && local.y >= r.y && local.y <= r.y + r.height;
}

Vec2 RectTransformUtility::WorldToScreenPoint(const RectTransform& rect, Vec3 world) {
    Canvas* c = rect.canvas();
    return c ? c->WorldToScreen(world) : world.xy();
}

}  // namespace pb
