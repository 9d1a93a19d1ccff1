// Parental gate: a sum question on the main canvas, decided by one tap.
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "app/cloud/AdultManager.h"
#include "app/content/ParentalGate.h"
#include "app/content/UiKit.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputDriver.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineFixture.h"

namespace pb::test {
namespace {

// Drives the parental gate from the tap on the screen to the callback it ends in. The fixture puts
// a full-screen button behind the gate, and Open picks a random seed that yields the wanted
// question, shows the panel and lets a frame pass. The tests then tap nodes by name or position
// and read the counters that the two callbacks and the button behind raise. Those counters live
// for a whole test, so tests with several openings reset the ones they compare. A last test,
// outside the fixture, checks how evenly the questions are drawn.
class Gate : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        canvas = UiKit::MainCanvas();
        // Something behind the gate that must not see the gate's taps.
        UiKit::BigButton(canvas, "About", "About", {0, 0, 1920, 1080}, Color::White())
            ->onClick.AddListener([this] { ++behind; });
        gate = ParentalGate::AddTo(SceneNode::Create("Gate"));
        runner.Step();
    }

    // Opens the gate on the question first+second= (the draw is seeded to give it).
    void Open(int first, int second, bool withActions = true) {
        std::optional<uint64_t> seed;
        // Tries seeds in turn until the first draw after seeding is the wanted pair. This works
        // only while the gate's own draw is the first use of the generator after the seed is set.
        for (uint64_t s = 1; s < 100000 && !seed; ++s) {
            Random::InitState(s);
            if (gate->CreateTwoNumbersWithSumLessThan10() == std::pair{first, second}) seed = s;
        }
        // A fatal assertion leaves only the function it stands in, which must return void, as Open
        // does.
        ASSERT_TRUE(seed);
        // The search has already used up numbers from this seed, so it is set again for the gate
        // to draw the same pair.
        Random::InitState(*seed);
        if (withActions)
            gate->ShowAdultPanel([this] { ++passed; }, [this] { ++refused; });
        else
            gate->ShowAdultPanel({}, {});
        runner.Step();
    }
    // Sends the tap through the input driver at the centre of the node's screen rectangle, so
    // whatever lies on top at that point receives it, as with a finger.
    void TapNode(const std::string& name) {
        SceneNode* n = SceneNode::Find(name);
        ASSERT_NE(n, nullptr) << name;
        Rect r;
        ASSERT_TRUE(n->transform().ScreenRect(r));
        input.Tap(r.center());
    }
    // The placeholder makes a missing question fail the comparison with a readable text instead of
    // dereferencing null.
    std::string QuestionText() const {
        SceneNode* q = SceneNode::Find("Question");
        return q ? q->GetComponent<Text>()->text : "(no question)";
    }
    // The panel is recognised by the name of its instance, the template's name plus "(Clone)".
    // Callers step a frame after the closing tap before they expect it gone.
    static bool PanelShown() {
        return SceneNode::Find(std::string(ParentalGate::TemplateName) + "(Clone)") != nullptr;
    }

    SceneNode* canvas = nullptr;
    AdultManager* gate = nullptr;
    InputDriver input{engine};
    int passed = 0, refused = 0, behind = 0;
};

TEST_F(Gate, OneTapOnAnAnswerDecidesAndRemovesThePanel) {
    struct Case {
        const char* tap;
        int passed, refused;
    } cases[] = {{"PC_7", 1, 0}, {"PC_6", 0, 1}, {"PC_10", 0, 1}};
    // With 3+4 the right answer is 7, so PC_7 passes, while the neighbour 6 and the largest answer
    // 10 are both refused.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tap);
        passed = refused = 0;
        Open(3, 4);
        EXPECT_EQ(QuestionText(), "3+4=");
        EXPECT_EQ(gate->sum, 7);
        TapNode(c.tap);
        runner.Step();
        EXPECT_EQ(passed, c.passed);
        EXPECT_EQ(refused, c.refused);
        EXPECT_FALSE(PanelShown());
        // This counter is not reset between the cases, so a tap that leaked through in an earlier
        // one would show here too.
        EXPECT_EQ(behind, 0);
    }
}

TEST_F(Gate, BothCloseButtonsRefuse) {
    for (const char* close : {"AdultCloseButton", "AdultClosePanel"}) {
        SCOPED_TRACE(close);
        passed = refused = 0;
        Open(2, 5);
        // TapNode would aim at the middle of the dimmed screen, where the card can lie on top, so
        // fixed points are used: (960, 900) on the card must leave the gate open, and (80, 540)
        // near the left edge must close it.
        if (std::string(close) == "AdultClosePanel") {
            // The dimmed screen closes the gate beside the card; the card itself takes taps quietly.
            input.Tap({960, 900});
            runner.Step();
            EXPECT_TRUE(PanelShown());
            input.Tap({80, 540});
        } else {
            TapNode(close);
        }
        runner.Step();
        EXPECT_EQ(passed, 0);
        EXPECT_EQ(refused, 1);
        EXPECT_FALSE(PanelShown());
    }
    EXPECT_EQ(behind, 0) << "nothing behind the gate sees its taps";
}

