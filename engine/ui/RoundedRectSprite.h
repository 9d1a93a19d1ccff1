// Soft, anti-aliased rounded rectangles and circles made in memory: the building block of the
// app's kid-friendly art. Sprites are cached by their parameters, so asking twice is cheap and
// gives the same texture. The sprite carries nine-slice borders of the corner radius, so an
// Image of type Sliced stretches it to any size with round corners intact.
#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Texture.h"

namespace pb {

struct RoundedRectSprite {
    // width x height pixels, corners of `radius` pixels (clamped to half the shorter side),
    // filled with `color`; `outline` > 0 draws only a ring that many pixels wide.
    static std::shared_ptr<const Sprite> Get(int width, int height, float radius,
                                             Color color = Color::White(), float outline = 0);
    static std::shared_ptr<const Sprite> Circle(int diameter, Color color = Color::White()) {
        return Get(diameter, diameter, diameter / 2.0f, color);
    }
    // Cached sprites (tests and memory checks).
    static size_t cacheSize();
};

}  // namespace pb
