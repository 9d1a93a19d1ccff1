/*
 * Describes six sample characters as plain values: shape, colours, features and a list of
 * animations. Member fills in what they share, including the standard animations, and each
 * character's function then adjusts the copy it gets back. Some keep the standard animations, the
 * unicorn adds to them, and the penguin, panda and bunny replace them with a list of their own.
 * Designs are made afresh on each call, so a caller may change the one it receives.
 */
#include "app/content/SampleCast.h"

#include "app/homepage/HomepageUnicorn.h"
#include "engine/anim/CharacterKit.h"

using namespace pb;

namespace {

// Copies the entries without looking for duplicate names. The two vectors must be different ones,
// since a vector cannot insert a range of itself.
void Append(std::vector<AnimationDesign>& to, const std::vector<AnimationDesign>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

}  // namespace

// Features that are not parameters, such as snout, tail or headwear, keep the defaults of
// CharacterDesign until the caller sets them.
CharacterDesign SampleCast::Member(const std::string& name, BodyShape body, Color bodyColor, Color bellyColor,
                                   Color accentColor, EarStyle ears, Instrument instrument) {
    CharacterDesign s;
    s.name = name;
    s.body = body;
    s.bodyColor = bodyColor;
    s.bellyColor = bellyColor;
    s.accentColor = accentColor;
    s.ears = ears;
    s.instrument = instrument;
    s.animations = CharacterKit::StandardAnimations();
    return s;
}

CharacterDesign SampleCast::Unicorn() {
    CharacterDesign s = Member("unicorn", BodyShape::Pear, Color::Hex(0xfff6fb), Color::Hex(0xffe3f1),
                               Color::Hex(0xff8cc6), EarStyle::Pointy);
    s.maneColors = {Color::Hex(0xff6b8b), Color::Hex(0xffc44d), Color::Hex(0x6fd6ff), Color::Hex(0xb98cff)};
    s.tail = TailStyle::Puff;
    s.headwear = Headwear::Horn;
    // Spoken lines: a talking animation each, of a few different lengths.
    const int lines[] = {2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                         15, 16, 17, 18, 19, 20, 21, 22, 23, 25, 26, 27};
    // The numbers skip 14 and 24, so the list cannot be swapped for a plain counting loop.
    for (int n : lines) {
        AnimationDesign a = CharacterKit::Design("Home/En QN4 Home " + std::to_string(n), Motion::Talk,
                                                 2.0f + 0.4f * float(n % 5));
        a.variant = n;
        s.animations.push_back(a);
    }
    // Taken from the home page's own list, so a move added to its defaults reaches this design
    // too.
    Append(s.animations, CharacterKit::Named(HomepageUnicorn::DefaultMoves()));
    return s;
}

CharacterDesign SampleCast::BearPianist() {
    CharacterDesign s = Member("bear_pianist", BodyShape::Round, Color::Hex(0xb5764a), Color::Hex(0xf3d2a9),
                               Color::Hex(0x4a7dff), EarStyle::Round, Instrument::Piano);
    s.bodyWidth = 1.35f;
    s.snout = Snout::Muzzle;
    s.headwear = Headwear::Bow;
    return s;
}

CharacterDesign SampleCast::CatDrummer() {
    CharacterDesign s = Member("cat_drummer", BodyShape::Tall, Color::Hex(0xffa23a), Color::Hex(0xfff0d6),
                               Color::Hex(0xff7a9a), EarStyle::Pointy, Instrument::Drum);
    s.bodyWidth = 1.1f;
    s.tail = TailStyle::Long;
    s.snout = Snout::Muzzle;
    return s;
}

CharacterDesign SampleCast::Penguin() {
    CharacterDesign s = Member("penguin", BodyShape::Pear, Color::Hex(0x2f3b52), Color::Hex(0xfdfdfd),
                               Color::Hex(0xffa51f), EarStyle::None);
    s.bodyWidth = 1.3f;
    s.bodyHeight = 1.3f;
    s.headSize = 1.2f;
    s.eyeColor = Color::Hex(0x1b1b24);
    s.snout = Snout::Beak;
    // Assigning drops the standard set from Member, so a move the penguin needs has to be named
    // here. The mixed spelling, such as "Try_again", is part of the names.
    s.animations = CharacterKit::Named({"idle", "resting", "walk", "angry", "celebration", "Try_again",
                                        "happy", "very happy", "not happy", "jump"});
    return s;
}

CharacterDesign SampleCast::Panda() {
    CharacterDesign s = Member("panda", BodyShape::Round, Color::Hex(0xfafafa), Color::Hex(0xffffff),
                               Color::Hex(0x55556a), EarStyle::Round);
    s.bodyWidth = 1.3f;
    // Limbs, ears and eye patches share one dark tone. It is set here because Member takes only
    // the body, belly and accent colours.
    s.limbColor = Color::Hex(0x33333d);
    s.earColor = Color::Hex(0x33333d);
    s.eyePatchColor = Color::Hex(0x33333d);
    s.belly = false;
    s.snout = Snout::Muzzle;
    s.animations = CharacterKit::Named({"idle", "resting", "moving_up", "moving_down", "moving_left",
                                        "moving_right", "eating", "happy", "very happy"});
    return s;
}

CharacterDesign SampleCast::Bunny() {
    CharacterDesign s = Member("bunny", BodyShape::Round, Color::Hex(0xd9c8ff), Color::Hex(0xf6f0ff),
                               Color::Hex(0xff9ccf), EarStyle::Long);
    s.bodyWidth = 1.1f;
    s.tail = TailStyle::Puff;
    // The intro of the puzzles plays "dance" from this list, so it has to stay.
    s.animations = CharacterKit::Named({"idle", "resting", "sleep", "touch", "happy", "very happy", "dance"});
    // A second, milder idle: a separate copy at intensity 0.6 lasting 3 seconds. It needs its own
    // name, because the plain "idle" is already in the list and stays unchanged.
    AnimationDesign calm = CharacterKit::Named("idle");
    calm.name = "idle2";
    calm.duration = 3;
    calm.intensity = 0.6f;
    s.animations.push_back(calm);
    return s;
}

// A new character has to be added here by hand.
std::vector<CharacterDesign> SampleCast::All() {
    return {Unicorn(), BearPianist(), CatDrummer(), Penguin(), Panda(), Bunny()};
}
