// Ticks the haptic motor whenever the button on its node is clicked (while enabled).
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace pb {
class Button;
}

class HapticButtonOnClick : public pb::Component {
    PB_COMPONENT(HapticButtonOnClick)
  public:
    HapticButtonOnClick() = default;
    // A copy finds its own button and adds its own listener.
    HapticButtonOnClick(const HapticButtonOnClick& o)
        : Component(o), durationMs(o.durationMs), amplitude(o.amplitude) {}

    int durationMs = 30;
    int amplitude = 80;
    pb::Handle<pb::Button> button;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    std::optional<pb::ListenerToken> listener_;
};
