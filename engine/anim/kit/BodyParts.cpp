// The body of a kit character, back to front: shadow, tail, mane, ears, legs and feet, body
// and belly, and the arms and hands in front of everything.
#include <cmath>
#include <string>

#include "engine/anim/kit/Figure.h"
#include "engine/anim/kit/Shapes.h"
#include "engine/core/Mathf.h"

namespace pb::kit {

// The shadow's width follows the body width (1.1 for bw = 1), while its height stays at 0.18 for
// every figure. The fill is black at 16% opacity.
void AddShadow(Rig& rig, const Figure& f) {
    const float bw = f.bw;
    Rig::Add(rig.Slot("shadow", "shadow"),
             Rig::Ellipse("shadow", {0, 0}, bw * 1.1f, 0.18f, Color(0, 0, 0, 0.16f), false));
}

// Tail styles other than Long and Puff request no slot here, so code that looks up tail1 must
// allow for its absence.
void AddTail(Rig& rig, const Figure& f) {
    const CharacterDesign& s = f.design;
    const float bw = f.bw;
    const Color body = f.body;
    if (s.tail == TailStyle::Long) {
        // Requested from tail3 to tail1 so that each segment lies over the next one out. With bw =
        // 1 a box spans y from -0.03 to 0.29 on its own bone, and its corner radius is half its
        // width, which gives round ends that can bend at the joints.
        for (const char* t : {"tail3", "tail2", "tail1"})
            Rig::Add(rig.Slot(t, t),
                     Rig::Box("tail", {0, 0.13f * bw}, 0.13f * bw, 0.32f * bw, 0.065f * bw, body));
    } else if (s.tail == TailStyle::Puff) {
        // The puff takes the first mane colour; front() on an empty list would be undefined, hence
        // the fallback to a lightened body colour.
        Color puff = s.maneColors.empty() ? Lighter(body, 0.6f) : s.maneColors.front();
        Rig::Add(rig.Slot("tail1", "tail1"),
                 Rig::Ellipse("tail", {0.05f * bw, 0.05f * bw}, 0.3f * bw, 0.28f * bw, puff));
    }
}

// Makes one slot per mane colour, mane0 to mane3, all on the single mane bone. Colours past the
// fourth are ignored, and an empty list makes no slots.
void AddMane(Rig& rig, const Figure& f) {
    const CharacterDesign& s = f.design;
    const float hs = f.hs;
    // Mane locks fan over the crown and down the back of the head, behind it.
    for (size_t i = 0; i < s.maneColors.size() && i < 4; ++i) {
        // The four angles are 25, -13, -51 and -89 degrees, so the first lock leans forward of the
        // crown and the last points almost straight back along negative x.
        float a = 25.0f - 38.0f * float(i);  // degrees from straight up, towards the back
        Vec2 dir{std::sin(a * Mathf::Deg2Rad), std::cos(a * Mathf::Deg2Rad)};
        // For hs = 1 the first lock is centred near (0.31, 0.23) and the fourth near (-0.40,
        // -0.21).
        Vec2 at = Vec2{hs * 0.1f, -hs * 0.22f} + dir * (hs * 0.5f);
        // An angle a from straight up is 90 - a from the x axis, so this rotation turns the
        // ellipse's longer side outwards along dir.
        Rig::Add(rig.Slot("mane" + std::to_string(i), "mane"),
                 Rig::Ellipse("mane", at, hs * 0.46f, hs * 0.3f, s.maneColors[i], true, 90 - a));
    }
}

// Outer ears, then their inner parts over them.
void AddEars(Rig& rig, const Figure& f) {
    const CharacterDesign& s = f.design;
    const float hs = f.hs;
    const Color ear = f.ear;
    for (const char* side : {"L", "R"}) {
        std::string bone = std::string("ear") + side;
        // Requested before the switch, so EarStyle::None still has its ear slots, just without an
        // attachment.
        SlotData& outer = rig.Slot(bone, bone.c_str());
        switch (s.ears) {
            case EarStyle::None:
                break;
            case EarStyle::Round:
                Rig::Add(outer, Rig::Ellipse("ear", {0, 0.05f * hs}, 0.3f * hs, 0.3f * hs, ear));
                break;
            case EarStyle::Pointy:
                Rig::Add(outer, Rig::Poly("ear", {0, -0.05f * hs}, Triangle(0.32f * hs, 0.38f * hs), ear));
                break;
            case EarStyle::Long:
                Rig::Add(outer, Rig::Ellipse("ear", {0, 0.3f * hs}, 0.22f * hs, 0.7f * hs, ear, true, 0));
                break;
        }
    }
    // A second pass, so both inner parts come after both outer ears in slot order. Each inner slot
    // shares its outer ear's bone and moves with it.
    for (const char* side : {"L", "R"}) {
        std::string bone = std::string("ear") + side;
        SlotData& inner = rig.Slot(bone + "Inner", bone.c_str());
        Color in = Lighter(s.accentColor, 0.3f);
        switch (s.ears) {
            case EarStyle::None:
                break;
            case EarStyle::Round:
                Rig::Add(inner, Rig::Ellipse("inner", {0, 0.05f * hs}, 0.16f * hs, 0.16f * hs, in, false));
                break;
            case EarStyle::Pointy:
                Rig::Add(inner, Rig::Poly("inner", {0, 0}, Triangle(0.16f * hs, 0.2f * hs), in, false));
                break;
            case EarStyle::Long:
                Rig::Add(inner, Rig::Ellipse("inner", {0, 0.3f * hs}, 0.1f * hs, 0.5f * hs, in, false));
                break;
        }
    }
}

// Legs, then the feet over them.
void AddLegs(Rig& rig, const Figure& f) {
    // The leg hangs down from its bone's origin. The extra 0.1 is split between the ends: with
    // legLen = 0.5 the box runs from y = 0.05 to -0.55, overlapping what it meets at the hip and
    // foot.
    const CharacterDesign& s = f.design;
    const float bw = f.bw, legLen = f.legLen;
    const Color limb = f.limb;
    for (const char* side : {"L", "R"}) {
        std::string leg = std::string("leg") + side;
        Rig::Add(rig.Slot(leg, leg.c_str()),
                 Rig::Box("leg", {0, -legLen * 0.5f}, 0.24f * bw, legLen + 0.1f, 0.1f * bw, limb));
    }
    for (const char* side : {"L", "R"}) {
        std::string foot = std::string("foot") + side;
        // Shifts each foot outwards, L towards negative x; this offset does not scale with bw.
        float out = side[0] == 'L' ? -0.04f : 0.04f;
        // Beaked characters get feet in the accent colour instead of the limb colour.
        Color footColor = s.snout == Snout::Beak ? s.accentColor : limb;
        Rig::Add(rig.Slot(foot, foot.c_str()),
                 Rig::Ellipse("foot", {out, 0}, 0.36f * bw, 0.17f * bw, footColor));
    }
}

void AddBody(Rig& rig, const Figure& f) {
    const CharacterDesign& s = f.design;
    const float bw = f.bw, bh = f.bh;
    const Color body = f.body;
    // Each shape is centred on the body bone and sized from bw and bh. Tall and Boxy differ only
    // in corner radius: 0.45 of the width is nearly a capsule, 0.18 keeps flat sides.
    SlotData& b = rig.Slot("body", "body");
    switch (s.body) {
        case BodyShape::Round:
            Rig::Add(b, Rig::Ellipse("body", {0, 0}, bw, bh, body));
            break;
        case BodyShape::Tall:
            Rig::Add(b, Rig::Box("body", {0, 0}, bw, bh, bw * 0.45f, body));
            break;
        case BodyShape::Pear:
            Rig::Add(b, Rig::Poly("body", {0, 0}, Egg(bw, bh), body));
            break;
        case BodyShape::Boxy:
            Rig::Add(b, Rig::Box("body", {0, 0}, bw, bh, bw * 0.18f, body));
            break;
    }
    // The slot is requested even when the design has no belly, and then stays empty.
    SlotData& belly = rig.Slot("belly", "belly");
    if (s.belly) Rig::Add(belly, Rig::Ellipse("belly", {0, 0}, bw * 0.64f, bh * 0.62f, s.bellyColor, false));
}

// Arms, then the hands over them.
void AddArms(Rig& rig, const Figure& f) {
    // Arms are built like legs: with armLen = 0.4 the box runs from y = 0.04 to -0.44, and its
    // radius of half the width rounds the ends.
    const float bw = f.bw, armLen = f.armLen;
    const Color limb = f.limb;
    for (const char* side : {"L", "R"}) {
        std::string arm = std::string("arm") + side;
        Rig::Add(rig.Slot(arm, arm.c_str()),
                 Rig::Box("arm", {0, -armLen * 0.5f}, 0.2f * bw, armLen + 0.08f, 0.1f * bw, limb));
    }
    // Hands are circles 0.24 * bw across, slightly wider than the 0.2 * bw arm, so they cover its
    // rounded end.
    for (const char* side : {"L", "R"}) {
        std::string hand = std::string("hand") + side;
        Rig::Add(rig.Slot(hand, hand.c_str()), Rig::Ellipse("hand", {0, 0}, 0.24f * bw, 0.24f * bw, limb));
    }
}

}  // namespace pb::kit
