/*
 * Supplies the arithmetic behind movement, easing, angles, rounding and noise, for plain floats
 * and for 2D and 3D vectors. The functions build on each other: angle blending goes through the
 * shortest difference, which goes through wrapping, which ends in a clamp. The vector versions of
 * stepping and damping share one template each, so both dimensions behave alike. Nothing is
 * remembered between calls except the damping velocity, which the caller owns and must pass back
 * in on the next step. The noise reads a constant table built at compile time.
 */
#include "engine/core/Mathf.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace pb {

float Mathf::Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
}
int Mathf::Clamp(int value, int min, int max) {
    return value < min ? min : (value > max ? max : value);
}
float Mathf::Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

float Mathf::Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
float Mathf::LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
Vec2 Mathf::Lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * Clamp01(t);
}
Vec3 Mathf::Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * Clamp01(t);
}

// Also works with a above b, since both differences change sign: a = 10, b = 0, value = 2.5 gives
// -7.5 / -10 = 0.75. The equality test avoids a division by zero.
float Mathf::InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    // A negative maxDelta can't pass this test, so it always falls through to the step, which then
    // leads away from target.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

namespace {

template <class V>
V MoveTowardsVector(V current, V target, float maxDistanceDelta) {
    V toTarget = target - current;
    float sqDist = toTarget.SqrMagnitude();
    // Zero distance has no direction and would divide by zero below. The sign of maxDistanceDelta
    // is tested separately because squaring loses it: -5 would otherwise pass as a reach of 5 and
    // snap to the target.
    if (sqDist == 0 || (maxDistanceDelta >= 0 && sqDist <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + toTarget / std::sqrt(sqDist) * maxDistanceDelta;
}

// The spring in vector form: the change is capped by its length, so a diagonal move is no faster
// than a straight one, and the overshoot test is along the direction of travel.
template <class V>
V SmoothDampVector(V current, V target, V& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    // The floor keeps omega finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // A rational approximation of e^-x: at x = 1 it gives 1 / 2.715, about 0.368.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    V change = current - target;
    V originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    float sqDist = change.SqrMagnitude();
    if (sqDist > maxChange * maxChange) change = change / std::sqrt(sqDist) * maxChange;
    // From here target is the capped goal, which may lie short of the real one. originalTo keeps
    // the real goal for the overshoot test.
    target = current - change;
    V temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * exp;
    V output = target + (change + temp) * exp;
    // A positive dot product means the output lies beyond the goal as seen from current.
    if (V::Dot(originalTo - current, output - originalTo) > 0) {
        output = originalTo;
        velocity = V{};
    }
    return output;
}

}  // namespace

Vec2 Mathf::MoveTowards(Vec2 current, Vec2 target, float maxDistanceDelta) {
    return MoveTowardsVector(current, target, maxDistanceDelta);
}
Vec3 Mathf::MoveTowards(Vec3 current, Vec3 target, float maxDistanceDelta) {
    return MoveTowardsVector(current, target, maxDistanceDelta);
}

float Mathf::Repeat(float t, float length) {
    // Using floor rather than truncation makes negative input wrap upwards: t = -30 with length
    // 360 gives -30 + 360 = 330. The clamp keeps rounding error from leaving the range.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    // Folds a period of twice the length around its middle: t = 7 with length 5 stays 7 in the
    // period of 10, then 5 - |7 - 5| = 3.
    t = Repeat(t, length * 2);
    return length - std::fabs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
    // From 10 to 350 the wrapped difference is 340, which becomes -20; from 350 to 10 it is 20 and
    // stays. Exactly half a turn stays +180.
    float delta = Repeat(target - current, 360.0f);
    return delta > 180.0f ? delta - 360.0f : delta;
}

float Mathf::LerpAngle(float a, float b, float t) {
    // The result isn't wrapped: halfway from 350 to 10 is 360, not 0.
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::Sign(float f) {
    return f >= 0 ? 1.0f : -1.0f;
}

bool Mathf::Approximately(float a, float b) {
    // The tolerance grows with the larger magnitude, so near 1000 it is about 0.001. The Epsilon
    // term takes over close to zero, where the relative part vanishes and the strict comparison
    // would reject even two equal zeros.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8);
}

float Mathf::RoundToEven(float f) {
    // Written out rather than nearbyint, which follows whatever rounding mode the process has set.
    float down = std::floor(f);
    float rest = f - down;  // exact for every float
    // The parity of the lower neighbour decides a midpoint, also below zero: -2.5 has down = -3,
    // which is odd, so the result is -2.
    float r = rest < 0.5f ? down : (rest > 0.5f ? down + 1 : (std::fmod(down, 2.0f) == 0 ? down : down + 1));
    return std::copysign(r, f);  // keeps -0.4 -> -0 like the other rounding functions
}

int Mathf::RoundToInt(float f) {
    // The rounded value must fit in an int, because C++ leaves the conversion undefined otherwise.
    // The same holds for the two functions below.
    return static_cast<int>(RoundToEven(f));
}
int Mathf::FloorToInt(float f) {
    return static_cast<int>(std::floor(f));
}
int Mathf::CeilToInt(float f) {
    return static_cast<int>(std::ceil(f));
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the distance the spring sees is what limits the speed: a far target pulls no harder
    // than one maxChange away.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Past the target: stop on it, at rest.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        currentVelocity = 0;
    }
    return output;
}

Vec2 Mathf::SmoothDamp(Vec2 current, Vec2 target, Vec2& currentVelocity, float smoothTime, float maxSpeed,
                       float deltaTime) {
    return SmoothDampVector(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

Vec3 Mathf::SmoothDamp(Vec3 current, Vec3 target, Vec3& currentVelocity, float smoothTime, float maxSpeed,
                       float deltaTime) {
    return SmoothDampVector(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

namespace {

// A fixed shuffle of 0..255 (doubled to skip wrapping), made at compile time from an integer hash so
// the noise is the same on every platform.
constexpr std::array<uint8_t, 512> MakePermutation() {
    std::array<uint8_t, 512> p{};
    for (int i = 0; i < 256; ++i) p[i] = static_cast<uint8_t>(i);
    uint32_t state = 0x9E3779B9u;
    // Shuffles from the top down, swapping each slot with one at or below it, so the table remains
    // a permutation with every value present once.
    for (int i = 255; i > 0; --i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        int j = static_cast<int>(state % static_cast<uint32_t>(i + 1));
        uint8_t t = p[i];
        p[i] = p[j];
        p[j] = t;
    }
    for (int i = 0; i < 256; ++i) p[256 + i] = p[i];
    return p;
}

constexpr std::array<uint8_t, 512> kPerm = MakePermutation();

float Fade(float t) {
    // Runs from 0 to 1 with zero slope and zero curvature at both ends, so neighbouring noise
    // cells join without a visible crease.
    return t * t * t * (t * (t * 6 - 15) + 10);
}

// Dot product with one of eight gradients (the diagonals and the axes).
float Grad(int hash, float x, float y) {
    switch (hash & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}

// Lattice cell index modulo 256; exact for any whole-number float.
int Cell(float whole) {
    // The reduction is done in float before the cast, so huge coordinates can't overflow the int.
    // A cell of -1 becomes -1 + 256 = 255.
    return static_cast<int>(whole - 256.0f * std::floor(whole / 256.0f)) & 255;
}

}  // namespace

float Mathf::PerlinNoise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    float fx = std::floor(x), fy = std::floor(y);
    int X = Cell(fx), Y = Cell(fy);
    x -= fx;
    y -= fy;
    float u = Fade(x), v = Fade(y);
    // The doubled table covers the worst case: X + 1 is at most 256, and a or b at most 255 + 255
    // = 510, so the + 1 lookups below end at 511.
    int a = kPerm[X] + Y, b = kPerm[X + 1] + Y;
    float n =
        LerpUnclamped(LerpUnclamped(Grad(kPerm[a], x, y), Grad(kPerm[b], x - 1, y), u),
                      LerpUnclamped(Grad(kPerm[a + 1], x, y - 1), Grad(kPerm[b + 1], x - 1, y - 1), u), v);
    // Maps -1..1 to 0..1. At a lattice point the offsets and both fades are 0, so n is 0 and the
    // result 0.5.
    return Clamp01(0.5f + 0.5f * n);
}

}  // namespace pb
