// Dress-up as a child plays it: clothes dragged from the palette onto the bear, onto the wrong
// zone and onto nothing.
#include <gtest/gtest.h>

#include "app/moregames/dressup/DressupManager.h"
#include "app/moregames/dressup/SimpleAnimationController.h"
#include "engine/anim/Puppet.h"
#include "tests/app/moregames_fixture.h"

namespace pb::test {
namespace {

// Drags clothes from the palette and reads the outcome from two puppets and the manager's state.
// On the bear, track 0 carries the emotion or idle animation, while clothes go on higher tracks,
// such as track 1 for hats. The penguin's reaction is read from its own track 0. Each drag works
// on a "(Clone)" copy, so the tests also check that no copy is left over.
class Dressup : public MoreGamesTest {
  protected:
    void SetUp() override {
        MoreGamesTest::SetUp();
        OpenGame("Dress Up");
        manager = SceneNode::FindObjectOfType<DressupManager>();
        ASSERT_NE(manager, nullptr);
        bear = SceneNode::Find("Bear")->GetComponent<Puppet>()->animationState();
        penguin = manager->penguinPuppet->animationState();
    }
    static std::string On(AnimationState* state, int track) {
        auto entry = state->GetCurrent(track);
        return entry ? entry->animation().name : "";
    }
    void DragItem(const std::string& item, Vec2 to) { input.Drag(Center(item), to, 0.3); }
    DressupManager* manager = nullptr;
    // This is the engine's AnimationState, the object that holds the tracks; DressupManager has a
    // nested type of the same name, which the tests write in full.
    AnimationState* bear = nullptr;
    AnimationState* penguin = nullptr;
};

TEST_F(Dressup, AHatOnTheHeadIsWornAndEveryoneIsHappy) {
    DragItem("Red Hat", Center("Head Zone"));
    EXPECT_EQ(On(bear, 1), "track_1/hat/red");
    EXPECT_TRUE(bear->GetCurrent(1)->loop());
    // rfind with position 0 returns 0 only if the name starts with this text, so whatever follows
    // the prefix is accepted.
    EXPECT_EQ(On(bear, 0).rfind("track_0/emotion/happy", 0), 0u);
    EXPECT_EQ(manager->currentState, DressupManager::AnimationState::TouchReaction);
    EXPECT_TRUE(On(penguin, 0) == "happy" || On(penguin, 0) == "very happy");
    EXPECT_EQ(SceneNode::Find("Red Hat(Clone)"), nullptr);  // the bear wears it; the copy is gone

    runner.RunFor(3.2);  // the emotion and the reaction are over
    EXPECT_EQ(On(bear, 0), "idle");
    // The emotion played on track 0, so its end must leave the looping hat on track 1 untouched.
    EXPECT_EQ(On(bear, 1), "track_1/hat/red");
    EXPECT_EQ(manager->currentState, DressupManager::AnimationState::Idle);
    EXPECT_EQ(On(penguin, 0), "resting");
}

TEST_F(Dressup, AZoneOfAnotherTrackRefusesTheItemYetTheReactionIsHappy) {
    DragItem("Pink Scarf", Center("Feet Zone"));
    EXPECT_TRUE(log.Contains("Track index 2 not accepted by this zone"));
    // Neither the scarf's own track 2 nor track 3 may hold an entry after the refusal.
    EXPECT_EQ(bear->GetCurrent(2), nullptr);
    EXPECT_EQ(bear->GetCurrent(3), nullptr);
    EXPECT_TRUE(On(penguin, 0) == "happy" || On(penguin, 0) == "very happy");
    // One frame passes before the check that the copy is gone.
    runner.Step();
    EXPECT_EQ(SceneNode::Find("Pink Scarf(Clone)"), nullptr);
}

TEST_F(Dressup, APaletteCopyDroppedOnNothingGoesAwayAndThePaletteItemStays) {
    const Vec2 home = Center("Blue Hat");
    DragItem("Blue Hat", {200, 500});
    runner.Step();
    EXPECT_EQ(SceneNode::Find("Blue Hat(Clone)"), nullptr);
    EXPECT_EQ(Center("Blue Hat"), home);
    EXPECT_EQ(On(penguin, 0), "not happy");
    EXPECT_EQ(On(bear, 0).rfind("track_0/emotion/wrong", 0), 0u);
    EXPECT_EQ(bear->GetCurrent(1), nullptr);

    // The palette item gives a fresh copy every time.
    DragItem("Blue Hat", Center("Head Zone"));
    EXPECT_EQ(On(bear, 1), "track_1/hat/blue");
}

}  // namespace
}  // namespace pb::test
