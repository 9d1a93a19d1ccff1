/*
 * Checks random numbers in layers: the mappings from raw bits to a unit value and on to a range,
 * then the bounds and evenness of real draws, then repetition from a seed. The mappings are tested
 * directly because the extreme draws are too rare to meet by chance. Draws advance one shared
 * generator, so a test that depends on the sequence seeds it first, and its draws must keep their
 * order.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

namespace pb {
namespace {

// Draws change the one process-wide generator: put back the start-up seed for whatever runs next.
class RandomTest : public ::testing::Test {
  protected:
    void TearDown() override { Random::InitState(Random::kDefaultSeed); }
};

TEST_F(RandomTest, MappingOfExtremeDrawsGivesBothEndsExactly) {
    EXPECT_EQ(Random::UnitFromBits(0), 0.0f);
    EXPECT_EQ(Random::UnitFromBits(0xFF), 0.0f);  // only the top 24 bits count
    EXPECT_EQ(Random::UnitFromBits(0xFFFFFFFF), 1.0f);
    EXPECT_EQ(Random::UnitFromBits(0xFFFFFF00), 1.0f);
    // The top 24 bits are 0xFFFFFE here, one below the largest value, and must not round up to 1.
    EXPECT_LT(Random::UnitFromBits(0xFFFFFE00), 1.0f);
    EXPECT_GT(Random::UnitFromBits(0x100), 0.0f);

    struct Case {
        float low, high;
    } ranges[] = {{0.1f, 0.7f}, {-3.3f, 1e-7f}, {5, 5}, {2, -2}, {-3.4e38f, 3.4e38f}, {1e-3f, 1e30f}};
    for (const Case& r : ranges) {
        EXPECT_EQ(Random::RangeFromUnit(0, r.low, r.high), r.low);
        EXPECT_EQ(Random::RangeFromUnit(1, r.low, r.high), r.high);
        for (float t : {1e-7f, 0.5f, 0.9999999f}) {
            float v = Random::RangeFromUnit(t, r.low, r.high);
            EXPECT_GE(v, std::min(r.low, r.high));
            EXPECT_LE(v, std::max(r.low, r.high));
        }
    }
}

TEST_F(RandomTest, IntRangeExcludesHighAndCoversTheRestEvenly) {
    // A fixed seed makes the statistical check below give the same result on each run.
    Random::InitState(7);
    int counts[6] = {};
    for (int i = 0; i < 60000; ++i) {
        int v = Random::Range(-2, 4);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 4);
        ++counts[v + 2];
    }
    for (int c : counts) EXPECT_NEAR(c, 10000, 400);  // about 4 standard deviations

    // With nothing between the bounds, or with the bounds reversed, the first argument comes back.
    EXPECT_EQ(Random::Range(3, 3), 3);
    EXPECT_EQ(Random::Range(5, -5), 5);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(Random::Range(9, 10), 9);
        // This range spans 2^32 - 1 values, more than an int can hold, so the width can't be
        // computed in int.
        ASSERT_NE(Random::Range(INT_MIN, INT_MAX), INT_MAX);
        int wide = Random::Range(INT_MIN, INT_MAX - 1);
        ASSERT_LT(wide, INT_MAX - 1);
    }
}

TEST_F(RandomTest, FloatDrawsStayInsideTheirBounds) {
    Random::InitState(11);
    double sum = 0;
    for (int i = 0; i < 20000; ++i) {
        float v = Random::Range(-1.5f, 2.5f);
        // Float draws may reach the upper bound, unlike the integer form.
        ASSERT_GE(v, -1.5f);
        ASSERT_LE(v, 2.5f);
        float u = Random::value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
        sum += u;
        Vec2 p = Random::insideUnitCircle();
        ASSERT_LE(p.SqrMagnitude(), 1.0f);
    }
    // The mean of 20000 uniform draws has a standard deviation of about 0.002, so the tolerance is
    // nearly five of them.
    EXPECT_NEAR(sum / 20000, 0.5, 0.01);
}

TEST_F(RandomTest, ASeedRepeatsItsSequence) {
    auto draw = [] {
        std::vector<float> out;
        for (int i = 0; i < 20; ++i) {
            out.push_back(static_cast<float>(Random::Range(0, 1000)));
            out.push_back(Random::Range(0.0f, 1.0f));
            out.push_back(Random::insideUnitCircle().x);
        }
        return out;
    };
    Random::InitState(42);
    std::vector<float> first = draw();
    Random::InitState(42);
    EXPECT_EQ(draw(), first);
    Random::InitState(43);
    EXPECT_NE(draw(), first);

    // Pinned values: the same on every platform and standard library, so recorded runs replay.
    Random::InitState(Random::kDefaultSeed);
    // The two floats below continue the sequence after these five integers, so one extra draw
    // would shift them.
    std::vector<int> ints;
    for (int i = 0; i < 5; ++i) ints.push_back(Random::Range(0, 100));
    EXPECT_EQ(ints, (std::vector<int>{38, 24, 89, 24, 72}));
    EXPECT_FLOAT_EQ(Random::Range(-1.0f, 1.0f), -0.0372444987f);
    EXPECT_FLOAT_EQ(Random::Range(-1.0f, 1.0f), 0.541307449f);
}

}  // namespace
}  // namespace pb
