/*
 * Turns one animation design into keyframes on a clip: WriteMotion settles which instrument is in
 * play, then hands the clip to the function for the requested motion. These functions share no
 * state and write rotation, move, scale, tint and attachment keys for named parts straight into
 * the clip. Key times are fractions of the clip, from 0 to 1, so a motion stretches with its
 * duration. The intensity, read as k, scales many of the swings and leaves some poses fixed. Arms
 * mirror by sign: a negative angle raises armL outwards, a positive one armR.
 */
#include "engine/anim/kit/Motions.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/kit/Gestures.h"
#include "engine/core/Mathf.h"

namespace pb::kit {
namespace {

// Breathing, a glance aside and a blink.
void Idle(Clip& c, const AnimationDesign& a) {
    const float k = a.intensity;
    Face(c, Eyes::Open, Mouth::Smile, Brows::None, 0.7f);
    Breathe(c, 0.03f * k);
    Swing(c, "head", 3 * k, 1);
    Swing(c, "armL", 5 * k, 1, 0.25f);
    Swing(c, "armR", -5 * k, 1, 0.25f);
    // Both pupils get the same keys so the eyes stay parallel: they drift aside until 0.3, hold
    // until 0.55 and are back in the middle at 0.7.
    c.Move("pupilL", {{0, 0, 0}, {0.3f, 0.025f, 0.01f}, {0.55f, 0.025f, 0.01f}, {0.7f, 0, 0}, {1, 0, 0}});
    c.Move("pupilR", {{0, 0, 0}, {0.3f, 0.025f, 0.01f}, {0.55f, 0.025f, 0.01f}, {0.7f, 0, 0}, {1, 0, 0}});
    TailAndEars(c, 0.7f * k, 1);
}

// Two happy hops.
void Bounce(Clip& c, const AnimationDesign& a) {
    const float k = a.intensity;
    Face(c, Eyes::Happy, Mouth::Open);
    Hops(c, 2, 0.3f * k, 100 * k);
    Swing(c, "head", 6 * k, 1);
    TailAndEars(c, 1.5f * k, 2);
}

// A big jump with the arms up; a cheer turns round at the top.
void Jump(Clip& c, const AnimationDesign& a) {
    const float k = a.intensity;
    bool cheer = a.motion == Motion::Cheer;
    Face(c, Eyes::Happy, Mouth::Open);
    // Intensity scales the height alone. The crouch of -0.1 and the landing dip of -0.05 are
    // fixed, so a weak jump still winds up and settles.
    float h = (cheer ? 0.75f : 0.6f) * k;
    c.Move("hips",
           {{0, 0, 0}, {0.18f, 0, -0.1f}, {0.45f, 0, h}, {0.75f, 0, 0}, {0.85f, 0, -0.05f}, {1, 0, 0}});
    // Squash and stretch follows the hips: wide and low in the crouch at 0.18, tall and thin on
    // the way up at 0.35, flattened again at 0.85 after touching down at 0.75.
    c.Scale("body", {{0, 1, 1},
                     {0.18f, 1.12f, 0.86f},
                     {0.35f, 0.92f, 1.1f},
                     {0.75f, 1, 1},
                     {0.85f, 1.08f, 0.92f},
                     {1, 1, 1}});
    // The shadow is smallest at 0.45, the key where the hips are highest. Move one of these times
    // and the other has to follow, or the shadow no longer matches the height.
    c.Scale("shadow", {{0, 1, 1}, {0.18f, 1.08f, 1}, {0.45f, 0.55f, 0.55f}, {0.75f, 1, 1}, {1, 1, 1}});
    c.Rot("armL",
          {{0, 0}, {0.18f, 20}, {0.4f, -150 * k}, {0.55f, -130 * k}, {0.75f, -150 * k}, {0.9f, -30}, {1, 0}});
    c.Rot("armR",
          {{0, 0}, {0.18f, -20}, {0.4f, 150 * k}, {0.55f, 130 * k}, {0.75f, 150 * k}, {0.9f, 30}, {1, 0}});
    c.Rot("legL", {{0, 0}, {0.45f, -15}, {0.75f, 0}, {1, 0}});
    c.Rot("legR", {{0, 0}, {0.45f, 15}, {0.75f, 0}, {1, 0}});
    // The turn is a mirror flip: the width passes through 0 to -1 at the top of the jump and is
    // back at 1 by 0.58. It goes on the hips because the scale of the body already carries the
    // squash.
    if (cheer) c.Scale("hips", {{0, 1, 1}, {0.32f, 1, 1}, {0.45f, -1, 1}, {0.58f, 1, 1}, {1, 1, 1}});
    TailAndEars(c, 1.5f * k, 2);
}

// A wind-up of 10 degrees the other way, then a full turn during one hop. The rotation stays at
// 360 from 0.8 on, which is the same pose as 0, so the clip can repeat without a visible step.
void Spin(Clip& c, const AnimationDesign& a) {
    const float k = a.intensity;
    Face(c, Eyes::Happy, Mouth::Open);
    c.Rot("hips", {{0, 0}, {0.15f, -10}, {0.8f, 360}, {1, 360}});
    c.Move("hips", {{0, 0, 0}, {0.15f, 0, -0.05f}, {0.5f, 0, 0.35f * k}, {0.85f, 0, 0}, {1, 0, 0}});
    c.Rot("armL", {{0, 0}, {0.2f, -70}, {0.8f, -70}, {1, 0}});
    c.Rot("armR", {{0, 0}, {0.2f, 70}, {0.8f, 70}, {1, 0}});
    TailAndEars(c, 2 * k, 2);
}

// Dancing from side to side.
void Sway(Clip& c, const AnimationDesign& a) {
    const float k = a.intensity;
    Face(c, Eyes::Happy, Mouth::Smile);
    int n = 32;
    // The fabs keeps the vertical part from changing sign, so the hips lift on both sides of the
    // dance instead of sinking on one.
    c.MoveWave("hips", n, [=](float f) {
        return Vec2{0.12f * k * Sin(f), 0.07f * k * std::fabs(Sin(f, 2))};
    });
    c.RotWave("hips", n, [=](float f) { return 8 * k * Sin(f); });
    // The head tilts against the hips, 7 to their 8, which keeps the face nearly upright while the
    // body leans.
    c.RotWave("head", n, [=](float f) { return -7 * k * Sin(f); });
    // The arms are held out at -70 and 70 and swing around that: at intensity 1 the left one
    // ranges from -110 to -30. The 0.5 shifts the right arm's wave so that the two don't move in
    // step.
    c.RotWave("armL", n, [=](float f) { return -70 - 40 * k * Sin(f, 2); });
    c.RotWave("armR", n, [=](float f) { return 70 - 40 * k * Sin(f, 2, 0.5f); });
    c.RotWave("legL", n, [=](float f) { return 10 * k * Sin(f); });
    c.RotWave("legR", n, [=](float f) { return 10 * k * Sin(f); });
    TailAndEars(c, 1.5f * k, 2);
}

// Waves the right hand (variant 1: the left).
void Wave(Clip& c, const AnimationDesign& a) {
    const float k = a.intensity;
    Face(c, Eyes::Open, Mouth::Open, Brows::None, 0.8f);
    const char* arm = a.variant == 1 ? "armL" : "armR";
    const char* hand = a.variant == 1 ? "handL" : "handR";
    // Carries the right-hand angles over to the left: with variant 1 the arm's 140 becomes -140
    // and the head tilt of -8 becomes 8. Variants other than 1 wave the right hand.
    float s = a.variant == 1 ? -1.0f : 1.0f;
    c.Rot(arm, {{0, 0},
                {0.15f, 140 * s},
                {0.3f, 115 * s},
                {0.45f, 150 * s},
                {0.6f, 115 * s},
                {0.75f, 150 * s},
                {0.9f, 60 * s},
                {1, 0}});
    Swing(c, hand, 20 * k, 3);
    c.Rot("head", {{0, 0}, {0.2f, -8 * s}, {0.8f, -8 * s}, {1, 0}});
    c.Move("hips", {{0, 0, 0}, {0.1f, 0, 0.08f * k}, {0.2f, 0, 0}, {1, 0, 0}});
    TailAndEars(c, k, 2);
}

// Two dips, lowest at 0.2 and 0.6. The drop scales with intensity but the tilt of -4 does not, so
// a faint nod still reads as one. Move and rotation keys share their times to keep the two
// together.
void Nod(Clip& c, const AnimationDesign& a) {
    const float k = a.intensity;
    Face(c, Eyes::Open, Mouth::Smile, Brows::None, 0.9f);
    c.Move("head",
           {{0, 0, 0}, {0.2f, 0, -0.06f * k}, {0.4f, 0, 0}, {0.6f, 0, -0.06f * k}, {0.8f, 0, 0}, {1, 0, 0}});
    c.Rot("head", {{0, 0}, {0.2f, -4}, {0.4f, 0}, {0.6f, -4}, {0.8f, 0}, {1, 0}});
    Breathe(c, 0.02f);
}

// Borrows the clapping that PlayInstrument does for no instrument, so the variant sets the tempo
// here too. PlayInstrument writes a face of its own, which is why the happy one is written after
// it.
void Clap(Clip& c, const AnimationDesign& a) {
    PlayInstrument(c, Instrument::None, a.variant);
    Face(c, Eyes::Happy, Mouth::Open);
}

// The mouth runs through syllable shapes; variants start at another one and talk with the other hand.
void Talk(Clip& c, const AnimationDesign& a) {
    const float k = a.intensity;
    static const char* const kSyllables[] = {"open", "smile", "o", "open",  "chomp",
                                             "open", "smile", "o", "chomp", "open"};
    Face(c, Eyes::Open, Mouth::Smile, Brows::None, 0.45f);
    std::vector<std::pair<float, std::string>> mouth;
    // About one syllable every 0.15 seconds, with at least two: a clip of 2 seconds gets 13, one
    // of 0.2 seconds would get 1 and is raised to 2.
    int n = std::max(2, int(c.dur() / 0.15f));
    // The variant shifts the starting syllable, and the 10 has to match the length of kSyllables.
    // With variant 3 the first shapes are "open", "chomp", "open". The variant must not be
    // negative, as it goes into the index.
    for (int i = 0; i < n; ++i) mouth.push_back({float(i) / n, kSyllables[(i + a.variant) % 10]});
    // Ends on a closed smile, so the mouth isn't left in the middle of a syllable.
    mouth.push_back({1, "smile"});
    c.Attach("mouth", mouth);
    // One nod per 0.8 seconds keeps the pace the same in long and short clips: 4 seconds give 5.
    // Below 0.8 seconds it stays at one.
    Swing(c, "head", 4 * k, std::max(1.0f, c.dur() / 0.8f));
    c.MoveWave("head", 16, [=](float f) { return Vec2{0, 0.02f * k * std::fabs(Sin(f, 3))}; });
    const char* arm = a.variant % 2 ? "armL" : "armR";
    float s = a.variant % 2 ? -1.0f : 1.0f;
    c.Rot(arm, {{0, 0}, {0.2f, 60 * s * k}, {0.5f, 40 * s * k}, {0.7f, 65 * s * k}, {1, 0}});
    Breathe(c, 0.02f, 2);
    TailAndEars(c, 0.6f, 2);
}

// Walking on the spot; variants lean or look: 1 left, 2 right, 3 up, 4 down.
void Walk(Clip& c, const AnimationDesign& a) {
    const float k = a.intensity;
    Face(c, Eyes::Open, Mouth::Smile, Brows::None, 0.6f);
    int n = 16;
    // The legs get opposite signs, so one goes forward while the other goes back.
    c.RotWave("legL", n, [=](float f) { return 25 * k * Sin(f); });
    c.RotWave("legR", n, [=](float f) { return -25 * k * Sin(f); });
    c.RotWave("armL", n, [=](float f) { return -22 * k * Sin(f); });
    c.RotWave("armR", n, [=](float f) { return -22 * k * Sin(f); });
    float lean = a.variant == 1 ? 6.0f : a.variant == 2 ? -6.0f : 0.0f;  // 1 left, 2 right
    // The lean is added to the sway, so the body rocks around 6 or -6 instead of around upright.
    // Variants 3 and 4 leave it at 0 and show their direction with the head and eyes.
    c.RotWave("hips", n, [=](float f) { return lean + 3 * Sin(f); });
    c.MoveWave("hips", n, [=](float f) { return Vec2{0, 0.05f * k * std::fabs(Sin(f))}; });
    if (a.variant == 3) c.Move("head", {{0, 0, 0.03f}, {1, 0, 0.03f}});    // up: chin up
    if (a.variant == 4) c.Move("head", {{0, 0, -0.03f}, {1, 0, -0.03f}});  // down
    float look = a.variant == 1 ? -0.03f : a.variant == 2 ? 0.03f : 0;
    float lookY = a.variant == 3 ? 0.03f : a.variant == 4 ? -0.03f : 0;
    // Equal first and last keys hold the gaze through the whole clip, so repeating the walk
    // doesn't make the eyes jump.
    c.Move("pupilL", {{0, look, lookY}, {1, look, lookY}});
    c.Move("pupilR", {{0, look, lookY}, {1, look, lookY}});
    TailAndEars(c, k, 2);
}

// Eyes closed, slow breathing.
void Rest(Clip& c, const AnimationDesign& a) {
    const float k = a.intensity;
    Face(c, Eyes::Closed, Mouth::O);
    Breathe(c, 0.05f * k);
    // The resting pose starts and ends at 8 degrees, not at 0, so a repeated clip stays asleep
    // instead of lifting its head each time round. The arms and ears are held in the same way.
    c.Rot("head", {{0, 8}, {0.5f, 11}, {1, 8}});
    c.Move("head", {{0, 0, -0.02f}, {0.5f, 0, -0.04f}, {1, 0, -0.02f}});
    c.Rot("armL", {{0, 12}, {1, 12}});
    c.Rot("armR", {{0, -12}, {1, -12}});
    c.Rot("earL", {{0, 12}, {1, 12}});
    c.Rot("earR", {{0, -12}, {1, -12}});
}

// Head down and ears drooping; variant 1 shrugs ("try again").
void Sad(Clip& c, const AnimationDesign& a) {
    const float k = a.intensity;
    Face(c, Eyes::Open, Mouth::Frown, Brows::Sad);
    c.Move("pupilL", {{0, 0, -0.03f}, {1, 0, -0.03f}});
    c.Move("pupilR", {{0, 0, -0.03f}, {1, 0, -0.03f}});
    c.Move("head", {{0, 0, 0}, {0.2f, 0, -0.05f}, {0.8f, 0, -0.05f}, {1, 0, 0}});
    // A half sine takes the head from 0 to 8 degrees at the middle and back to 0, and a smaller
    // shake on top scales with intensity.
    c.RotWave("head", 16, [=](float f) { return 8 * std::sin(Mathf::Pi * f) + 6 * k * Sin(f, 2); });
    c.Scale("body", {{0, 1, 1}, {0.25f, 1.03f, 0.95f}, {0.75f, 1.03f, 0.95f}, {1, 1, 1}});
    // Shrug and droop key the same two arms, so just one of them is written. The shrug turns the
    // arms outwards by 60, the droop inwards by 14.
    if (a.variant == 1) {  // a shrug: "try again"
        c.Rot("armL", {{0, 0}, {0.35f, -60 * k}, {0.65f, -60 * k}, {1, 0}});
        c.Rot("armR", {{0, 0}, {0.35f, 60 * k}, {0.65f, 60 * k}, {1, 0}});
    } else {
        c.Rot("armL", {{0, 0}, {0.25f, 14}, {0.75f, 14}, {1, 0}});
        c.Rot("armR", {{0, 0}, {0.25f, -14}, {0.75f, -14}, {1, 0}});
    }
    c.Rot("earL", {{0, 0}, {0.25f, 22}, {0.75f, 22}, {1, 0}});
    c.Rot("earR", {{0, 0}, {0.25f, -22}, {0.75f, -22}, {1, 0}});
    c.Rot("tail1", {{0, 0}, {0.25f, -25}, {0.75f, -25}, {1, 0}});
}

// Trembles sideways with the arms held out at a fixed angle, taps the left foot twice and flushes
// the cheeks. The tremble scales with intensity, the pose and the taps don't.
void Angry(Clip& c, const AnimationDesign& a) {
    const float k = a.intensity;
    Face(c, Eyes::Open, Mouth::Frown, Brows::Angry);
    c.MoveWave("body", 24, [=](float f) { return Vec2{0.03f * k * Sin(f, 6), 0}; });
    c.Rot("armL", {{0, -35}, {1, -35}});
    c.Rot("armR", {{0, 35}, {1, 35}});
    c.Rot("footL", {{0, 0}, {0.25f, 20}, {0.35f, 0}, {0.6f, 20}, {0.7f, 0}, {1, 0}});
    Color red = Color::Hex(0xff3b30);
    // The tint starts and ends at white and holds red from 0.3 to 0.7, so the flush fades in and
    // out within a single clip.
    c.Tint("cheekL", {{0, Color::White()}, {0.3f, red}, {0.7f, red}, {1, Color::White()}});
    c.Tint("cheekR", {{0, Color::White()}, {0.3f, red}, {0.7f, red}, {1, Color::White()}});
}

// Chews with alternating mouth shapes while both arms turn inwards, towards the front of the body,
// with signs opposite to the raised arms in Jump.
void Eat(Clip& c, const AnimationDesign& a) {
    const float k = a.intensity;
    Face(c, Eyes::Happy, Mouth::Chomp);
    std::vector<std::pair<float, std::string>> mouth;
    // Eight keys, an eighth of the clip apart: "open" at 0, "chomp" at 0.125, and so on, ending
    // with "chomp" from 0.875.
    for (int i = 0; i < 8; ++i) mouth.push_back({i / 8.0f, i % 2 ? "chomp" : "open"});
    c.Attach("mouth", mouth);
    c.RotWave("head", 16, [=](float f) { return 4 * k * Sin(f, 4); });
    c.MoveWave("head", 16, [=](float f) { return Vec2{0, -0.03f * k * std::fabs(Sin(f, 4))}; });
    c.Rot("armL", {{0, 0}, {0.15f, 60}, {0.85f, 60}, {1, 0}});
    c.Rot("armR", {{0, 0}, {0.15f, -60}, {0.85f, -60}, {1, 0}});
    // The snout widens by as much as it flattens, at most 5 percent, on the same wave as the
    // head's dips, so the two stay in time.
    c.ScaleWave("snout", 16, [=](float f) {
        return Vec2{1 + 0.05f * std::fabs(Sin(f, 4)), 1 - 0.05f * std::fabs(Sin(f, 4))};
    });
}

// Looks down at its feet.
void Look(Clip& c, const AnimationDesign&) {
    // Intensity plays no part here: the angles and offsets are fixed, and head and pupils share
    // their key times so that the gaze drops with the head.
    Face(c, Eyes::Open, Mouth::O, Brows::None, 0.9f);
    c.Rot("head", {{0, 0}, {0.25f, -6}, {0.75f, -6}, {1, 0}});
    c.Move("head", {{0, 0, 0}, {0.25f, 0, -0.05f}, {0.75f, 0, -0.05f}, {1, 0, 0}});
    c.Move("pupilL", {{0, 0, 0}, {0.25f, 0, -0.04f}, {0.75f, 0, -0.04f}, {1, 0, 0}});
    c.Move("pupilR", {{0, 0, 0}, {0.25f, 0, -0.04f}, {0.75f, 0, -0.04f}, {1, 0, 0}});
}

// Points to the right and looks there.
void Point(Clip& c, const AnimationDesign& a) {
    const float k = a.intensity;
    Face(c, Eyes::Open, Mouth::Smile, Brows::None, 0.85f);
    // Raised by 0.2 and held until 0.8. Head and pupils use the same times, so the look arrives
    // and leaves with the arm.
    c.Rot("armR", {{0, 0}, {0.2f, 95 * k}, {0.8f, 95 * k}, {1, 0}});
    Swing(c, "handR", 8, 2);
    c.Rot("head", {{0, 0}, {0.2f, -5}, {0.8f, -5}, {1, 0}});
    c.Move("pupilL", {{0, 0, 0}, {0.2f, 0.035f, 0}, {0.8f, 0.035f, 0}, {1, 0, 0}});
    c.Move("pupilR", {{0, 0, 0}, {0.2f, 0.035f, 0}, {0.8f, 0.035f, 0}, {1, 0, 0}});
}

}  // namespace

// Writes the keys for the design's motion. The instrument named by the design wins over the held
// one: a guitarist whose design names a drum plays the drum, and one whose design names none plays
// the guitar.
void WriteMotion(Clip& c, const AnimationDesign& a, Instrument held) {
    Instrument inst = a.instrument != Instrument::None ? a.instrument : held;
    // Done before the switch, so a swapped instrument shows during any motion, a wave as well as
    // playing. One that is already held needs no swap.
    if (a.instrument != Instrument::None && a.instrument != held) ShowInstrument(c, a.instrument);
    // There is no default, so a compiler can warn when a new Motion has no case here.
    switch (a.motion) {
        case Motion::Idle:
            return Idle(c, a);
        case Motion::Bounce:
            return Bounce(c, a);
        case Motion::Cheer:
        case Motion::Jump:
            return Jump(c, a);
        case Motion::Spin:
            return Spin(c, a);
        case Motion::Sway:
            return Sway(c, a);
        case Motion::Wave:
            return Wave(c, a);
        case Motion::Nod:
            return Nod(c, a);
        case Motion::Clap:
            return Clap(c, a);
        case Motion::PlayInstrument:
            return PlayInstrument(c, inst, a.variant);
        case Motion::Talk:
            return Talk(c, a);
        case Motion::Walk:
            return Walk(c, a);
        case Motion::Rest:
            return Rest(c, a);
        case Motion::Sad:
            return Sad(c, a);
        case Motion::Angry:
            return Angry(c, a);
        case Motion::Eat:
            return Eat(c, a);
        case Motion::Look:
            return Look(c, a);
        case Motion::Point:
            return Point(c, a);
    }
}

}  // namespace pb::kit