TEST_F(Gate, WithoutActionsThePanelStillCloses) {
    // With 1+4 the three taps are the right answer, a wrong one and the close button, so each way
    // out is taken with empty callbacks.
    for (const char* tap : {"PC_5", "PC_4", "AdultCloseButton"}) {
        Open(1, 4, false);
        TapNode(tap);
        runner.Step();
        EXPECT_FALSE(PanelShown()) << tap;
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(Gate, ZeroPlusZeroHasNoRightAnswerButton) {
    // The sum 0 can be drawn, but the buttons tapped here run from 1 to 10, so each one has to
    // count as a refusal.
    for (int answer = 1; answer <= 10; ++answer) {
        passed = refused = 0;
        Open(0, 0);
        EXPECT_EQ(QuestionText(), "0+0=");
        TapNode("PC_" + std::to_string(answer));
        runner.Step();
        EXPECT_EQ(passed, 0);
        EXPECT_EQ(refused, 1);
    }
}

TEST_F(Gate, EachOpeningEndsExactlyOnce) {
    // Two taps in the frame of the decision: only the first counts.
    Open(3, 4);
    // Invoking the buttons directly skips the input driver and steps no frame, so all three calls
    // fall before the panel's removal is checked or a new frame begins.
    Button* right = SceneNode::Find("PC_7")->GetComponent<Button>();
    right->onClick.Invoke();
    right->onClick.Invoke();
    SceneNode::Find("PC_1")->GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(passed, 1);
    EXPECT_EQ(refused, 0);

    // Opening again while open ends the first opening as a refusal; one panel shows.
    runner.Step();
    passed = refused = 0;
    Open(3, 4);
    Open(2, 2);
    EXPECT_EQ(refused, 1);
    // Counts by walking all live roots, because a lookup by name returns one node and would hide a
    // second panel.
    int questions = 0;
    for (SceneNode* r : SceneNode::LiveRoots())
        r->Walk([&](SceneNode* node) { questions += node->name() == "Question"; });
    EXPECT_EQ(questions, 1);
    TapNode("PC_4");
    runner.Step();
    EXPECT_EQ(passed, 1);
    // Two openings, two endings: the refusal of the abandoned 3+4 and the pass of 2+2.
    EXPECT_EQ(refused, 1);
}

TEST_F(Gate, WithoutAMainCanvasTheGateStaysShut) {
    // The gate sits on a node of its own, so it outlives the canvas and can still be asked to
    // open.
    Destroy(canvas);
    runner.Step();
    gate->ShowAdultPanel([this] { ++passed; }, [this] { ++refused; });
    EXPECT_EQ(passed, 0);
    // No frame is stepped after the request, so the refusal has to arrive within the call itself.
    EXPECT_EQ(refused, 1);
    EXPECT_FALSE(gate->isOpen());
    EXPECT_TRUE(log.Contains("[AdultManager] Cannot show the gate: the scene has no \"Main Canvas\""));
}

TEST_F(Gate, TheSceneFindsItsGate) {
    EXPECT_EQ(AdultManager::Instance(), gate);
    Destroy(gate->node());
    runner.Step();
    EXPECT_EQ(AdultManager::Instance(), nullptr);
}

TEST(GateNumbers, EveryPairWithSumAtMostTenIsEquallyLikely) {
    AdultManager gate;
    Random::InitState(7);
    // For a first number of 0 there are 11 possible partners, for 1 there are 10, and so on down
    // to 1 for 10, which adds up to 66 pairs. At 400 draws per pair that makes 26400.
    const int perPair = 400, draws = 66 * perPair;
    std::map<std::pair<int, int>, int> counts;
    for (int i = 0; i < draws; ++i) {
        auto p = gate.CreateTwoNumbersWithSumLessThan10();
        // A sum of exactly 10 is allowed, whatever the method's name says.
        ASSERT_TRUE(p.first >= 0 && p.second >= 0 && p.first + p.second <= 10) << p.first << "+" << p.second;
        ++counts[p];
    }
    ASSERT_EQ(counts.size(), 66u);
    double chiSquare = 0;
    // Adds the squared deviation over the expected count for each pair: a pair drawn 420 times
    // adds 20 * 20 / 400 = 1. The fixed seed makes the result repeatable.
    for (auto& [pair, n] : counts) chiSquare += double(n - perPair) * (n - perPair) / perPair;
    EXPECT_LT(chiSquare, 107.3) << "65 degrees of freedom, p = 0.001";
}

}  // namespace
}  // namespace pb::test
