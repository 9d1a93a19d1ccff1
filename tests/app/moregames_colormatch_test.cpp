// The colour match as a child plays it: fruits dragged onto the right box, the wrong box and
// nowhere, and a whole game of six rounds.
#include <gtest/gtest.h>

#include "app/moregames/colormatch/BasicFruitGame.h"
#include "app/moregames/colormatch/FruitDraggable.h"
#include "engine/anim/Puppet.h"
#include "tests/app/moregames_fixture.h"

namespace pb::test {
namespace {

// Plays a running colour match with simulated drags and judges it by its counters, log lines,
// sounds and box animations. SetUp opens the game from its hub tile and keeps a raw pointer to its
// component, which the tests read directly. Fruits are looked up by colour just before they are
// dragged, because a placed fruit is destroyed soon after and a later round needs fruits of its
// own.
class ColorMatch : public MoreGamesTest {
  protected:
    void SetUp() override {
        MoreGamesTest::SetUp();
        OpenGame("Colours");
        game = SceneNode::FindObjectOfType<BasicFruitGame>();
        ASSERT_NE(game, nullptr);
    }
    SceneNode* Fruit(const std::string& color) const {
        // A handle whose fruit has been destroyed gives null and is skipped, so the result is the
        // first living fruit of that colour, or nullptr when there is none.
        for (auto& h : game->spawnedFruits)
            if (SceneNode* f = h.Get(); f && f->GetComponent<FruitDraggable>()->fruitColor == color) return f;
        return nullptr;
    }
    void DragTo(SceneNode* fruit, Vec2 to) { input.Drag(Center(fruit), to, 0.3); }
    static std::string BoxAnimation(const std::string& box) {
        auto entry = SceneNode::Find(box)->GetComponentInChildren<Puppet>()->animationState()->GetCurrent(0);
        return entry ? entry->animation().name : "";
    }
    BasicFruitGame* game = nullptr;
};

TEST_F(ColorMatch, ARightDropPlacesTheFruitAndTheBoxCheers) {
    SceneNode* lemon = Fruit("yellow");
    ASSERT_NE(lemon, nullptr);
    // The handle shows later whether the node still exists; the raw pointer must not be used once
    // the fruit is destroyed.
    Handle<SceneNode> kept(lemon);
    DragTo(lemon, Center("Yellow Box"));
    EXPECT_TRUE(log.Contains("Success"));
    EXPECT_EQ(game->correctPlacements, 1);
    EXPECT_EQ(Sounding().count("Match Right"), 1u);
    EXPECT_EQ(BoxAnimation("Yellow Box"), "win yellow");
    EXPECT_TRUE(lemon->GetComponent<FruitDraggable>()->isPlaced);
    runner.RunFor(0.55);
    EXPECT_FALSE(kept);  // gone half a second later
    runner.RunFor(1.2);
    EXPECT_EQ(BoxAnimation("Yellow Box"), "rest yellow");
}

TEST_F(ColorMatch, AWrongDropSendsTheFruitBackAndADropElsewhereDoesSoSilently) {
    SceneNode* red = Fruit("red");
    const Vec2 start = Center(red);
    DragTo(red, Center("Purple Box"));
    EXPECT_TRUE(log.Contains("Wrong box"));
    EXPECT_EQ(Center(red), start);
    EXPECT_EQ(Sounding().count("Match Wrong"), 1u);
    EXPECT_EQ(BoxAnimation("Purple Box"), "lose purple");
    EXPECT_EQ(game->correctPlacements, 0);

    // The pause lets the first wrong-box sound end, and the log is emptied too, so the checks
    // below see only what the second drop causes.
    runner.RunFor(1.0);
    log.Clear();
    DragTo(red, {960, 900});
    EXPECT_EQ(Center(red), start);
    EXPECT_FALSE(log.Contains("Wrong box"));
    EXPECT_FALSE(log.Contains("Success"));
    EXPECT_EQ(Sounding().count("Match Wrong"), 0u);
}

TEST_F(ColorMatch, SixRoundsOfThreeRightDropsEndTheGame) {
    const struct {
        const char* color;
        const char* box;
    } drops[] = {{"yellow", "Yellow Box"}, {"red", "Red Box"}, {"purple", "Purple Box"}};
    for (int round = 1; round <= 6; ++round) {
        ASSERT_EQ(game->currentRound, round);
        for (auto& d : drops) DragTo(Fruit(d.color), Center(d.box));
        // Gives the game time to begin the next round before the loop checks currentRound again.
        runner.RunFor(1.1);
    }
    EXPECT_TRUE(log.Contains("Starting Round 6"));
    EXPECT_FALSE(log.Contains("Starting Round 7"));
    // Six rounds of three drops make 18, so a drop that was missed or counted twice shows up here.
    EXPECT_EQ(log.Count("Success"), 18);
    EXPECT_TRUE(log.Contains("Completed"));
    EXPECT_EQ(Sounding().count("Match Done"), 1u);
    runner.Step(2);
    EXPECT_TRUE(HomePanelShown());
    EXPECT_EQ(SceneNode::FindObjectOfType<BasicFruitGame>(), nullptr);
}

}  // namespace
}  // namespace pb::test
