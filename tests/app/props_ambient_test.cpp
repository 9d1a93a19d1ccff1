// The ambient props on a bare engine: a tappable sound object, a wandering butterfly and a
// character playing random animations, with the known test skeleton.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/props/BubbleFloat.h"
#include "app/props/ButterflyRandomFlight.h"
#include "app/props/RandomRigAnimator.h"
#include "app/props/SoundObjectController.h"
#include "engine/core/Camera.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/SceneNode.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/InputDriver.h"
#include "tests/support/SectionFixture.h"

namespace pb::test {
namespace {

// Runs each prop alone on its own node, sets its public fields directly and steps the engine to
// watch what it does. The tests check rules that must hold in every frame or over a long run,
// because two of the props move freely and one picks its animations at random. Limits are
// therefore ranges around a known centre, and a separate check for movement keeps a prop that
// stands still from passing.
class Props : public SectionTest {
  protected:
    InputDriver input{engine};
};

TEST_F(Props, ATapDuringTheAnimationRestartsTheSoundButNotTheAnimation) {
    SceneNode* frog = SceneNode::Create("Frog");
    // The puppet sits on a child and is there before the controller is added, since the log line
    // is expected right after AddComponent, with no frame between.
    Puppet* puppet = AddPuppet(SceneNode::Create("Rig", frog));
    auto* sound = frog->AddComponent<SoundObjectController>();
    EXPECT_TRUE(log.Contains("Found Puppet for sound object: Frog"));
    sound->objectSound = Tone("Ribbit", 2.0f);
    sound->animationNames = {"happy"};
    runner.Step();
    ASSERT_NE(frog->GetComponent<BoxCollider2D>(), nullptr) << "a tap area of its own";
    frog->GetComponent<BoxCollider2D>()->SetSize({2, 2});

    const Vec2 at = Camera::WorldToScreen({0, 0, 0}).xy();
    input.Tap(at);
    AudioSource* source = sound->audioSource.Get();
    ASSERT_TRUE(source->isPlaying());
    // The entry stands for this one play of the animation: finding the same pointer later shows
    // that it was not restarted.
    TrackEntryPtr first = puppet->animationState()->GetCurrent(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->animation().name, "happy");
    EXPECT_TRUE(sound->isAnimationPlaying);
    // Long enough for the source's time to be clearly above zero, so that a restart shows as a
    // smaller value; the tone lasts 2 s and is still playing.
    runner.RunFor(0.25);
    const float heard = source->time();
    input.Tap(at);
    EXPECT_LT(source->time(), heard) << "the sound starts again";
    EXPECT_EQ(puppet->animationState()->GetCurrent(0), first) << "the animation plays on";
    runner.RunFor(Seconds("happy"));
    EXPECT_FALSE(sound->isAnimationPlaying);
    input.Tap(at);
    EXPECT_NE(puppet->animationState()->GetCurrent(0), first) << "a tap after its end plays one again";

    sound->animationNames = {"no such move"};
    // The last tap started an animation and left this flag set; clearing it lets PlayAnimation be
    // tried as on an idle object.
    sound->isAnimationPlaying = false;
    sound->PlayAnimation();
    EXPECT_TRUE(log.Contains("Animation 'no such move' not found for object: Frog"));
}

TEST_F(Props, AButterflyOnItsTargetFliesOnAndNeverLeavesItsBox) {
    SceneNode* node = SceneNode::Create("Butterfly");
    auto* flight = node->AddComponent<ButterflyRandomFlight>();
    // The range is the full size of the box: 2 by 1 around the origin lets x reach 1 and y reach
    // 0.5 either way. Targets stay 0.15 further in, at most 0.85 and 0.35.
    flight->flightRange = {2, 1};
    flight->turnSpeed = 90;  // slow turns: it meets the edges while turning
    runner.Step();
    // Its target right where it is: it picks a direction instead of stopping.
    flight->currentTarget = flight->basePosition;
    flight->targetReachedDistance = 0;
    flight->nextRetargetTime = 5;
    const Vec2 before = flight->basePosition;
    runner.Step();
    EXPECT_GT(Vec2::Distance(flight->basePosition, before), 0.001f);

    flight->targetReachedDistance = 0.15f;
    for (int i = 0; i < 1200; ++i) {
        runner.Step();
        const Vec3 p = node->transform().position();
        ASSERT_LE(std::abs(p.x), 1.0f + 1e-5f);
        ASSERT_LE(std::abs(p.y), 0.5f + 1e-5f);
        ASSERT_LE(std::abs(flight->currentTarget.x), 1.0f - 0.15f + 1e-5f);
        ASSERT_LE(std::abs(flight->currentTarget.y), 0.5f - 0.15f + 1e-5f);
    }
    // DeltaAngle compares round the circle, so 359 and -1 degrees count as equal.
    EXPECT_NEAR(Mathf::DeltaAngle(node->transform().rotation(), flight->currentHeadingDeg), 0, 1e-3)
        << "it faces its way";
}

TEST_F(Props, EachRandomAnimationPlaysThreeTimesInARow) {
    SceneNode* node = SceneNode::Create("Dancer");
    Puppet* puppet = AddPuppet(node);
    node->AddComponent<RandomRigAnimator>()->timesPerAnimation = 3;
    std::vector<std::string> played;
    runner.Step();
    // The first animation is already under way when the listener is added, so the first run may be
    // recorded incompletely.
    puppet->animationState()->complete.AddListener(
        [&](TrackEntry& e) { played.push_back(e.animation().name); });
    runner.RunFor(40);
    ASSERT_GE(played.size(), 9u);
    // Runs of three, after the first run (which started before the listener).
    size_t start = 0;
    while (start < played.size() && played[start] == played[0]) ++start;
    // With AA BBB CC recorded, start is 2 and only BBB is compared; the unfinished run at the end
    // is left out by the i + 3 limit.
    for (size_t i = start; i + 3 <= played.size(); i += 3) {
        SCOPED_TRACE(i);
        EXPECT_EQ(played[i], played[i + 1]);
        EXPECT_EQ(played[i], played[i + 2]);
    }
}

TEST_F(Props, ABubbleStaysNearWhereItStarted) {
    SceneNode* node = SceneNode::Create("Bubble");
    // The position is set before the component is added, so the bubble floats around (3, 2): x
    // from 2.5 to 3.5 and y from 1.75 to 2.25.
    node->transform().SetPosition({3, 2, 0});
    auto* bubble = node->AddComponent<BubbleFloat>();
    bubble->movementRadius = 0.5f;
    runner.Step();
    float moved = 0;
    for (int i = 0; i < 300; ++i) {
        runner.Step();
        const Vec3 p = node->transform().position();
        ASSERT_LE(std::abs(p.x - 3), 0.5f + 1e-4f);
        ASSERT_LE(std::abs(p.y - 2), 0.25f + 1e-4f) << "half as far up and down";
        moved = std::max(moved, std::abs(p.x - 3));
    }
    // A bubble that never moved would pass the limits above, so some sideways drift is required as
    // well.
    EXPECT_GT(moved, 0.02f);
}

}  // namespace
}  // namespace pb::test
