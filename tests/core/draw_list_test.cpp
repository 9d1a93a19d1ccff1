// What a frame draws is dropped by the next frame even when no renderer presented it, while
// items added between frames (by a test or a tool) are kept for the next present.
#include <gtest/gtest.h>

#include "engine/core/DrawList.h"
#include "tests/support/EngineFixture.h"

namespace pb::test {
namespace {

class DrawListFrames : public EngineTest {};

TEST_F(DrawListFrames, LeftoversOfEarlierFramesGoAndBetweenFrameItemsStay) {
    DrawList& list = engine.Service<DrawList>();
    auto producer = engine.AddPhaseHandler(Phase::Render, [&] { list.Add(DrawItem{}); });
    runner.Step(50);
    EXPECT_EQ(list.items().size(), 1u) << "only this frame's item";
    list.Add(DrawItem{});  // between frames
    runner.Step();
    EXPECT_EQ(list.items().size(), 2u);
    engine.RemovePhaseHandler(Phase::Render, producer);
    runner.Step();
    EXPECT_TRUE(list.items().empty());
}

}  // namespace
}  // namespace pb::test
