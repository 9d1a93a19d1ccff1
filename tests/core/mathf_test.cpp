#include "engine/core/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pb {
namespace {

// Expected values below are worked through the spring formula by hand (in double precision):
// omega = 2 / smoothTime, x = omega * dt, exp = 1 / (1 + x + 0.48x^2 + 0.235x^3),
// temp = (vel + omega * change) * dt, vel' = (vel - omega * temp) * exp, out = target' + (change + temp) *
// exp.
TEST(MathfTest, SmoothDampFollowsTheSpringFormula) {
    struct Case {
        const char* name;
        float current, target, velocity, smoothTime, maxSpeed, dt;
        float out, velocityOut;
    } cases[] = {
        // exp = 1/1.22108 = 0.818947; change = -10, temp = -2
        {"free", 0, 10, 0, 1, Mathf::Infinity, 0.1f, 0.172634f, 3.275789f},
        // maxChange = 2 clamps change to -2, so target' = 2 and temp = -0.4
        {"speed capped", 0, 10, 0, 1, 2, 0.1f, 0.034527f, 0.655158f},
        // smoothTime 0.5, moving down with some velocity already
        {"downwards", 5, 0, -1, 0.5f, Mathf::Infinity, 0.02f, 4.966800f, -2.326457f},
        // smoothTime 0 is floored at 0.0001: with dt = 1e-5 it is the "free" case scaled in time
        {"smooth time floored", 0, 10, 0, 0, Mathf::Infinity, 1e-5f, 0.172634f, 32757.886f},
    };
    for (const Case& c : cases) {
        float v = c.velocity;
        float out = Mathf::SmoothDamp(c.current, c.target, v, c.smoothTime, c.maxSpeed, c.dt);
        EXPECT_NEAR(out, c.out, 2e-5f) << c.name;
        EXPECT_NEAR(v, c.velocityOut, std::fabs(c.velocityOut) * 2e-5f) << c.name;
    }
}

TEST(MathfTest, SmoothDampStopsOnTheTargetInsteadOfPassingIt) {
    // From 9.9 with velocity 50 the spring would land at 13.996: it stops on 10, at rest.
    float v = 50;
    EXPECT_EQ(Mathf::SmoothDamp(9.9f, 10, v, 1, Mathf::Infinity, 0.1f), 10.0f);
    EXPECT_EQ(v, 0.0f);
    v = -50;
    EXPECT_EQ(Mathf::SmoothDamp(-9.9f, -10, v, 1, Mathf::Infinity, 0.1f), -10.0f);
    EXPECT_EQ(v, 0.0f);

    // Run to rest: it converges without ever passing the target.
    float x = 0;
    v = 0;
    for (int i = 0; i < 600; ++i) {
        x = Mathf::SmoothDamp(x, 3, v, 0.3f, Mathf::Infinity, 1.0f / 60);
        ASSERT_LE(x, 3.0f) << "frame " << i;
    }
    EXPECT_NEAR(x, 3.0f, 1e-4f);
}

TEST(MathfTest, VectorSmoothDampCapsTheChangeByLengthAndStopsOnTheTarget) {
    // Along a diagonal the vector form must behave like the scalar one along that line: the speed
    // cap applies to the length, not to each axis.
    Vec2 v2;
    Vec2 out = Mathf::SmoothDamp(Vec2{0, 0}, Vec2{10, 10}, v2, 1, 2, 0.1f);
    float v = 0;
    float along = Mathf::SmoothDamp(0, std::sqrt(200.0f), v, 1, 2, 0.1f);
    EXPECT_NEAR(out.Magnitude(), along, 1e-5f);
    EXPECT_NEAR(out.x, out.y, 1e-6f);
    EXPECT_NEAR(v2.Magnitude(), v, 1e-5f);

    Vec3 v3;
    Vec3 out3 = Mathf::SmoothDamp(Vec3{0, 0, 0}, Vec3{0, 0, -10}, v3, 1, Mathf::Infinity, 0.1f);
    EXPECT_NEAR(out3.z, -0.172634f, 2e-5f);
    EXPECT_EQ(out3.x, 0.0f);

    // Heading past the target along the line of travel: stop on it, at rest.
    Vec2 fast{50, 0};
    EXPECT_EQ(Mathf::SmoothDamp(Vec2{9.9f, 0}, Vec2{10, 0}, fast, 1, Mathf::Infinity, 0.1f), (Vec2{10, 0}));
    EXPECT_EQ(fast, Vec2{});
}

TEST(MathfTest, RoundingSendsMidpointsToEven) {
    struct Case {
        float in, out;
    } cases[] = {
        {2.5f, 2},       {3.5f, 4},   {-2.5f, -2},           {-3.5f, -4},
        {0.5f, 0},       {1.5f, 2},   {-0.5f, -0},           {2.4999998f, 2},
        {2.5000002f, 3}, {-1.6f, -2}, {8388607.5f, 8388608}, {16777217.0f, 16777216},
        {1e9f, 1e9f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToEven(c.in), c.out) << c.in;
        EXPECT_EQ(Mathf::RoundToInt(c.in), static_cast<int>(c.out)) << c.in;
    }
    EXPECT_TRUE(std::signbit(Mathf::RoundToEven(-0.4f)));
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
}

TEST(MathfTest, GameConventions) {
    EXPECT_EQ(Mathf::Sign(0), 1);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1);
    EXPECT_EQ(Mathf::Sign(-3), -1);
    EXPECT_EQ(Mathf::Lerp(0, 10, 1.5f), 10);
    EXPECT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15);
    EXPECT_EQ(Mathf::Lerp(Vec2{0, 0}, Vec2{2, 4}, -1), (Vec2{0, 0}));
    EXPECT_EQ(Mathf::InverseLerp(2, 2, 5), 0);
    EXPECT_EQ(Mathf::InverseLerp(10, 0, 2.5f), 0.75f);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_EQ(Mathf::MoveTowards(9, 10, 3), 10);  // never past the target
    EXPECT_EQ(Mathf::MoveTowards(Vec2{0, 0}, Vec2{3, 4}, 2.5f), (Vec2{1.5f, 2}));
    EXPECT_EQ(Mathf::MoveTowards(Vec3{0, 0, 0}, Vec3{0, 3, 4}, 6), (Vec3{0, 3, 4}));
    EXPECT_EQ(Mathf::Repeat(-1, 3), 2);
    EXPECT_EQ(Mathf::Repeat(7.5f, 2.5f), 0);
    EXPECT_EQ(Mathf::PingPong(3, 2), 1);
    EXPECT_EQ(Mathf::PingPong(-1, 2), 1);
    EXPECT_EQ(Mathf::DeltaAngle(350, 10), 20);
    EXPECT_EQ(Mathf::DeltaAngle(10, 350), -20);
    EXPECT_EQ(Mathf::DeltaAngle(0, 540), 180);
    EXPECT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0000001f));
    EXPECT_TRUE(Mathf::Approximately(0, Mathf::Epsilon));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_FLOAT_EQ(Mathf::Deg2Rad * 180, Mathf::Pi);
}

