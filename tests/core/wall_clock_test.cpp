// Headless runs read a simulated time of day that advances with the frames.
#include <gtest/gtest.h>

#include "engine/core/WallClock.h"
#include "tests/support/EngineFixture.h"

namespace pb::test {
namespace {

class WallClockTest : public EngineTest {};

TEST_F(WallClockTest, AdvancesWithUnscaledFrameTimeNotTheTimeScale) {
    ASSERT_TRUE(WallClock::simulated());
    auto start = WallClock::Now();
    runner.SetTimeScale(0.25);
    runner.RunFor(12.5);
    EXPECT_NEAR(WallClock::SecondsBetween(start, WallClock::Now()), 12.5, 1e-6);
    EXPECT_EQ(WallClock::FormatLocal(start, "%Y").size(), 4u);
}

}  // namespace
}  // namespace pb::test
