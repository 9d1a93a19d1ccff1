// What a frame draws is dropped by the next frame even when no renderer presented it, while
// items added between frames (by a test or a tool) are kept for the next present.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// The order: the world by (layer, order, canvas batch, submission), then the screen items as
// submitted; a camera-space canvas's batch draws over world items of its sorting.
TEST(DrawListOrder, WorldBySortingAndBatchThenTheScreenAsSubmittedWithoutNewAllocations) {
    DrawList list;
    struct Item {
        const char* name;
        DrawSpace space;
        int layer, order;
        uint32_t batch;
    };
    const Item items[] = {
        {"screen 1", DrawSpace::Screen, 9, 9, 0}, {"canvas a", DrawSpace::World, 0, 2, 1},
        {"sprite 2", DrawSpace::World, 0, 2, 0},  {"canvas b", DrawSpace::World, 0, 2, 1},
        {"back", DrawSpace::World, -1, 50, 0},    {"screen 2", DrawSpace::Screen, -5, 0, 0},
        {"front", DrawSpace::World, 0, 3, 0},     {"sprite 1", DrawSpace::World, 0, 2, 0},
    };
    const std::vector<std::string> expected = {"back",     "sprite 2", "sprite 1", "canvas a",
                                               "canvas b", "front",    "screen 1", "screen 2"};
    const void* storage = nullptr;
    for (int frame = 0; frame < 3; ++frame) {
        list.Clear();
        for (const Item& i : items) {
            DrawItem d;
            d.space = i.space;
            d.sortingLayer = i.layer;
            d.sortingOrder = i.order;
            d.batch = i.batch;
            DrawText t;
            t.text = i.name;
            d.shape = t;
            list.Add(d);
        }
        const auto& sorted = list.Sorted();
        std::vector<std::string> names;
        for (const DrawItem* d : sorted) names.push_back(std::get<DrawText>(d->shape).text);
        EXPECT_EQ(names, expected);
        if (frame == 0) storage = sorted.data();
        EXPECT_EQ(static_cast<const void*>(sorted.data()), storage) << "the order's storage is reused";
    }
}

}  // namespace
}  // namespace pb::test
