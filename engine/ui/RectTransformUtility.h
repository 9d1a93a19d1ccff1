// Conversions between screen points and UI rectangles.
#pragma once

#include "engine/core/Vector.h"
#include "engine/ui/RectTransform.h"

namespace pb {

struct RectTransformUtility {
    // The screen point in the rectangle's local space (pivot at the origin); false when the
    // rectangle is scaled to nothing.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint, Vec2& local);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vec2 screenPoint, Vec3& world);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint);
    // Screen point of a world position of a UI node.
    static Vec2 WorldToScreenPoint(const RectTransform& rect, Vec3 world);
};

}  // namespace pb
