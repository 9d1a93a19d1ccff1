// The instruments a kit character can hold, as shapes in the instrument bone's space.
#pragma once

#include <vector>

#include "engine/anim/CharacterDesign.h"
#include "engine/anim/ShapeAttachment.h"
#include "engine/core/Vector.h"

namespace pb::kit {

inline constexpr int kInstrumentSlots = 6;  // parts of the largest instrument

// "guitar", "drum", … ("" for none): also the attachment name of its parts.
const char* InstrumentName(Instrument i);

// The parts of an instrument, in the instrument bone's space (which sits in front of the body),
// and what each hand holds while playing it.
struct InstrumentParts {
    Vec2 at;  // instrument bone, relative to the body
    float rotation = 0;
    std::vector<ShapeAttachment> parts;
    std::vector<ShapeAttachment> leftProp, rightProp;  // zero or one shape each
};

// Sized for a body `bw` wide and `bh` high.
InstrumentParts MakeInstrument(Instrument which, float bw, float bh);

}  // namespace pb::kit
