// Animator state machines: name hashes, state lookups, playing at a normalised time, speed,
// rebinding, and clips that drive transforms and colours.
#include <gmock/gmock.h>

#include "engine/anim/Animator.h"
#include "engine/anim/ColorTarget.h"
#include "engine/core/Format.h"
#include "engine/core/SpriteRenderer.h"
#include "tests/anim/AnimFixture.h"

namespace pb::test {
namespace {

// Stores the colour it is given, so a test can read back what a clip's colour curve wrote through
// the ColorTarget interface.
struct Tinted : Component, ColorTarget {
    PB_COMPONENT(Tinted)
  public:
    Color color = Color::White();
    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }
};

// Every test starts from the same small tree, a figure with one child, and a controller with two
// layers. The clips use round lengths and mostly linear curves so that expected values can be
// worked out by hand.
class AnimatorTest : public AnimTest {
  protected:
    // "Base Layer": idle (2 s, bobs the node up by 1 at its middle) and playing (1 s, turns the
    // child "Arm" to 90 and fades its colour out); "Face" layer: blink (0.5 s, scales the node).
    void SetUp() override {
        AnimTest::SetUp();
        auto idle = std::make_shared<AnimationClip>();
        idle->name = "idle";
        idle->length = 2;
        // The empty path means the animator's own node. The flat tangents ease the curve in and
        // out, but it still passes 0.5 at 0.5 s.
        idle->Add("", ClipProperty::PositionY, AnimationCurve({{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 0, 0, 0}}));
        auto playing = std::make_shared<AnimationClip>();
        playing->name = "playing";
        playing->length = 1;
        // Playing must hold its end pose; idle keeps the default and loops.
        playing->loop = false;
        // "Arm" is looked up as a child of the animator's node, so it has to match the name given
        // to that node below.
        playing->Add("Arm", ClipProperty::Rotation, AnimationCurve::Linear(0, 0, 1, 90))
            .Add("Arm", ClipProperty::ColorA, AnimationCurve::Linear(0, 1, 1, 0));
        auto blink = std::make_shared<AnimationClip>();
        blink->length = 0.5f;
        blink->Add("", ClipProperty::ScaleY, AnimationCurve::Linear(0, 1, 0.5f, 0.5f));
        auto c = std::make_shared<AnimatorController>();
        c->AddLayer("Base Layer");
        c->AddState(0, "idle", idle);
        c->AddState(0, "playing", playing);
        c->AddLayer("Face");
        // A state without a clip drives nothing, so the scale is left alone until blink is played.
        c->AddState(1, "open", nullptr);
        c->AddState(1, "blink", blink);
        // Held as const from here on: the controller is finished before the animator gets it.
        controller = c;

        node = SceneNode::Create("Figure");
        arm = SceneNode::Create("Arm", node);
        tint = arm->AddComponent<Tinted>();
        animator = node->AddComponent<Animator>();
        animator->controller = controller;
    }

    std::shared_ptr<const AnimatorController> controller;
    SceneNode* node = nullptr;
    SceneNode* arm = nullptr;
    Tinted* tint = nullptr;
    Animator* animator = nullptr;
};

// The 32 bits of the CRC are read as a signed number, so values from 2^31 up come out negative:
// 3693393173 for "idle" becomes -601574123. A full path hashes differently from its short name, so
// lookups have to accept both.
TEST(AnimatorHash, IsCrc32OfTheNameAsASignedInteger) {
    EXPECT_EQ(Animator::StringToHash("idle"), -601574123);
    EXPECT_EQ(Animator::StringToHash("Base Layer.idle"), -178524345);
    EXPECT_EQ(Animator::StringToHash("playing"), -738642974);
    EXPECT_EQ(Animator::StringToHash(""), 0);
}

// The search stays on the layer asked for: blink exists, but not on layer 0. Layers 2 and -1 don't
// exist and simply find nothing, and "Idle" fails because the hash depends on case.
TEST_F(AnimatorTest, StatesAreFoundByShortNameOrFullPathHashOnTheirLayer) {
    struct Case {
        const char* name;
        int layer;
        bool found;
    };
    for (Case c : {Case{"idle", 0, true}, Case{"Base Layer.idle", 0, true}, Case{"playing", 0, true},
                   Case{"blink", 0, false}, Case{"Face.blink", 1, true}, Case{"idle", 1, false},
                   Case{"idle", 2, false}, Case{"idle", -1, false}, Case{"Idle", 0, false}})
        EXPECT_EQ(animator->HasState(c.layer, Animator::StringToHash(c.name)), c.found)
            << c.name << " on " << c.layer;
    EXPECT_EQ(animator->layerCount(), 2);
}

// Idle lasts 2 s, so 0.5 s is a normalised time of 0.25. After 2.5 s it is 1.25: the whole part
// counts finished loops and the fraction is the place in the clip, so the node is back at the same
// height.
TEST_F(AnimatorTest, StartsInTheDefaultStatesAndAnimatesEveryFrame) {
    runner.RunFor(0.5);
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("idle"));
    EXPECT_TRUE(info.IsName("Base Layer.idle"));
    EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Base Layer.idle"));
    EXPECT_FLOAT_EQ(info.length, 2);
    EXPECT_NEAR(info.normalizedTime, 0.25, 0.01);
    EXPECT_NEAR(node->transform().localPosition().y, 0.5, 0.05);
    runner.RunFor(2);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.25, 0.01) << "not wrapped";
    EXPECT_NEAR(node->transform().localPosition().y, 0.5, 0.05) << "the clip loops";
}

