#include "app/props/RigAnimationHandler.h"

#include <memory>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Puppet.h"

using namespace pb;

void RigAnimationHandler::PlayAnimation(Puppet* puppet, const std::string& animationName, bool isLoop) {
    if (puppet && puppet->animationState()) puppet->animationState()->SetAnimation(0, animationName, isLoop);
}

void RigAnimationHandler::PlayAnimationThenNextAnimation(Puppet* puppet, const std::string& firstAnimation,
                                                         const std::string& nextAnimation) {
    if (!puppet || !puppet->animationState()) return;
    TrackEntryPtr first = puppet->animationState()->SetAnimation(0, firstAnimation, false);
    if (!first) return;
    // The listener removes itself, so a replaced entry that completes later changes nothing twice.
    Handle<Puppet> target(puppet);
    auto token = std::make_shared<ListenerToken>();
    TrackEntry* entry = first.get();
    *token = first->complete.AddListener([target, nextAnimation, token, entry](TrackEntry&) {
        entry->complete.RemoveListener(*token);
        if (Puppet* p = target.Get(); p && p->animationState())
            p->animationState()->SetAnimation(0, nextAnimation, true);
    });
}
