// Scene loads: asynchronous completion, what is destroyed, what survives.
#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

namespace pb::test {
namespace {

// Counts frames and whole game seconds separately, so a test can tell whether updates and a
// routine both carried on through a load.
class Counter : public Component {
    PB_COMPONENT(Counter)
  public:
    int updates = 0;
    int ticks = 0;
    Routine Tick() {
        while (true) {
            co_await WaitForSeconds(1);
            ++ticks;
        }
    }

  protected:
    void Update() override { ++updates; }
};

class SceneLoads : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine.scenes().Register("A", [] { SceneNode::Create("InA"); });
        engine.scenes().Register("B", [] { SceneNode::Create("InB"); });
    }
};

TEST_F(SceneLoads, FinishesOnALaterFrameAndReplacesTheOldScene) {
    engine.scenes().LoadSceneNow("A");
    std::vector<std::string> loaded;
    engine.scenes().sceneLoaded.AddListener([&](const std::string& n) { loaded.push_back(n); });
    auto op = engine.scenes().LoadSceneAsync("B");
    ASSERT_TRUE(op);
    // The request alone changes nothing: A stays active and its node alive until the next step,
    // which swaps the scenes and completes the operation.
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(engine.scenes().activeSceneName(), "A");
    EXPECT_NE(SceneNode::Find("InA"), nullptr);
    runner.Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(engine.scenes().activeSceneName(), "B");
    EXPECT_EQ(SceneNode::Find("InA"), nullptr);
    EXPECT_NE(SceneNode::Find("InB"), nullptr);
    EXPECT_EQ(loaded, std::vector<std::string>{"B"});
}

// Records what Awake could see. seenAtAwake starts at -1, which tells an Awake that never ran from
// one that ran before setting was assigned and saw 0.
class Configured : public Component {
    PB_COMPONENT(Configured)
  public:
    int setting = 0;
    int seenAtAwake = -1;
    bool sawSibling = false;

  protected:
    void Awake() override {
        seenAtAwake = setting;
        sawSibling = SceneNode::Find("Later") != nullptr;
    }
};

TEST_F(SceneLoads, BuilderFieldsAreSetBeforeAwakeAndTheWholeSceneIsThere) {
    engine.scenes().Register("C", [] {
        // AddComponent returns before setting is assigned, so the 7 reaches Awake only if Awake
        // waits. Later is made after that, and finding it from Awake shows that the wait covers
        // the whole builder.
        SceneNode::Create("First")->AddComponent<Configured>()->setting = 7;
        SceneNode::Create("Later");
    });
    engine.scenes().LoadSceneNow("C");
    auto* c = SceneNode::Find("First")->GetComponent<Configured>();
    EXPECT_EQ(c->seenAtAwake, 7);
    EXPECT_TRUE(c->sawSibling);
}

TEST_F(SceneLoads, ANodeTheBuilderKeepsAcrossLoadsWakesWithTheScene) {
    engine.scenes().Register("D", [] {
        auto* keeper = SceneNode::Create("Keeper");
        // Marked before the component is added, so Configured joins a node already kept across
        // loads; its Awake must still wait for the 3.
        DontDestroyOnLoad(keeper);
        keeper->AddComponent<Configured>()->setting = 3;
    });
    engine.scenes().LoadSceneNow("D");
    SceneNode* keeper = SceneNode::Find("Keeper");
    ASSERT_NE(keeper, nullptr);
    EXPECT_EQ(keeper->GetComponent<Configured>()->seenAtAwake, 3);
}

TEST_F(SceneLoads, UnknownNameLogsAnErrorAndChangesNothing) {
    engine.scenes().LoadSceneNow("A");
    // An unknown name fails at the call with a null operation, so the step after it has no load to
    // finish.
    EXPECT_EQ(engine.scenes().LoadSceneAsync("Nowhere"), nullptr);
    runner.Step();
    EXPECT_EQ(engine.scenes().activeSceneName(), "A");
    EXPECT_NE(SceneNode::Find("InA"), nullptr);
    EXPECT_TRUE(log.Contains("Scene 'Nowhere' couldn't be loaded: no scene of that name is registered"));
}

TEST_F(SceneLoads, SurvivorsKeepStateAndRoutinesAndSceneNodesDie) {
    engine.scenes().LoadSceneNow("A");
    auto* keeper = SceneNode::Create("Keeper");
    auto* child = SceneNode::Create("KeeperChild", keeper);
    DontDestroyOnLoad(child);  // marks its root
    auto* kc = keeper->AddComponent<Counter>();
    kc->StartRoutine(kc->Tick());
    auto* local = SceneNode::Create("Local")->AddComponent<Counter>();
    local->StartRoutine(local->Tick());
    // A handle, since the plain pointer would dangle once the load destroys the component.
    Handle<Counter> hl(local);

    runner.RunFor(1.5);
    engine.scenes().LoadSceneAsync("B");
    runner.RunFor(2.0);
    EXPECT_FALSE(hl);
    ASSERT_EQ(SceneNode::Find("Keeper"), keeper);
    // 1.5 s and 2.0 s make 3.5 s, so seconds 1, 2 and 3 have ticked, and 90 + 120 frames make 210
    // updates: the load costs the survivor no frame. The one routine left is Keeper's; Local's
    // ended with its node.
    EXPECT_EQ(kc->ticks, 3);
    EXPECT_EQ(kc->updates, 210);
    EXPECT_EQ(engine.routines().runningCount(), 1u);
}

}  // namespace
}  // namespace pb::test
