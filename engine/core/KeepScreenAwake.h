// Keeps the screen from blanking (screen saver, display sleep) while it is enabled on an active
// node: a scene that should stay on screen while the child plays or listens puts one in its
// tree. It lets go when it is disabled or destroyed (so when its scene goes), and when the app
// quits; while the app is paused the screen may blank (Screen::keepAwake). The window's runner
// applies it; headless runs have no screen to keep on.
#pragma once

#include "engine/core/Component.h"

namespace pb {

class KeepScreenAwake : public Component {
    PB_COMPONENT(KeepScreenAwake)
  public:
    KeepScreenAwake() = default;
    KeepScreenAwake(const KeepScreenAwake& o) : Component(o) {}  // a copy holds once it is enabled

    bool holding() const { return holding_; }

  protected:
    void OnEnable() override { Hold(true); }
    void OnDisable() override { Hold(false); }
    void OnApplicationQuit() override { Hold(false); }

  private:
    void Hold(bool on);

    bool holding_ = false;
};

}  // namespace pb
