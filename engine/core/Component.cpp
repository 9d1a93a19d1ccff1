/*
 * Connects a component to its node and engine. Enabling takes effect through the node's SetLive,
 * and routines go to the engine's scheduler with the component as their owner.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"

namespace pb {

Transform& Component::transform() const {
    return node_->transform();
}

const std::string& Component::name() const {
    static const std::string none;
    return node_ ? node_->name() : none;
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // On an inactive node, or before Awake, only the flag changes.
    if (node_ && node_->activeInHierarchy() && awoken_ && !destroying_) node_->SetLive(this, on);
}

bool Component::isActiveAndEnabled() const {
    return live_;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // The test is on the node, not on enabled_, so a disabled component on an active node can
    // still start routines.
    if (!node_ || !node_->activeInHierarchy() || destroying_) {
        Log::Error(std::string("Routine couldn't be started on ") + TypeName() + " of '" + name() +
                   "': its node is inactive");
        return {};
    }
    return Engine::Current().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (Engine* e = Engine::CurrentOrNull()) e->routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (Engine* e = Engine::CurrentOrNull()) e->routines().StopAll(this);
}

// Parameters are taken by value because the coroutine resumes after the caller's own variables are
// gone.
static Routine InvokeAfter(std::function<void()> fn, float delay) {
    co_await WaitForSeconds(delay);
    fn();
}

RoutineHandle Component::Invoke(std::function<void()> fn, float delay) {
    return StartRoutine(InvokeAfter(std::move(fn), delay));
}

}  // namespace pb
