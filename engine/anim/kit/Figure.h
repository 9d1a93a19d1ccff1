// A kit character's figure: its bones and its slots, back to front. Each part's shapes are
// built in the file named for it (BodyParts, FaceParts, Headwear, Wardrobe, InstrumentParts).
#pragma once

#include <vector>

#include "engine/anim/CharacterDesign.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/kit/InstrumentParts.h"
#include "engine/anim/kit/Rig.h"

namespace pb::kit {

// The measures and colours every part is drawn from. Borrows the design.
struct Figure {
    explicit Figure(const CharacterDesign& design);

    const CharacterDesign& design;
    float bw, bh, hs;  // body width and height, head width
    float legLen, armLen;
    Color body, head, limb, ear;        // the design's colours with "same as" resolved
    InstrumentParts held;               // the instrument it holds (none: no parts)
    std::vector<Instrument> shown;      // the held one first, then those its animations bring out
    std::vector<InstrumentParts> arts;  // the parts of each shown one
};

// Adds the skeleton's bones and slots for `design`.
void BuildFigure(SkeletonData& d, const CharacterDesign& design);

// The parts, in the order BuildFigure adds them.
void AddBones(Rig& rig, const Figure& f);  // 30 bones, parents first
void AddShadow(Rig& rig, const Figure& f);
void AddTail(Rig& rig, const Figure& f);
void AddMane(Rig& rig, const Figure& f);
void AddEars(Rig& rig, const Figure& f);
void AddLegs(Rig& rig, const Figure& f);
void AddBody(Rig& rig, const Figure& f);
void AddInstrumentSlots(Rig& rig, const Figure& f);
void AddHead(Rig& rig, const Figure& f);
void AddSnout(Rig& rig, const Figure& f);
void AddEyes(Rig& rig, const Figure& f);
void AddMouth(Rig& rig, const Figure& f);
void AddHeadwear(Rig& rig, const Figure& f);
void AddArms(Rig& rig, const Figure& f);
void AddProps(Rig& rig, const Figure& f);

}  // namespace pb::kit
