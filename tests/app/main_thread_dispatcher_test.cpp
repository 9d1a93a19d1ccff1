// Work from other threads reaches the main thread once per frame, in order, exceptions contained.
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "app/ads/MainThreadDispatcher.h"
#include "tests/support/EngineFixture.h"

namespace pb::test {
namespace {

class Dispatcher : public EngineTest {};

TEST_F(Dispatcher, RunsQueuedWorkNextFrameInOrderAndSurvivesAThrowingAction) {
    std::vector<int> ran;
    // Fetched on the main thread before the worker starts, so the worker only enqueues and never
    // creates the instance.
    auto& d = MainThreadDispatcher::Instance();
    std::thread worker([&] {
        d.Enqueue([&] { ran.push_back(1); });
        d.Enqueue([&] { throw std::runtime_error("boom"); });
        d.Enqueue([&] {
            ran.push_back(3);
            d.Enqueue([&] { ran.push_back(4); });  // waits for the next frame
        });
    });
    // After the join all three actions are queued and no other thread touches the vector. That it
    // is still empty shows that Enqueue did not run them on the spot.
    worker.join();
    EXPECT_TRUE(ran.empty());
    runner.Step();
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    ASSERT_FALSE(log.lines().empty());
    // rfind from position 0 tests for a prefix, so whatever follows the line break may vary.
    EXPECT_EQ(log.lines()[0].text.rfind("MainThreadDispatcher: Error in action execution: boom\n", 0), 0u);
    runner.Step();
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 4}));
    d.Enqueue(nullptr);
    EXPECT_TRUE(log.Contains("MainThreadDispatcher: Trying to enqueue a null action"));
}

TEST_F(Dispatcher, IsOnePersistentInstanceAndASecondOneRemovesItsNode) {
    auto& d = MainThreadDispatcher::Instance();
    EXPECT_EQ(&MainThreadDispatcher::Instance(), &d);
    EXPECT_EQ(d.node()->name(), "MainThreadDispatcher");
    // The second dispatcher comes in with a scene change, so the test shows two things: the first
    // outlives the old scene, and the newcomer takes its whole node away, not just the component.
    engine.scenes().Register("Later",
                             [] { SceneNode::Create("Extra")->AddComponent<MainThreadDispatcher>(); });
    engine.scenes().LoadSceneAsync("Later");
    runner.Step(2);
    EXPECT_EQ(SceneNode::Find("Extra"), nullptr);
    EXPECT_EQ(&MainThreadDispatcher::Instance(), &d);
}

}  // namespace
}  // namespace pb::test
