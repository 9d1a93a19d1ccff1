/*
 * Derives height and squash from the clock on each update, leaving the node's x and z alone.
 */
#include "tests/demo/DemoBouncer.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace pb::demo {

void DemoBouncer::Update() {
    float u = std::fmod(Time::time() + phase, period) / period;  // 0..1 through one hop
    float hop = 4 * u * (1 - u);                                 // parabola, 0 at both ends
    Vec3 p = transform().localPosition();
    transform().SetLocalPosition({p.x, groundY + height * hop, p.z});
    // On the ground squash is 1 - 0.15 * 1.5 = 0.775 and the width 1.225; from hop 0.15 up both
    // are 1.
    float squash = hop < 0.15f ? 1 - (0.15f - hop) * 1.5f : 1;
    transform().SetLocalScale({2 - squash, squash, 1});
}

}  // namespace pb::demo
