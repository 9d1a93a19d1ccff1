// Clips the drawing and the raycasts of everything below this node to its rectangle (a scroll
// view's viewport clips its content the same way without one).
#pragma once

#include "engine/core/Component.h"

namespace pb {

class RectMask : public Component {
    PB_COMPONENT(RectMask)
};

}  // namespace pb
