#include "engine/anim/kit/Figure.h"

#include <algorithm>

#include "engine/anim/kit/Shapes.h"
#include "engine/anim/kit/Wardrobe.h"

namespace pb::kit {

Figure::Figure(const CharacterDesign& s)
    : design(s),
      bw(s.bodyWidth),
      bh(s.bodyHeight),
      hs(s.headSize),
      legLen(0.3f * bh),
      armLen(0.5f * bh),
      body(s.bodyColor),
      head(Or(s.headColor, body)),
      limb(Or(s.limbColor, body)),
      ear(Or(s.earColor, head)),
      held(MakeInstrument(s.instrument, bw, bh)) {
    if (s.instrument != Instrument::None) shown.push_back(s.instrument);
    for (const AnimationDesign& a : s.animations)
        if (a.instrument != Instrument::None &&
            std::find(shown.begin(), shown.end(), a.instrument) == shown.end())
            shown.push_back(a.instrument);
    for (Instrument i : shown) arts.push_back(MakeInstrument(i, bw, bh));
}

void BuildFigure(SkeletonData& d, const CharacterDesign& s) {
    Rig rig(d);
    const Figure f(s);
    AddBones(rig, f);

    // Slots, back to front. Room for all of them up front: slot references stay valid while
    // later slots are added.
    d.slots.reserve(64);
    AddShadow(rig, f);
    AddTail(rig, f);
    AddMane(rig, f);
    AddEars(rig, f);
    AddLegs(rig, f);
    AddBody(rig, f);
    AddWardrobe(rig, s, WearPlace::Shirt);
    AddWardrobe(rig, s, WearPlace::Shoes);
    AddWardrobe(rig, s, WearPlace::Scarf);
    AddInstrumentSlots(rig, f);
    AddHead(rig, f);
    AddSnout(rig, f);
    AddEyes(rig, f);
    AddMouth(rig, f);
    AddHeadwear(rig, f);
    AddWardrobe(rig, s, WearPlace::Glasses);
    AddWardrobe(rig, s, WearPlace::Hat);
    AddArms(rig, f);
    AddProps(rig, f);
}

void AddBones(Rig& rig, const Figure& f) {
    const float bw = f.bw, bh = f.bh, hs = f.hs, legLen = f.legLen, armLen = f.armLen;
    const InstrumentParts& held = f.held;
    // Bones (30), parents first.
    rig.Bone("root", nullptr, 0, 0);
    rig.Bone("shadow", "root", 0, 0);
    rig.Bone("hips", "root", 0, legLen + bh * 0.5f);
    rig.Bone("body", "hips", 0, 0);
    rig.Bone("belly", "body", 0, -bh * 0.08f);
    rig.Bone("head", "body", 0, bh * 0.5f + hs * 0.28f, 0, hs * 0.5f);
    rig.Bone("mane", "head", -hs * 0.1f, hs * 0.25f);
    rig.Bone("earL", "head", -hs * 0.3f, hs * 0.32f, 20);
    rig.Bone("earR", "head", hs * 0.3f, hs * 0.32f, -20);
    rig.Bone("eyeL", "head", -hs * 0.19f, hs * 0.05f);
    rig.Bone("eyeR", "head", hs * 0.19f, hs * 0.05f);
    rig.Bone("pupilL", "eyeL", 0.01f * hs, -0.02f * hs);
    rig.Bone("pupilR", "eyeR", -0.01f * hs, -0.02f * hs);
    rig.Bone("browL", "head", -hs * 0.19f, hs * 0.25f);
    rig.Bone("browR", "head", hs * 0.19f, hs * 0.25f);
    rig.Bone("snout", "head", 0, -hs * 0.14f);
    rig.Bone("mouth", "head", 0, -hs * 0.24f);
    rig.Bone("hat", "head", 0, hs * 0.4f);
    rig.Bone("armL", "body", -bw * 0.42f, bh * 0.18f, -18, armLen);
    rig.Bone("handL", "armL", 0, -armLen);
    rig.Bone("armR", "body", bw * 0.42f, bh * 0.18f, 18, armLen);
    rig.Bone("handR", "armR", 0, -armLen);
    rig.Bone("legL", "hips", -bw * 0.22f, -bh * 0.38f, 0, legLen);
    rig.Bone("footL", "legL", 0, -legLen);
    rig.Bone("legR", "hips", bw * 0.22f, -bh * 0.38f, 0, legLen);
    rig.Bone("footR", "legR", 0, -legLen);
    rig.Bone("tail1", "body", bw * 0.4f, -bh * 0.22f, -40, 0.25f * bw);
    rig.Bone("tail2", "tail1", 0, 0.25f * bw, 25, 0.25f * bw);
    rig.Bone("tail3", "tail2", 0, 0.25f * bw, 25, 0.2f * bw);
    rig.Bone("instrument", "body", held.at.x, held.at.y, held.rotation);
}

}  // namespace pb::kit
