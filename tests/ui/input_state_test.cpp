// Raw input events become per-frame state; every phase of a quick touch or key press shows.
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "tests/support/EngineFixture.h"

namespace pb::test {
namespace {

class InputStateTest : public EngineTest {
  protected:
    // Initialised after the EngineTest base, so the engine already exists when the input state is
    // installed into it.
    InputState& in = InputState::Install(engine);
};

TEST_F(InputStateTest, TouchPhasesEachShowForAFrameEvenWhenEventsArriveTogether) {
    // All three events arrive before the first frame. Began takes that frame and Ended the next,
    // the move gets no frame of its own, and the last two passes of the loop find no touch.
    in.TouchDown(3, {100, 100});
    in.TouchMove(3, {110, 100});
    in.TouchUp(3, {120, 100});
    std::vector<TouchPhase> seen;
    for (int f = 0; f < 4; ++f) {
        runner.Step();
        for (const Touch& t : Input::touches()) seen.push_back(t.phase);
    }
    EXPECT_EQ(seen, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended}));
}

TEST_F(InputStateTest, MovesCarryPositionAndDeltaThenTheTouchRestsStationary) {
    in.TouchDown(1, {10, 10});
    runner.Step();
    // Two moves in one frame merge into one. The delta runs from the last frame's position to the
    // newest: (20, 30) - (10, 10) = (10, 20).
    in.TouchMove(1, {15, 10});
    in.TouchMove(1, {20, 30});
    runner.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.position, (Vec2{20, 30}));
    EXPECT_EQ(t.deltaPosition, (Vec2{10, 20}));
    runner.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2{});
    // The finger that is down has id 1, so an id of 0 can't have come from it.
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0) << "an index out of range reads as an empty touch";
}

TEST_F(InputStateTest, TwoFingersAreIndependent) {
    in.TouchDown(0, {1, 1});
    in.TouchDown(1, {2, 2});
    // Finger 0 goes up before any frame has run, yet it must show Began first. Its release waits a
    // frame without holding up finger 1.
    in.TouchUp(0, {1, 1});
    runner.Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    runner.Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    runner.Step();
    // An ended touch is still counted in the frame that reports its end and is gone in the next.
    EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(InputStateTest, QuickMouseClickAndKeyPressAreDownInOneFrameAndUpInTheNext) {
    in.MouseMove({300, 200});
    in.MouseButton(0, true);
    in.MouseButton(0, false);
    in.Key(KeyCode::Alpha0, true);
    in.Key(KeyCode::Alpha0, false);
    runner.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // The button reads as held in this frame although its release has already arrived.
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Alpha0));
    EXPECT_TRUE(Input::anyKeyDown());
    EXPECT_EQ(Input::mousePosition(), (Vec2{300, 200}));
    runner.Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Alpha0));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Alpha0));
    runner.Step();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::anyKeyDown());
}

TEST_F(InputStateTest, HeldKeyRepeatsAndOutOfRangeButtonsAreIgnored) {
    in.Key(KeyCode::Space, true);
    runner.Step();
    // The key is already down, so this is no new press and GetKeyDown stays false.
    in.Key(KeyCode::Space, true);  // auto-repeat from the window system
    runner.Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    // Buttons outside the range are dropped when fed in and read as not pressed when asked for,
    // negative numbers included.
    in.MouseButton(7, true);
    runner.Step();
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_FALSE(Input::GetMouseButtonDown(-1));
}

TEST_F(InputStateTest, ReleaseAllEndsTouchesButtonsAndKeys) {
    in.TouchDown(2, {5, 5});
    in.MouseButton(0, true);
    in.Key(KeyCode::Alpha3, true);
    // The press needs a frame of its own first, so that the frame after ReleaseAll can show the
    // ends and not the beginnings.
    runner.Step();
    in.ReleaseAll();
    runner.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Alpha3));
}

}  // namespace
}  // namespace pb::test
