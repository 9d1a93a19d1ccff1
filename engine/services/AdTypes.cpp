/*
 * Height is a twentieth of the width, clamped: 640 gives 50, 1280 gives 64, 2400 gives 90.
 */
#include "engine/services/AdTypes.h"

#include <algorithm>

namespace pb {

AdSize AdSize::LandscapeAnchoredAdaptive(int width) {
    width = std::max(width, 1);
    return {width, std::clamp(width / 20, 50, 90)};
}

}  // namespace pb
