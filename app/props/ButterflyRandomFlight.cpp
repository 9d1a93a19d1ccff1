#include "app/props/ButterflyRandomFlight.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

using namespace pb;

void ButterflyRandomFlight::Start() {
    const Vec3 own = transform().position();
    origin = centerPoint ? centerPoint->transform().position().xy() : own.xy();
    basePosition = own.xy();
    baseZ = own.z;
    PickNewTarget(true);
}

void ButterflyRandomFlight::PickNewTarget(bool setHeadingImmediately) {
    if (SceneNode* c = centerPoint.Get()) origin = c->transform().position().xy();
    const float hx = std::max(flightRange.x * 0.5f - edgePadding, 0.01f);
    const float hy = std::max(flightRange.y * 0.5f - edgePadding, 0.01f);
    currentTarget = origin + Vec2{Random::Range(-hx, hx), Random::Range(-hy, hy)};
    currentSpeed = Random::Range(std::min(minSpeed, maxSpeed), std::max(minSpeed, maxSpeed));
    nextRetargetTime = Random::Range(std::min(retargetInterval.x, retargetInterval.y),
                                     std::max(retargetInterval.x, retargetInterval.y));
    const Vec2 offset = currentTarget - basePosition;
    if (setHeadingImmediately && offset.SqrMagnitude() > 0.0001f)
        currentHeadingDeg = std::atan2(offset.y, offset.x) * 57.29578f;
}

void ButterflyRandomFlight::Update() {
    const float dt = Time::deltaTime();
    nextRetargetTime -= dt;
    if (nextRetargetTime <= 0 || Vec2::Distance(basePosition, currentTarget) <= targetReachedDistance)
        PickNewTarget(false);

    Vec2 direction = currentTarget - basePosition;
    if (direction.SqrMagnitude() <= 0.0001f) direction = Random::insideUnitCircle();
    const float length = direction.Magnitude();
    direction = length < 0.00001f ? Vec2{} : direction * (1 / length);

    const float desired = std::atan2(direction.y, direction.x) * Mathf::Rad2Deg;
    const float difference = Mathf::DeltaAngle(currentHeadingDeg, desired);
    const float step = dt * turnSpeed;
    currentHeadingDeg =
        std::abs(difference) < step ? desired : currentHeadingDeg + (difference > 0 ? step : -step);

    const float heading = currentHeadingDeg * Mathf::Deg2Rad;
    basePosition += Vec2{std::cos(heading), std::sin(heading)} * (currentSpeed * dt);
    basePosition.x = Mathf::Clamp(basePosition.x, origin.x - flightRange.x / 2, origin.x + flightRange.x / 2);
    basePosition.y = Mathf::Clamp(basePosition.y, origin.y - flightRange.y / 2, origin.y + flightRange.y / 2);

    transform().SetPosition({basePosition.x, basePosition.y, baseZ});
    if (faceMovementDirection) transform().SetRotation(currentHeadingDeg + headingOffset);
}
