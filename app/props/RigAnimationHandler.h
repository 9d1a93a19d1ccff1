// Plays skeletal animations for other components: one animation, or one animation once and then
// another one looping. It keeps no state and works only on the puppet it is given.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace pb {
class Puppet;
}

class RigAnimationHandler : public pb::Component {
    PB_COMPONENT(RigAnimationHandler)
  public:
    void PlayAnimation(pb::Puppet* puppet, const std::string& animationName, bool isLoop);
    void PlayAnimationThenNextAnimation(pb::Puppet* puppet, const std::string& firstAnimation,
                                        const std::string& nextAnimation);
};