TEST(MathfTest, PerlinNoiseIsSmoothBoundedAndHalfOnTheLattice) {
    for (int x = -300; x <= 300; x += 7)
        for (int y = -3; y <= 3; ++y) EXPECT_EQ(Mathf::PerlinNoise(x, y), 0.5f) << x << "," << y;

    float lo = 1, hi = 0;
    const float h = 1e-3f;
    for (int i = 0; i < 20000; ++i) {
        // A walk that crosses many cell edges, negative coordinates included.
        float x = -40 + i * 0.00731f, y = 13.37f - i * 0.00417f;
        float n = Mathf::PerlinNoise(x, y);
        ASSERT_GE(n, 0.0f);
        ASSERT_LE(n, 1.0f);
        lo = std::min(lo, n);
        hi = std::max(hi, n);
        // Gradients are bounded, so a small step makes a small change.
        ASSERT_LE(std::fabs(Mathf::PerlinNoise(x + h, y) - n), 4 * h) << x << "," << y;
        ASSERT_LE(std::fabs(Mathf::PerlinNoise(x, y + h) - n), 4 * h) << x << "," << y;
    }
    EXPECT_LT(lo, 0.25f);  // it really varies
    EXPECT_GT(hi, 0.75f);
    // Exactly on a cell edge, from both sides.
    EXPECT_NEAR(Mathf::PerlinNoise(std::nextafter(3.0f, 0.0f), 0.3f), Mathf::PerlinNoise(3.0f, 0.3f), 1e-5f);
}

}  // namespace
}  // namespace pb
