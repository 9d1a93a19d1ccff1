// The app's singleton rule in one place: the first component to claim `instance` keeps it (and,
// for persistent services, its node survives scene loads); a later one destroys its own node.
#pragma once

#include "engine/core/Handle.h"
#include "engine/core/SceneNode.h"

namespace pb {

// True when `self` holds `instance` after the call; false when another holds it (self's node is
// then destroyed at the end of the frame).
template <class T>
bool ClaimSingleton(Handle<T>& instance, T* self, bool persistent) {
    if (instance && instance.Get() != self) {
        Destroy(self->node());
        return false;
    }
    instance = self;
    if (persistent) DontDestroyOnLoad(self->node());
    return true;
}

}  // namespace pb
