// The head and face of a kit character: head, eye patches, cheeks, snout or beak, eyes and
// brows, and the mouth shapes. The face animations switch the eye and mouth attachments.
#include <string>

#include "engine/anim/kit/Figure.h"
#include "engine/anim/kit/Shapes.h"

namespace pb::kit {

// The head, with its eye patches and cheeks.
void AddHead(Rig& rig, const Figure& f) {
    const CharacterDesign& s = f.design;
    const float hs = f.hs;
    const Color head = f.head;
    Rig::Add(rig.Slot("head", "head"), Rig::Ellipse("head", {0, 0}, hs, hs * 0.9f, head));
    if (s.eyePatchColor.a > 0) {
        for (const char* side : {"L", "R"}) {
            float inward = side[0] == 'L' ? 1.0f : -1.0f;
            Rig::Add(rig.Slot(std::string("patch") + side, (std::string("eye") + side).c_str()),
                     Rig::Ellipse("patch", {-0.01f * inward, -0.02f * hs}, 0.3f * hs, 0.36f * hs,
                                  s.eyePatchColor, false, 25 * inward));
        }
    }
    if (s.cheeks) {
        for (const char* side : {"L", "R"}) {
            float out = side[0] == 'L' ? -1.0f : 1.0f;
            Rig::Add(rig.Slot(std::string("cheek") + side, "head"),
                     Rig::Ellipse("cheek", {out * hs * 0.32f, -hs * 0.13f}, hs * 0.15f, hs * 0.09f,
                                  s.cheekColor, false));
        }
    }
}

void AddSnout(Rig& rig, const Figure& f) {
    const CharacterDesign& s = f.design;
    const float hs = f.hs;
    const Color head = f.head;
    SlotData& snout = rig.Slot("snout", "snout");
    SlotData& nose = rig.Slot("nose", "snout");
    if (s.snout == Snout::Muzzle) {
        Rig::Add(snout, Rig::Ellipse("muzzle", {0, 0}, hs * 0.42f, hs * 0.3f, Lighter(head, 0.55f)));
        Rig::Add(nose, Rig::Ellipse("nose", {0, hs * 0.07f}, hs * 0.13f, hs * 0.085f, s.eyeColor, false));
    } else if (s.snout == Snout::Beak) {
        Rig::Add(snout, Rig::Poly("beak", {0, 0.04f * hs},
                                  {{-0.12f * hs, 0}, {0.12f * hs, 0}, {0, -0.14f * hs}}, s.accentColor));
    }
}

// Eyes (open, closed and happy), pupils, their shine and the brows (shown by animations).
void AddEyes(Rig& rig, const Figure& f) {
    const CharacterDesign& s = f.design;
    const float hs = f.hs;
    for (const char* side : {"L", "R"}) {
        std::string bone = std::string("eye") + side;
        SlotData& eye = rig.Slot(bone, bone.c_str());
        Rig::Add(eye, Rig::Ellipse("open", {0, 0}, 0.25f * hs, 0.3f * hs, Color::White()));
        eye.attachments.back().outline = s.eyeColor;
        eye.attachments.back().outlineWidth = 0.022f * hs;
        Rig::Add(eye,
                 Rig::Box("closed", {0, -0.02f * hs}, 0.2f * hs, 0.035f * hs, 0.017f * hs, s.eyeColor, false),
                 true);
        Rig::Add(eye,
                 Rig::Poly("happy", {0, -0.03f * hs}, HalfEllipse(0.2f * hs, 0.09f * hs, false), s.eyeColor,
                           false),
                 true);
    }
    for (const char* side : {"L", "R"}) {
        std::string bone = std::string("pupil") + side;
        Rig::Add(rig.Slot(bone, bone.c_str()),
                 Rig::Ellipse("pupil", {0, 0}, 0.15f * hs, 0.19f * hs, s.eyeColor, false));
    }
    for (const char* side : {"L", "R"}) {
        std::string bone = std::string("pupil") + side;
        Rig::Add(
            rig.Slot(std::string("shine") + side, bone.c_str()),
            Rig::Ellipse("shine", {0.03f * hs, 0.045f * hs}, 0.06f * hs, 0.06f * hs, Color::White(), false));
    }
    for (const char* side : {"L", "R"}) {
        std::string bone = std::string("brow") + side;
        Rig::Add(rig.Slot(bone, bone.c_str()),
                 Rig::Box("brow", {0, 0}, 0.17f * hs, 0.04f * hs, 0.02f * hs, s.eyeColor, false), true);
    }
}

// The mouth shapes the face animations switch between; a smile at setup.
void AddMouth(Rig& rig, const Figure& f) {
    const float hs = f.hs;
    SlotData& m = rig.Slot("mouth", "mouth");
    Color lip = Color::Hex(0x7a2e3a);
    Rig::Add(m, Rig::Poly("smile", {0, 0.01f * hs}, HalfEllipse(0.2f * hs, 0.08f * hs, true), lip));
    Rig::Add(m, Rig::Ellipse("open", {0, -0.01f * hs}, 0.17f * hs, 0.15f * hs, lip), true);
    Rig::Add(m, Rig::Poly("frown", {0, -0.04f * hs}, HalfEllipse(0.16f * hs, 0.06f * hs, false), lip), true);
    Rig::Add(m, Rig::Ellipse("o", {0, -0.01f * hs}, 0.08f * hs, 0.09f * hs, lip), true);
    Rig::Add(m, Rig::Box("chomp", {0, 0}, 0.14f * hs, 0.035f * hs, 0.017f * hs, lip, false), true);
}

}  // namespace pb::kit
