/*
 * Steps the registered effects in the animation phase, in order of registration.
 */
#include "engine/fx/FxSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"

namespace pb {

FxSystem::FxSystem() : engine_(&Engine::Current()) {
    simulateToken_ = engine_->AddPhaseHandler(Phase::Animation, [this] {
        float dt = Time::deltaTime();
        // Loops over a copy, so an Add or Remove during a step can't invalidate the iteration.
        auto systems = systems_;
        for (auto& h : systems)
            if (ParticleSystem* p = h.Get(); p && p->isActiveAndEnabled()) p->Simulate(dt);
    });
}

FxSystem::~FxSystem() {
    engine_->RemovePhaseHandler(Phase::Animation, simulateToken_);
}

void FxSystem::Add(ParticleSystem* p) {
    // Keeps each effect listed once, moves it to the end and drops dead handles.
    Remove(p);
    systems_.emplace_back(p);
}

void FxSystem::Remove(ParticleSystem* p) {
    systems_.erase(std::remove_if(systems_.begin(), systems_.end(),
                                  [p](const Handle<ParticleSystem>& h) { return !h || h.Get() == p; }),
                   systems_.end());
}

}  // namespace pb
