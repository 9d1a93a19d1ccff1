// Timed routines against the game clock, the time scale and their owners' lifetimes.
#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

namespace pb::test {
namespace {

// The routines here log a label as they get past a wait, so a test can read back what ran and
// when. The stamp is the scaled game clock, so even a realtime wait is recorded in game seconds.
class Host : public Component {
    PB_COMPONENT(Host)
  public:
    std::vector<std::pair<std::string, double>> marks;  // (what, game time)
    void Mark(const std::string& what) { marks.emplace_back(what, Time::timeAsDouble()); }

    Routine Waits(double s) {
        Mark("begin");
        co_await WaitForSeconds(s);
        Mark("game");
    }
    Routine Unscaled(double s) {
        co_await WaitForSecondsRealtime(s);
        Mark("unscaled");
    }
    Routine Child() {
        co_await WaitForSeconds(0.5);
        Mark("child");
    }
    Routine Parent() {
        co_await Child();
        Mark("parent");
        co_await Routine();  // an empty routine doesn't wait
        Mark("after-empty");
    }
    bool flag = false;
    Routine Until() {
        co_await WaitUntil([this] { return flag; });
        Mark("until");
    }
    Routine Forever() {
        while (true) {
            co_await NextFrame();
            Mark("frame");
        }
    }
};

class Routines : public EngineTest {
  protected:
    Host* host = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        host = SceneNode::Create("Host")->AddComponent<Host>();
    }
    // Gives the first mark of that name, so a label marked again later doesn't move the result; -1
    // means it was never reached.
    double TimeOf(const std::string& what) {
        for (auto& [w, t] : host->marks)
            if (w == what) return t;
        return -1;
    }
};

// Frames here are 1/60 s, so six steps put the clock at 0.1 and the game wait is due at 1.1. At
// half speed the first second adds only 0.5 to game time: the realtime wait ends there, stamped
// 0.6, and the game wait needs the second one.
TEST_F(Routines, WaitResumesOnTheFirstFrameAtOrPastTheDueTimeAndFollowsTimeScale) {
    runner.Step(6);  // t = 0.1
    host->StartRoutine(host->Waits(1.0));
    host->StartRoutine(host->Unscaled(1.0));
    // The body runs up to its first wait inside StartRoutine itself, so this mark is there before
    // another step.
    EXPECT_NEAR(TimeOf("begin"), 0.1, 1e-9);
    runner.SetTimeScale(0.5);
    runner.RunFor(1.0);
    EXPECT_EQ(TimeOf("game"), -1) << "half speed: only 0.5 s of game time passed";
    EXPECT_NEAR(TimeOf("unscaled"), 0.6, 1e-6);
    runner.RunFor(1.0);
    EXPECT_NEAR(TimeOf("game"), 1.1, 1e-6);

    runner.SetTimeScale(0);
    auto h = host->StartRoutine(host->Waits(0.1));
    runner.RunFor(5);
    EXPECT_TRUE(h.running()) << "a frozen clock never wakes a game-time wait";
}

TEST_F(Routines, NestedRoutinesAndConditionsResumeInOrder) {
    auto outer = host->StartRoutine(host->Parent());
    host->StartRoutine(host->Until());
    runner.RunFor(0.6);
    EXPECT_NEAR(TimeOf("child"), 0.5, 1e-6);
    EXPECT_NEAR(TimeOf("parent"), 0.5, 1e-6) << "the awaiting routine goes on in the same frame";
    EXPECT_NEAR(TimeOf("after-empty"), 0.5, 1e-6);
    EXPECT_FALSE(outer.running());
    EXPECT_EQ(TimeOf("until"), -1);
    host->flag = true;
    // RunFor(0.6) was 36 frames; the condition is looked at again on the 37th, which gives 37/60.
    runner.Step();
    EXPECT_NEAR(TimeOf("until"), 37.0 / 60.0, 1e-6);
}

TEST_F(Routines, StopByHandleStopsNestedChildrenToo) {
    auto h = host->StartRoutine(host->Parent());
    runner.Step();
    // Parent is waiting inside Child at this point, 1/60 s into its 0.5 s; without the nested
    // stop, Child would still mark during the next second.
    host->StopRoutine(h);
    runner.RunFor(1);
    EXPECT_EQ(TimeOf("child"), -1);
    EXPECT_EQ(engine.routines().runningCount(), 0u);
}

TEST_F(Routines, StopWithDeactivationAndDestructionButNotWithDisabling) {
    auto h = host->StartRoutine(host->Forever());
    host->SetEnabled(false);
    runner.Step(2);
    EXPECT_TRUE(h.running());
    EXPECT_EQ(host->marks.size(), 2u);
    host->node()->SetActive(false);
    // Deactivation takes effect at once, with no step in between.
    EXPECT_FALSE(h.running());
    host->node()->SetActive(true);
    EXPECT_FALSE(h.running()) << "reactivation doesn't restart routines";
    auto h2 = host->StartRoutine(host->Forever());
    Destroy(host->node());
    runner.Step(2);
    EXPECT_FALSE(h2.running());
}

TEST_F(Routines, InvokeCallsAfterTheDelayAndInactiveNodesCanNotStartRoutines) {
    int called = 0;
    host->Invoke([&] { ++called; }, 0.25f);
    runner.RunFor(0.2);
    // 0.25 s is 15 frames: 12 have run here and 18 after the next call, where a count of 1 also
    // shows that the call isn't repeated.
    EXPECT_EQ(called, 0);
    runner.RunFor(0.1);
    EXPECT_EQ(called, 1);
    host->node()->SetActive(false);
    EXPECT_FALSE(host->StartRoutine(host->Forever()));
    EXPECT_EQ(log.Count("Routine couldn't be started on Host of 'Host': its node is inactive"), 1);
}

}  // namespace
}  // namespace pb::test
