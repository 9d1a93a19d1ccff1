#include "app/props/RandomRigAnimator.h"

#include "engine/anim/AnimationState.h"
#include "engine/anim/Puppet.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneNode.h"

using namespace pb;

void RandomRigAnimator::Start() {
    Puppet* p = GetComponent<Puppet>();
    if (!p) {
        Log::Error("RandomRigAnimator: No Puppet component found on this SceneNode.");
        return;
    }
    puppet = p;
    animationState = p->animationState();
    animations.clear();
    if (AnimationState* state = animationState.Get())
        for (const Animation& a : state->data().animations) animations.push_back(&a);
    if (animations.empty()) {
        Log::Error("RandomRigAnimator: No animations found in skeleton data.");
        return;
    }
    PlayRandomAnimation();
    Handle<RandomRigAnimator> self(this);
    completeToken_ = animationState->complete.AddListener([self](TrackEntry& e) {
        if (RandomRigAnimator* r = self.Get()) r->OnComplete(e);
    });
    listening_ = true;
}

void RandomRigAnimator::PlayRandomAnimation() {
    if (AnimationState* state = animationState.Get())
        state->SetAnimation(0, animations[size_t(Random::Range(0, int(animations.size())))], false);
}

void RandomRigAnimator::OnComplete(TrackEntry& entry) {
    AnimationState* state = animationState.Get();
    if (!state) return;
    playCount += 1;
    if (playCount < timesPerAnimation) {
        state->SetAnimation(0, &entry.animation(), false);
    } else {
        playCount = 0;
        PlayRandomAnimation();
    }
}

void RandomRigAnimator::OnDestroy() {
    if (AnimationState* state = animationState.Get(); state && listening_)
        state->complete.RemoveListener(completeToken_);
    listening_ = false;
}
