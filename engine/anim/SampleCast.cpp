/*
 * Fills in CharacterDesign records for a fixed cast; no skeleton is built here. Each character
 * function starts from a default CharacterDesign, so a field it does not set keeps that struct's
 * default. The animations come from CharacterKit as the standard set or by name, and some are then
 * added or adjusted by hand.
 */
#include "engine/anim/SampleCast.h"

#include <string>

#include "engine/anim/CharacterKit.h"

namespace pb {
namespace {

void Append(std::vector<AnimationDesign>& to, const std::vector<AnimationDesign>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

}  // namespace

CharacterDesign SampleCast::Unicorn() {
    CharacterDesign s;
    s.name = "unicorn";
    s.body = BodyShape::Pear;
    s.bodyColor = Color::Hex(0xfff6fb);
    s.bellyColor = Color::Hex(0xffe3f1);
    s.accentColor = Color::Hex(0xff8cc6);
    s.maneColors = {Color::Hex(0xff6b8b), Color::Hex(0xffc44d), Color::Hex(0x6fd6ff), Color::Hex(0xb98cff)};
    s.ears = EarStyle::Pointy;
    s.tail = TailStyle::Puff;
    s.headwear = Headwear::Horn;
    s.snout = Snout::None;
    // This assigns the whole list, so it has to come before the additions below or it would wipe
    // them out.
    s.animations = CharacterKit::StandardAnimations();
    // Spoken lines: a talking animation each, of a few different lengths.
    const int lines[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 17, 18, 19, 20, 21, 22, 23, 25, 26, 27};
    // The number becomes part of the animation's name. 14 and 24 are not in the list, so no
    // animation carries those names.
    for (int n : lines) {
        AnimationDesign a;
        a.name = "Home/En QN4 Home " + std::to_string(n);
        a.motion = Motion::Talk;
        a.duration = 2.0f + 0.4f * float(n % 5);
        // Lines of equal length still differ here, as each number occurs once.
        a.variant = n;
        s.animations.push_back(a);
    }
    // Append does not look for duplicates: this "A_movements/resting" is an entry of its own
    // beside the standard "resting".
    Append(s.animations, CharacterKit::Named({"A_movements/jump", "A_movements/look_board_at_feet", "A_movements/playing_guitar",
                                              "A_movements/playing_tambourine", "A_movements/pointing", "A_movements/resting",
                                              "A_movements/spin"}));
    return s;
}

CharacterDesign SampleCast::BearPianist() {
    CharacterDesign s;
    s.name = "bear_pianist";
    s.body = BodyShape::Round;
    s.bodyWidth = 1.35f;
    s.bodyColor = Color::Hex(0xb5764a);
    s.bellyColor = Color::Hex(0xf3d2a9);
    s.accentColor = Color::Hex(0xf3a6a0);
    s.ears = EarStyle::Round;
    s.snout = Snout::Muzzle;
    s.headwear = Headwear::Bow;
    s.accentColor = Color::Hex(0x4a7dff);
    s.instrument = Instrument::Piano;
    s.animations = CharacterKit::StandardAnimations();
    return s;
}

CharacterDesign SampleCast::CatDrummer() {
    CharacterDesign s;
    s.name = "cat_drummer";
    s.body = BodyShape::Tall;
    s.bodyWidth = 1.1f;
    s.bodyColor = Color::Hex(0xffa23a);
    s.bellyColor = Color::Hex(0xfff0d6);
    s.accentColor = Color::Hex(0xff7a9a);
    s.ears = EarStyle::Pointy;
    s.tail = TailStyle::Long;
    s.snout = Snout::Muzzle;
    s.instrument = Instrument::Drum;
    s.animations = CharacterKit::StandardAnimations();
    return s;
}

CharacterDesign SampleCast::Penguin() {
    CharacterDesign s;
    s.name = "penguin";
    s.body = BodyShape::Pear;
    s.bodyWidth = 1.3f;
    s.bodyHeight = 1.3f;
    s.headSize = 1.2f;
    s.bodyColor = Color::Hex(0x2f3b52);
    s.bellyColor = Color::Hex(0xfdfdfd);
    s.accentColor = Color::Hex(0xffa51f);
    s.eyeColor = Color::Hex(0x1b1b24);
    s.ears = EarStyle::None;
    s.snout = Snout::Beak;
    // Not the standard set: "talk", "dance" and "touch", for instance, are absent, so a scene that
    // needs one must have its name added here.
    s.animations = CharacterKit::Named({"idle", "resting", "walk", "angry", "celebration", "Try_again", "happy",
                                        "very happy", "not happy", "jump"});
    return s;
}

CharacterDesign SampleCast::Panda() {
    CharacterDesign s;
    s.name = "panda";
    s.body = BodyShape::Round;
    s.bodyWidth = 1.3f;
    s.bodyColor = Color::Hex(0xfafafa);
    s.bellyColor = Color::Hex(0xffffff);
    s.limbColor = Color::Hex(0x33333d);
    s.earColor = Color::Hex(0x33333d);
    s.eyePatchColor = Color::Hex(0x33333d);
    s.accentColor = Color::Hex(0x55556a);
    s.belly = false;
    s.ears = EarStyle::Round;
    s.snout = Snout::Muzzle;
    // A misspelt name raises no error, because Named gives names it does not know a happy bounce.
    s.animations = CharacterKit::Named({"idle", "resting", "moving_up", "moving_down", "moving_left", "moving_right",
                                        "eating", "happy", "very happy"});
    return s;
}

CharacterDesign SampleCast::Bunny() {
    CharacterDesign s;
    s.name = "bunny";
    s.body = BodyShape::Round;
    s.bodyWidth = 1.1f;
    s.bodyColor = Color::Hex(0xd9c8ff);
    s.bellyColor = Color::Hex(0xf6f0ff);
    s.accentColor = Color::Hex(0xff9ccf);
    s.ears = EarStyle::Long;
    s.tail = TailStyle::Puff;
    s.headwear = Headwear::None;
    s.animations = CharacterKit::Named({"idle", "resting", "sleep", "touch", "happy", "very happy", "dance"});
    // Starts from the ready-made idle, so the motion stays the same and only name, length and
    // intensity differ. The name has to change, since SkeletonJson rejects a skeleton that lists
    // an animation twice.
    AnimationDesign calm = CharacterKit::Named("idle");
    calm.name = "idle2";
    calm.duration = 3;
    calm.intensity = 0.6f;
    s.animations.push_back(calm);
    return s;
}

std::vector<CharacterDesign> SampleCast::All() {
    return {Unicorn(), BearPianist(), CatDrummer(), Penguin(), Panda(), Bunny()};
}

}  // namespace pb
