// A butterfly that wanders inside a box around its centre point (or where it started): it flies
// toward random targets at random speeds, turning at a limited rate, retargets now and then,
// never leaves the box and faces where it flies.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Vector.h"

class ButterflyRandomFlight : public pb::Component {
    PB_COMPONENT(ButterflyRandomFlight)
  public:
    pb::Handle<pb::SceneNode> centerPoint;  // optional
    pb::Vec2 flightRange{5, 3};             // the box's size
    float edgePadding = 0.15f;              // targets keep this far from the box's edges
    float minSpeed = 0.8f, maxSpeed = 1.7f;
    float turnSpeed = 220;  // degrees a second
    float targetReachedDistance = 0.15f;
    pb::Vec2 retargetInterval{0.7f, 1.8f};  // seconds
    bool faceMovementDirection = true;
    float headingOffset = 0;  // degrees

    pb::Vec2 origin, basePosition;
    pb::Vec2 currentTarget;
    float currentSpeed = 0;
    float currentHeadingDeg = 0;
    float nextRetargetTime = 0;  // seconds left before a new target
    float baseZ = 0;

    void PickNewTarget(bool setHeadingImmediately);

  protected:
    void Start() override;
    void Update() override;
};
