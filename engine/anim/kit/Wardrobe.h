// Things a kit character wears by animation (hats, glasses, scarves, shirts, shoes): a slot for
// each place, an attachment for each item, and an animation for each item that shows it.
#pragma once

#include "engine/anim/CharacterDesign.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/kit/Rig.h"

namespace pb::kit {

// Slots for the wardrobe items worn at `place`, one attachment per item, hidden at setup. Shoes
// take a slot on each foot ("wearShoesL", "wearShoesR").
void AddWardrobe(Rig& rig, const CharacterDesign& s, WearPlace place);
// One animation per item, named after it, that keys the item's slot on and nothing else.
void WriteWardrobe(SkeletonData& d, const CharacterDesign& s);

}  // namespace pb::kit
