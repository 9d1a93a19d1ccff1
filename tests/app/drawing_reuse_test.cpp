// The live scenes drawn by a renderer that reuses unchanged frames and the snapshot of unchanged
// backdrops, frame by frame beside a renderer that draws everything afresh: while a child plays
// (puppets dance, pop-ups fade, a masked list scrolls, the scene changes) not one pixel differs.
#include <gtest/gtest.h>

#include "app/shell/SceneNavigator.h"
#include "engine/backend/Renderer.h"
#include "engine/core/Camera.h"
#include "engine/core/DrawList.h"
#include "tests/support/AppFixture.h"

namespace pb::test {
namespace {

constexpr int kWidth = 480, kHeight = 270;  // small, for speed; the layout scales

class DrawingReuse : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        // Handlers of a phase run in the order added: the fresh drawing sees the list before the
        // reusing renderer draws and clears it; the comparison comes last.
        fresh = Renderer::CreateSoftware(kWidth, kHeight);
        reused = Renderer::CreateSoftware(kWidth, kHeight);
        ASSERT_TRUE(fresh && reused);
        drawFresh = engine.AddPhaseHandler(Phase::Present, [this] {
            Camera* camera = Camera::main();
            fresh->Invalidate();
            fresh->Render(engine.Service<DrawList>(),
                          camera ? camera->backgroundColor : Color::Hex(0x8fd3ff));
        });
        reused->Attach(engine);
        compare = engine.AddPhaseHandler(Phase::Present, [this] { Compare(); });
        Launch();
    }
    void TearDown() override {
        engine.RemovePhaseHandler(Phase::Present, drawFresh);
        engine.RemovePhaseHandler(Phase::Present, compare);
        reused->Detach();
        AppTest::TearDown();
    }
    void Compare() {
        std::vector<uint32_t> a, b;
        ASSERT_TRUE(reused->ReadPixels(a));
        ASSERT_TRUE(fresh->ReadPixels(b));
        ASSERT_EQ(a.size(), b.size());
        int differing = 0;
        for (size_t i = 0; i < a.size(); ++i) differing += a[i] != b[i];
        if (differing) {
            ++framesDiffering;
            if (firstDiffering.empty())
                firstDiffering = engine.scenes().activeSceneName() + " frame " +
                                 std::to_string(engine.clock().frameCount());
        }
        ++framesCompared;
        keptItems += reused->lastItemsFromSnapshot();
    }
    void Open(const std::string& scene) {
        SceneNavigator::NavigateTo(scene);
        runner.RunUntil([&] { return engine.scenes().activeSceneName() == scene; }, 5);
        ASSERT_EQ(engine.scenes().activeSceneName(), scene);
        Settle();
    }
    Vec2 Center(const std::string& name) {
        Rect r;
        SceneNode* n = SceneNode::Find(name);
        EXPECT_TRUE(n && n->transform().ScreenRect(r)) << name;
        return r.center();
    }
    void ExpectSamePixelsWithReuse() {
        EXPECT_EQ(framesDiffering, 0) << "first at " << firstDiffering;
        EXPECT_GT(framesCompared, 60);
        EXPECT_GT(reused->framesDrawn(), 0u);
        EXPECT_GT(keptItems, 0u) << "the snapshot was used";
    }

    std::unique_ptr<Renderer> fresh, reused;
    ListenerToken drawFresh{}, compare{};
    int framesCompared = 0, framesDiffering = 0;
    size_t keptItems = 0;
    std::string firstDiffering;
};

TEST_F(DrawingReuse, InstrumentsPlayedShowWhatAFullDrawingShows) {
    Open("Instruments");
    runner.RunFor(0.5);
    for (const char* key : {"Key 2", "Key 5", "Key 8"}) {  // the player dances, pop-ups rise and fade
        ASSERT_TRUE(TapNode(key));
        runner.RunFor(0.3);
    }
    ASSERT_TRUE(TapNode("Violin Selector"));  // another player walks on
    runner.RunFor(0.5);
    const Vec2 slot = Center("SELECTEDBG");
    input.Drag({slot.x, 300}, {slot.x, 700}, 0.2);  // the masked music list scrolls
    runner.RunFor(0.5);
    ExpectSamePixelsWithReuse();
}

TEST_F(DrawingReuse, HomeAndAWayOutShowWhatAFullDrawingShows) {
    Open("HomeScene");
    runner.RunFor(1.0);
    ASSERT_TRUE(TapNode("Instruments Tile"));  // the tile answers and the scene changes
    runner.RunUntil([&] { return engine.scenes().activeSceneName() == "Instruments"; }, 5);
    runner.RunFor(0.3);
    ExpectSamePixelsWithReuse();
}

}  // namespace
}  // namespace pb::test