TEST_F(AnimatorTest, PlayAtANormalisedTimeAndEvaluateNow) {
    animator->Play("playing", 0, 0.5f);
    // An update of zero seconds applies the state just chosen without moving it on, so the values
    // are exact: half of 90 degrees and half the alpha.
    animator->Update(0);
    EXPECT_FLOAT_EQ(arm->transform().localRotation(), 45);
    EXPECT_FLOAT_EQ(tint->color.a, 0.5f);
    EXPECT_FLOAT_EQ(node->transform().localPosition().y, 0) << "what idle drove goes back to its value";
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("playing"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f);
    // A normalised time past the end is kept; a clip that doesn't loop holds its end pose.
    animator->Play(Animator::StringToHash("Base Layer.playing"), -1, 3.5f);
    // The layer was passed as -1, and the state is still found on layer 0 by its full path hash.
    animator->Update(0);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 3.5f);
    EXPECT_FLOAT_EQ(arm->transform().localRotation(), 90);
    // The other layer plays on its own.
    animator->Play("blink", 1, 0.5f);
    animator->Update(0);
    // Half of the 0.5 s blink is 0.25 s, where the scale is half way from 1 to 0.5.
    EXPECT_FLOAT_EQ(node->transform().localScale().y, 0.75f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("playing"));
}

// At speed 2 a quarter second moves the one-second clip on by 0.5, from 0.25 to 0.75. If the
// disabled animator still ran, the last half second would take it to 1.75.
TEST_F(AnimatorTest, SpeedZeroFreezesAndDisabledAnimatorsStayStill) {
    animator->Play("playing", 0, 0.25f);
    animator->speed = 0;
    runner.RunFor(0.5);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    animator->speed = 2;
    runner.RunFor(0.25);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f, 0.02);
    animator->SetEnabled(false);
    runner.RunFor(0.5);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f, 0.02);
}

// Binding records the values found at that moment as the ones to go back to. The second Rebind
// must restore them before it records again, or the 90 degrees that the clip wrote would become
// the new resting value.
TEST_F(AnimatorTest, RebindRestoresTheValuesAndRestartsTheDefaultStates) {
    arm->transform().SetLocalRotation(10);
    animator->Rebind();  // binds with the arm at 10 degrees
    animator->Play("playing", 0, 1);
    animator->Update(0);
    EXPECT_FLOAT_EQ(arm->transform().localRotation(), 90);
    animator->Rebind();
    EXPECT_FLOAT_EQ(arm->transform().localRotation(), 10);
    EXPECT_FLOAT_EQ(tint->color.a, 1);
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("idle"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0);
}

// Both failed calls leave the earlier state current. Blink is a real state, but a name is only
// searched on the layer that was given.
TEST_F(AnimatorTest, UnknownStatesWarnAndChangeNothing) {
    animator->Play("playing", 0, 0.5f);
    animator->Play("dance", 0, 0);
    animator->Play("blink", 0, 0);  // on the other layer only
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("playing"));
    EXPECT_EQ(log.Count(Format("Animator.Play: state {0} not found on layer 0 of Figure",
                               Animator::StringToHash("dance"))),
              1);
    // A layer that doesn't exist gives an empty info, not an error.
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(5).shortNameHash, 0);
}

TEST_F(AnimatorTest, ColourCurvesAlsoDriveASpriteRenderer) {
    // The other colour target goes first, and the Rebind below then finds the sprite in its place.
    DestroyImmediate(tint);
    auto* sprite = arm->AddComponent<SpriteRenderer>();
    sprite->color = Color(1, 0.5f, 0, 1);
    animator->Rebind();
    animator->Play("playing", 0, 0.75f);
    animator->Update(0);
    // Only alpha is driven: 1 falling to 0 is 0.25 at three quarters, while red, green and blue
    // keep their values.
    EXPECT_EQ(sprite->color, Color(1, 0.5f, 0, 0.25f));
}

// The copy must look up "Arm" under its own node. Both animators are updated, so a binding shared
// between them would show as a wrong angle on one of the two arms.
TEST_F(AnimatorTest, CopiesHaveTheirOwnIdentityAndBindings) {
    SceneNode* copy = Instantiate(*node);
    Animator* other = copy->GetComponent<Animator>();
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other->GetInstanceID(), animator->GetInstanceID());
    other->Play("playing", 0, 1);
    other->Update(0);
    animator->Update(0);
    EXPECT_FLOAT_EQ(copy->FindChild("Arm")->transform().localRotation(), 90);
    EXPECT_FLOAT_EQ(arm->transform().localRotation(), 0);
}

}  // namespace
}  // namespace pb::test
