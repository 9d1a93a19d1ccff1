// Bounces its node along the ground like a rubber ball (world units), squashing as it lands.
#pragma once

#include "engine/core/Component.h"

namespace pb::demo {

class DemoBouncer : public Component {
    PB_COMPONENT(DemoBouncer)
  public:
    float height = 1.5f;  // of each hop, world units
    float period = 1.2f;  // seconds per hop
    float phase = 0;      // seconds
    float groundY = -3.2f;

  protected:
    void Update() override;
};

}  // namespace pb::demo
