/*
 * Keeps handles to the registered particle systems and hooks two engine phases: Animation advances
 * each active one by the frame's delta time, Render lets it add to the engine's draw list. The
 * hooks capture this object, so the destructor has to remove both.
 */
#include "engine/fx/FxSystem.h"

#include <algorithm>

#include "engine/core/DrawList.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"

namespace pb {

FxSystem::FxSystem() : engine_(&Engine::Current()) {
    simulateToken_ = engine_->AddPhaseHandler(Phase::Animation, [this] {
        float dt = Time::deltaTime();
        // Loops over a copy, so an Add or Remove during the loop can't invalidate it.
        auto systems = systems_;
        for (auto& h : systems)
            if (ParticleSystem* p = h.Get(); p && p->isActiveAndEnabled()) p->Simulate(dt);
    });
    renderToken_ = engine_->AddPhaseHandler(Phase::Render, [this] {
        DrawList& list = engine_->Service<DrawList>();
        for (auto& h : systems_)
            if (ParticleSystem* p = h.Get(); p && p->isActiveAndEnabled()) p->Draw(list);
    });
}

FxSystem::~FxSystem() {
    engine_->RemovePhaseHandler(Phase::Animation, simulateToken_);
    engine_->RemovePhaseHandler(Phase::Render, renderToken_);
}

void FxSystem::Add(ParticleSystem* p) {
    // Removing first keeps a system from being listed, and so stepped, twice.
    Remove(p);
    systems_.emplace_back(p);
}

void FxSystem::Remove(ParticleSystem* p) {
    systems_.erase(std::remove_if(systems_.begin(), systems_.end(),
                                  [p](const Handle<ParticleSystem>& h) { return !h || h.Get() == p; }),
                   systems_.end());
}

}  // namespace pb
