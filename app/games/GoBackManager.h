// The back button inside an arcade game shown by the mini-games hub: a press returns to the
// hub's tiles. Where there is no hub (the games scene) the press leaves the scene instead.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace pb {
class Button;
}

class GoBackManager : public pb::Component {
    PB_COMPONENT(GoBackManager)
  public:
    pb::Handle<pb::Button> backButton;

    void OnBack();

  protected:
    void Start() override;
};
