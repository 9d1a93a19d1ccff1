/*
 * Advances registered animators and puppets once per animation phase, through a phase handler that
 * lives exactly as long as the service. Animators go first, so a puppet enabled by an animator's
 * update still ticks in that phase.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/Puppet.h"
#include "engine/core/Time.h"

namespace pb {
namespace {

// Also drops handles whose component is gone. Erasing before adding keeps each component listed
// once.
template <class T>
void Erase(std::vector<Handle<T>>& list, T* item) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [item](const Handle<T>& h) { return !h || h.Get() == item; }),
               list.end());
}

}  // namespace

AnimationSystem::AnimationSystem() : engine_(&Engine::Current()) {
    animateToken_ = engine_->AddPhaseHandler(Phase::Animation, [this] { Animate(); });
}

AnimationSystem::~AnimationSystem() {
    engine_->RemovePhaseHandler(Phase::Animation, animateToken_);
}

void AnimationSystem::Add(Puppet* p) {
    Erase(puppets_, p);
    puppets_.emplace_back(p);
}
void AnimationSystem::Remove(Puppet* p) {
    Erase(puppets_, p);
}
void AnimationSystem::Add(Animator* a) {
    Erase(animators_, a);
    animators_.emplace_back(a);
}
void AnimationSystem::Remove(Animator* a) {
    Erase(animators_, a);
}

void AnimationSystem::Animate() {
    float dt = Time::deltaTime();
    // Handlers raised by an update may add or remove components: walk a copy.
    auto animators = animators_;
    // A handler may destroy or disable a component still ahead in the copy, hence the test at each
    // step.
    for (auto& h : animators)
        if (Animator* a = h.Get(); a && a->isActiveAndEnabled()) a->Update(dt);
    auto puppets = puppets_;
    for (auto& h : puppets)
        if (Puppet* p = h.Get(); p && p->isActiveAndEnabled()) p->Tick(dt);
}

}  // namespace pb
