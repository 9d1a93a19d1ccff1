// A marker on a band's stage content: the instrument animations the band's figures know. It has
// no behaviour of its own.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

class PlayAlongInstrumentManager : public pb::Component {
    PB_COMPONENT(PlayAlongInstrumentManager)
  public:
    std::vector<std::string> instrumentAnimations;
};
