// The character kit: every motion loops and moves, clothes sit on their own tracks, names pick
// their motions, and an instrument sits where it is played.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

#include "engine/anim/CharacterKit.h"
#include "engine/core/Mathf.h"
#include "tests/anim/AnimFixture.h"
#include "tests/anim/SoftRaster.h"

namespace pb::test {
namespace {

using Kit = AnimTest;

// Builds one animation for each motion up to Point and compares poses bone by bone. Drift is the
// largest difference between first and last pose, motion the largest between the first pose and a
// few samples in between.
TEST_F(Kit, EveryMotionLoopsSeamlesslyAndMovesTheFigure) {
    // A looping animation must end in the pose it starts with, and visibly move in between.
    CharacterDesign character = KitFigure();
    character.animations.clear();
    for (int m = 0; m <= int(Motion::Point); ++m)
        character.animations.push_back({"m" + std::to_string(m), Motion(m), 1.2f});
    auto data = CharacterKit::Build(character);
    // All three skeletons come from the same data, so the same index is the same bone in each.
    Skeleton start(data), end(data), mid(data);
    for (const Animation& a : data->animations) {
        // Applying an animation builds on the pose already there, so each one starts from the
        // setup pose and nothing is left over from the animation before.
        start.SetToSetupPose();
        end.SetToSetupPose();
        a.Apply(start, 0, 1);
        a.Apply(end, a.duration, 1);
        float drift = 0, motion = 0;
        for (size_t b = 0; b < start.bones().size(); ++b) {
            const Bone &s = start.bones()[b], &e = end.bones()[b];
            // Whole turns count as no difference, so a spin ending at 360 matches its start at 0.
            // The shorter way round is taken, 359 counting as 1, and dividing by 90 puts degrees
            // on a scale comparable to units.
            float rs = std::fmod(std::fabs(s.rotation - e.rotation), 360.0f);
            drift = std::max({drift, std::min(rs, 360 - rs) / 90, std::fabs(s.x - e.x), std::fabs(s.y - e.y),
                              std::fabs(s.scaleY - e.scaleY)});
        }
        // Several samples, because a motion that swings both ways can be back at its starting pose
        // half way through.
        for (float f : {0.2f, 0.3f, 0.4f, 0.5f}) {
            mid.SetToSetupPose();
            a.Apply(mid, a.duration * f, 1);
            for (size_t b = 0; b < start.bones().size(); ++b) {
                const Bone &s = start.bones()[b], &m = mid.bones()[b];
                motion = std::max({motion, std::fabs(s.rotation - m.rotation) / 90, std::fabs(s.y - m.y),
                                   std::fabs(s.scaleY - m.scaleY)});
            }
        }
        EXPECT_LT(drift, 1e-3) << a.name;
        // 0.02 means 1.8 degrees of rotation or 0.02 units of height in at least one bone.
        EXPECT_GT(motion, 0.02) << a.name;
    }
}

// Each wardrobe item becomes an animation of the same name, played on the track its name mentions.
// Garments on different tracks combine, a second hat on track 1 replaces the first, and clearing a
// track takes its garment off.
TEST_F(Kit, WardrobeItemsAreWornOnTheirOwnTracksOverTheEmotions) {
    CharacterDesign character = KitFigure();
    character.animations = CharacterKit::Named({"idle", "track_0/emotion/happy1", "track_0/emotion/wrong1"});
    character.wardrobe = {{"track_1/hat/red", WearPlace::Hat, Color::Hex(0xff3b30)},
                          {"track_1/hat/blue", WearPlace::Hat, Color::Hex(0x3b7dff)},
                          {"track_2/glasses/star", WearPlace::Glasses, Color::Hex(0xffc400)},
                          {"track_3/shoes/green", WearPlace::Shoes, Color::Hex(0x34c759)}};
    Puppet* p = SceneNode::Create("Bunny")->AddComponent<Puppet>();
    p->SetSkeletonData(CharacterKit::Build(character));
    AnimationState* state = p->animationState();
    const SkeletonData& d = *p->skeletonData();
    // Gives the name of what a slot shows now, or an empty string when its attachment index is
    // negative, meaning nothing is shown.
    auto shown = [&](const char* slot) {
        const Slot& s = p->skeleton()->slots()[d.FindSlot(slot)];
        return s.attachment < 0 ? std::string() : d.slots[d.FindSlot(slot)].attachments[s.attachment].name;
    };
    state->SetAnimation(0, "track_0/emotion/happy1", true);
    state->SetAnimation(1, "track_1/hat/blue", true);
    state->SetAnimation(2, "track_2/glasses/star", true);
    state->SetAnimation(3, "track_3/shoes/green", true);
    runner.RunFor(0.3);
    EXPECT_EQ(shown("wearHat"), "track_1/hat/blue");
    EXPECT_EQ(shown("wearGlasses"), "track_2/glasses/star");
    EXPECT_EQ(shown("wearShoesL"), "track_3/shoes/green");
    EXPECT_EQ(shown("wearShoesR"), "track_3/shoes/green");
    EXPECT_EQ(shown("eyeL"), "happy") << "the emotion still shows under the clothes";
    state->SetAnimation(1, "track_1/hat/red", true);
    state->ClearTrack(2);
    runner.Step();
    EXPECT_EQ(shown("wearHat"), "track_1/hat/red");
    EXPECT_EQ(shown("wearGlasses"), "");

    std::vector<DrawItem> items = RenderFrame();
    // The list has to stay alive while drawing, as the sorted result holds pointers to items and
    // not copies.
    DrawList list;
    for (DrawItem& i : items) list.Add(std::move(i));
    // 54 pixels per unit around a centre 1.8 up, so the picture covers heights from -0.7 to 4.3.
    SoftRaster raster(480, 270, Color::Hex(0xe8f7ff), 2.5f, {0, 1.8f});
    raster.Draw(list.Sorted());
    EXPECT_TRUE(raster.WritePng("dress_up.png"));
    Affine2D head = p->skeleton()->FindBone("head")->world;
    // The sample point is given in the head bone's space, so it follows the head wherever the
    // emotion has moved it. The node was not moved from where it was created, so the result serves
    // as a world position.
    Color brim = raster.AtWorld(head.Apply({0.3f, character.headSize * 0.4f}));
    EXPECT_NEAR(brim.r, 1, 0.02);
    // The red hat's green part, about 0.23, which tells it from the pale background.
    EXPECT_NEAR(brim.g, 0x3b / 255.0f, 0.03);
}

// Only the part after the last slash chooses the motion or instrument, while the whole name is
// kept so the animation can still be found by it. A name that matches nothing gets a bounce and is
// not refused.
TEST_F(Kit, UnknownNamesGetAHappyBounceAndPathsUseTheirLastPart) {
    EXPECT_EQ(CharacterKit::Named("A_movements/spin").motion, Motion::Spin);
    EXPECT_EQ(CharacterKit::Named("A_movements/spin").name, "A_movements/spin");
    EXPECT_EQ(CharacterKit::Named("moving_left").variant, 1);
    EXPECT_EQ(CharacterKit::Named("something new").motion, Motion::Bounce);
    EXPECT_EQ(CharacterKit::Named("A_movements/playing_guitar").instrument, Instrument::Guitar);
}

// Checks the setup pose first, then follows the bow through one loop of playing, and last renders
// four figures and samples a pixel of the violin.
TEST_F(Kit, TheViolinSitsUnderTheChinAndTheBowArmSawsAcrossTheStrings) {
    CharacterDesign character = KitFigure();
    character.name = "violinist";
    character.instrument = Instrument::Violin;
    auto data = CharacterKit::Build(character);
    Skeleton pose(data);
    pose.SetToSetupPose();
    // Bone world transforms are only current after this call, so it follows every change of pose
    // before positions are read.
    pose.UpdateWorldTransform();
    auto shown = [&](const char* slot) {
        int s = data->FindSlot(slot);
        int a = pose.slots()[s].attachment;
        return a < 0 ? std::string() : data->slots[s].attachments[a].name;
    };
    for (const char* slot : {"instrument0", "instrument5", "propR"}) EXPECT_EQ(shown(slot), "violin") << slot;
    EXPECT_EQ(shown("propL"), "") << "the left hand is free for the neck";
    // Returns the shape itself, which holds the offset, size and rotation used below. The slot
    // must be showing something, as the two slots asked for were just checked to be.
    auto part = [&](const char* slot) -> const ShapeAttachment& {
        const SlotData& s = data->slots[data->FindSlot(slot)];
        return s.attachments[size_t(pose.slots()[data->FindSlot(slot)].attachment)];
    };
    const ShapeAttachment &bridge = part("instrument5"), &bow = part("propR");
    auto world = [&](const char* bone, Vec2 p) { return pose.FindBone(bone)->world.Apply(p); };
    // The bridge's offset is in the instrument bone's space, so both sides go through their bone's
    // transform before the heights are compared.
    EXPECT_LT(world("instrument", bridge.offset).y, world("head", {0, 0}).y) << "under the chin";
    EXPECT_GT(world("instrument", bridge.offset).y, world("belly", {0, 0}).y);

    // While playing, the bow stays on the strings and the hand moves it back and forth.
    const Animation* playing = data->FindAnimation("playing");
    ASSERT_NE(playing, nullptr);
    // Starting values lie beyond any real reading, so the first frame replaces them all.
    float nearest = 1e9f, farthest = 0, lowest = 1e9f, highest = -1e9f;
    // Sixteen even steps that stop short of the end, which in a loop is the first pose again.
    for (int i = 0; i < 16; ++i) {
        pose.SetToSetupPose();
        playing->Apply(pose, playing->duration * float(i) / 16, 1);
        pose.UpdateWorldTransform();
        const Affine2D& hand = pose.FindBone("handR")->world;
        float r = bow.rotation * Mathf::Deg2Rad;
        // Half the bow's length along its own y axis, turned by its rotation: at 0 degrees this is
        // (0, half), at 90 it is (-half, 0). Adding it to the offset and taking it away gives the
        // two tips.
        Vec2 along{-std::sin(r) * bow.size.y / 2, std::cos(r) * bow.size.y / 2};
        Vec2 a = hand.Apply(bow.offset - along), b = hand.Apply(bow.offset + along);
        Vec2 at = world("instrument", bridge.offset);
        // The place on the bow nearest the bridge, as a fraction from tip a to tip b. Clamping
        // keeps it on the bow, so a bow that has slid past the strings is measured from its tip
        // and fails.
        float t = std::clamp(Vec2::Dot(at - a, b - a) / Vec2::Dot(b - a, b - a), 0.0f, 1.0f);
        Vec2 gap = a + (b - a) * t - at;
        EXPECT_LT(std::sqrt(Vec2::Dot(gap, gap)), 0.15f) << "frame " << i << ": the bow leaves the strings";
        // Distance from hand to bridge. It has to vary over the loop, since a bow resting still on
        // the strings would pass the check above.
        float reach = std::sqrt(Vec2::Dot(hand.Apply({0, 0}) - at, hand.Apply({0, 0}) - at));
        nearest = std::min(nearest, reach);
        farthest = std::max(farthest, reach);
        lowest = std::min(lowest, pose.FindBone("armR")->rotation);
        highest = std::max(highest, pose.FindBone("armR")->rotation);
    }
    EXPECT_GT(farthest - nearest, 0.15f) << "the bow is drawn, not held still";
    EXPECT_GT(highest - lowest, 30.0f);
    EXPECT_EQ(CharacterKit::Named("playing_violin").instrument, Instrument::Violin);

    // A person sees it: idle and three moments of playing, the violin's wood under the chin.
    std::vector<Puppet*> puppets;
    const std::pair<const char*, float> poses[] = {
        {"idle", 0.4f}, {"playing", 0.1f}, {"playing", 0.35f}, {"playing", 0.6f}};
    for (size_t i = 0; i < std::size(poses); ++i) {
        auto* node = SceneNode::Create(poses[i].first);
        // Places the figures at x = -5.4, -1.8, 1.8 and 5.4, evenly about the centre of the view.
        node->transform().SetPosition({-5.4f + 3.6f * float(i), -2.0f});
        auto* p = node->AddComponent<Puppet>();
        p->SetSkeletonData(data);
        p->animationState()->SetAnimation(0, poses[i].first, true)->SetTrackTime(poses[i].second);
        puppets.push_back(p);
    }
    std::vector<DrawItem> items = RenderFrame();
    DrawList list;
    for (DrawItem& i : items) list.Add(std::move(i));
    SoftRaster raster(960, 540, Color::Hex(0xfff3d6));
    raster.Draw(list.Sorted());
    EXPECT_TRUE(raster.WritePng("violin_poses.png"));
    Skeleton* idle = puppets[0]->skeleton();
    const ShapeAttachment& lower = data->slots[data->FindSlot("instrument0")].attachments[0];
    // A quarter of the width to the right of the shape's centre, in the instrument bone's space.
    Vec2 local = idle->FindBone("instrument")->world.Apply(lower.offset + Vec2{lower.size.x * 0.25f, 0});
    // Bone transforms are relative to the puppet, and this one stands away from the origin, so its
    // node's matrix is needed to get a world position.
    Color wood = raster.AtWorld(puppets[0]->node()->transform().worldMatrix().Apply(local));
    EXPECT_NEAR(wood.r, 0xe0 / 255.0f, 0.05);
    EXPECT_NEAR(wood.g, 0x78 / 255.0f, 0.05);
    for (Puppet* p : puppets) DestroyImmediate(p->node());
}

}  // namespace
}  // namespace pb::test
