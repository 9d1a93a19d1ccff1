// What a kit character wears on its head by design (a horn, a bow, a hat, a crown); wardrobe
// items worn by animation are in Wardrobe.cpp.
#include "engine/anim/kit/Figure.h"
#include "engine/anim/kit/Shapes.h"

namespace pb::kit {

void AddHeadwear(Rig& rig, const Figure& f) {
    const CharacterDesign& s = f.design;
    const float hs = f.hs;
    SlotData& hat0 = rig.Slot("hat0", "hat");
    SlotData& hat1 = rig.Slot("hat1", "hat");
    Color a = s.accentColor;
    switch (s.headwear) {
        case Headwear::None:
            break;
        case Headwear::Horn: {
            Color gold = Color::Hex(0xffd54a);
            Rig::Add(hat0, Rig::Poly("horn", {0, -0.02f * hs}, Triangle(0.16f * hs, 0.42f * hs), gold));
            Rig::Add(hat1, Rig::Box("stripe", {0, 0.12f * hs}, 0.1f * hs, 0.03f * hs, 0.015f * hs,
                                    Color::Hex(0xffa726), false, -15));
            break;
        }
        case Headwear::Bow:
            Rig::Add(hat0, Rig::Poly("bow", {hs * 0.22f, -0.02f * hs},
                                     {{0, 0}, {0.16f * hs, 0.1f * hs}, {0.16f * hs, -0.1f * hs}}, a));
            Rig::Add(hat1, Rig::Poly("bow", {hs * 0.22f, -0.02f * hs},
                                     {{0, 0}, {-0.16f * hs, -0.1f * hs}, {-0.16f * hs, 0.1f * hs}}, a));
            break;
        case Headwear::Hat:
            Rig::Add(hat0, Rig::Box("brim", {0, 0}, 0.6f * hs, 0.08f * hs, 0.04f * hs, a));
            Rig::Add(hat1, Rig::Box("top", {0, 0.2f * hs}, 0.36f * hs, 0.38f * hs, 0.06f * hs, a));
            break;
        case Headwear::Crown:
            Rig::Add(hat0, Rig::Poly("crown", {0, 0},
                                     {{-0.22f * hs, 0},
                                      {0.22f * hs, 0},
                                      {0.22f * hs, 0.2f * hs},
                                      {0.11f * hs, 0.1f * hs},
                                      {0, 0.24f * hs},
                                      {-0.11f * hs, 0.1f * hs},
                                      {-0.22f * hs, 0.2f * hs}},
                                     Color::Hex(0xffd54a)));
            break;
    }
}

}  // namespace pb::kit
