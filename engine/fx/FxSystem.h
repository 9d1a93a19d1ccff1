// The engine service that runs particle effects: simulation in Phase::Animation. Effects
// register while enabled on an active node; they draw themselves in the render phase, in the one
// drawing order (engine/core/Drawable.h).
#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"

namespace pb {

class ParticleSystem;

class FxSystem {
  public:
    FxSystem();
    ~FxSystem();
    FxSystem(const FxSystem&) = delete;
    FxSystem& operator=(const FxSystem&) = delete;

    static FxSystem& Get() { return Engine::Current().Service<FxSystem>(); }

    void Add(ParticleSystem* p);
    void Remove(ParticleSystem* p);

  private:
    Engine* engine_;
    ListenerToken simulateToken_ = 0;
    std::vector<Handle<ParticleSystem>> systems_;
};

}  // namespace pb
