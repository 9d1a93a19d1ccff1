// Sets the scale factor of the root canvas on its node.
//
// ScaleWithScreenSize (the default, and what a canvas without a scaler uses) fits the reference
// resolution to the screen, blending between matching the width (0) and the height (1) on a
// logarithmic scale; ConstantPixelSize uses `scaleFactor` as given.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Screen.h"
#include "engine/core/Vector.h"

namespace pb {

class CanvasScaler : public Component {
    PB_COMPONENT(CanvasScaler)
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{kReferenceWidth, kReferenceHeight};
    float matchWidthOrHeight = 0.5f;
    float scaleFactor = 1;  // ConstantPixelSize

    float ComputeScaleFactor(Vec2 screenSize) const;
    static float ReferenceScale(Vec2 screenSize, Vec2 reference, float match);
};

}  // namespace pb
