// Colours and outlines shared by every part of a kit character.
#pragma once

#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Color.h"
#include "engine/core/Vector.h"

namespace pb::kit {

inline constexpr float kOutline = 0.035f;  // soft dark rim around every shape
inline constexpr KeyCurve kEase{CurveType::Bezier, 0.4f, 0, 0.6f, 1};

// `c` unless it is clear (a design's "same as" colours).
inline Color Or(Color c, Color fallback) {
    return c.a > 0 ? c : fallback;
}
inline Color Darker(Color c, float f = 0.6f) {
    return {c.r * f, c.g * f, c.b * f, 1};
}
inline Color Lighter(Color c, float f = 0.45f) {
    return Color::Lerp(c, Color::White().WithAlpha(c.a), f);
}

// Outlines for polygon shapes, centred on x = 0.
std::vector<Vec2> HalfEllipse(float w, float h, bool lower, int n = 14);  // an arc, flat side at y = 0
std::vector<Vec2> Egg(float w, float h, int n = 36);                      // wider at the bottom
std::vector<Vec2> Triangle(float w, float h);                             // base at y = 0

}  // namespace pb::kit
