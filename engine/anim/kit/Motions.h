// The motion templates: writes one AnimationDesign's movement into a clip. Each motion is a
// small function in Motions.cpp; playing an instrument, one per instrument, is in
// PlayingMotions.cpp.
#pragma once

#include "engine/anim/CharacterDesign.h"
#include "engine/anim/kit/Clip.h"

namespace pb::kit {

// `held` is the character's own instrument: another one that the design names is shown instead
// for the length of the clip.
void WriteMotion(Clip& c, const AnimationDesign& a, Instrument held);

// The instrument's own playing movement, in three takes (`variant` 0 to 2); no instrument claps.
void PlayInstrument(Clip& c, Instrument inst, int variant);

}  // namespace pb::kit
