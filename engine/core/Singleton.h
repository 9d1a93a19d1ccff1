// The app's singleton rule in one place: the first component to claim `instance` keeps it (and,
// for persistent services, its node survives scene loads); a later one destroys its own node.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneNode.h"

namespace pb {

// The instance slot of singleton class T: one per engine, so an instance never outlives its engine
// and one test's instance never leaks into the next.
template <class T>
struct SingletonSlot {
    Handle<T> instance;
    static Handle<T>& Get() { return Engine::Current().Service<SingletonSlot<T>>().instance; }
    // The instance of the current engine, or null (also when no engine runs).
    static T* Instance() { return Engine::CurrentOrNull() ? Get().Get() : nullptr; }
};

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
