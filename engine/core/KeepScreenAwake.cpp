/*
 * Adds this component to the engine's shared wakeHolders count at most once at a time, and never
 * while the engine quits.
 */
#include "engine/core/KeepScreenAwake.h"

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"

namespace pb {

void KeepScreenAwake::Hold(bool on) {
    Engine& engine = Engine::Current();
    if (on && engine.quitting()) on = false;
    if (on == holding_) return;
    holding_ = on;
    engine.Service<ScreenState>().wakeHolders += on ? 1 : -1;
}

}  // namespace pb
