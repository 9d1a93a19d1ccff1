// A decoration that floats softly around the place it started: smooth noise per axis, a wider
// sway sideways than up and down.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

class BubbleFloat : public pb::Component {
    PB_COMPONENT(BubbleFloat)
  public:
    float movementRadius = 1;
    float movementSpeed = 1;
    float verticalStrength = 0.5f;
    pb::Vec3 startPosition;
    float noiseOffsetX = 0, noiseOffsetY = 0, noiseOffsetZ = 0;

  protected:
    void Start() override;
    void Update() override;
};
