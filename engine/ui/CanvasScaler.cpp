/*
 * Computes the factor from canvas units to screen pixels, falling back to 1 for sizes or factors
 * that are not positive.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

namespace pb {

float CanvasScaler::ReferenceScale(Vec2 screen, Vec2 reference, float match) {
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    float lw = std::log2(screen.x / reference.x), lh = std::log2(screen.y / reference.y);
    float m = match < 0 ? 0 : match > 1 ? 1 : match;
    // For 3840 x 1080 against 1920 x 1080, lw is 1 and lh is 0, so a match of 0.5 gives 2^0.5,
    // about 1.41.
    return std::exp2(lw + (lh - lw) * m);
}

float CanvasScaler::ComputeScaleFactor(Vec2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    return ReferenceScale(screen, referenceResolution, matchWidthOrHeight);
}

}  // namespace pb
