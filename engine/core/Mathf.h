// Float helpers with the conventions game code expects: clamped Lerp, Sign(0) == 1, rounding of
// midpoints to even, angles in degrees, a critically damped SmoothDamp and 2D Perlin noise.
#pragma once

#include <limits>

#include "engine/core/Vector.h"

namespace pb {

struct Mathf {
    static constexpr float Pi = 3.14159265358979f;
    static constexpr float Deg2Rad = Pi / 180.0f;
    static constexpr float Rad2Deg = 180.0f / Pi;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();  // smallest float above 0

    static float Clamp(float value, float min, float max);
    static int Clamp(int value, int min, int max);
    static float Clamp01(float value);

    static float Lerp(float a, float b, float t);  // t clamped to [0, 1]
    static float LerpUnclamped(float a, float b, float t);
    static Vec2 Lerp(Vec2 a, Vec2 b, float t);
    static Vec3 Lerp(Vec3 a, Vec3 b, float t);
    static float InverseLerp(float a, float b, float value);  // in [0, 1]; 0 when a == b

    // Steps towards target by at most maxDelta (a negative maxDelta moves away).
    static float MoveTowards(float current, float target, float maxDelta);
    static Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDistanceDelta);
    static Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistanceDelta);

    static float Repeat(float t, float length);            // t wrapped into [0, length)
    static float PingPong(float t, float length);          // 0 -> length -> 0 ...
    static float DeltaAngle(float current, float target);  // shortest difference in degrees, (-180, 180]
    static float LerpAngle(float a, float b, float t);     // through the shortest way round

    static float Sign(float f);  // 1 for f >= 0 (zero included), else -1
    static bool Approximately(float a, float b);

    static float RoundToEven(float f);  // midpoints go to the even neighbour: 2.5 -> 2, 3.5 -> 4
    static int RoundToInt(float f);     // same rounding
    static int FloorToInt(float f);
    static int CeilToInt(float f);

    // One step of a critically damped spring towards target (Game Programming Gems 4, 1.10), with the
    // speed capped at maxSpeed and never stepping past the target. smoothTime is about the time to get
    // there; currentVelocity is carried between calls.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);
    static Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& currentVelocity, float smoothTime, float maxSpeed,
                           float deltaTime);
    static Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& currentVelocity, float smoothTime, float maxSpeed,
                           float deltaTime);

    // Smooth gradient noise in about [0, 1]; 0.5 at whole-number points; repeats every 256 units.
    static float PerlinNoise(float x, float y);
};

}  // namespace pb
