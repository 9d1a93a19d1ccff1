#include "app/props/SoundObjectController.h"

#include <memory>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Puppet.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"

using namespace pb;

void SoundObjectController::Awake() {
    auto* source = node()->AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetVolume(soundVolume);
    audioSource = source;
    Puppet* found = nullptr;
    if (SceneNode* rig = rigObjectTransform.Get()) {
        found = rig->GetComponent<Puppet>();
    } else if ((found = GetComponentInChildren<Puppet>())) {
        rigObjectTransform = found->node();
    }
    if (!found) {
        Log::Error("Puppet component not found on object or its children: " + node()->name());
        return;
    }
    puppet = found;
    rigAnimationState = found->animationState();
    Log::Info("Found Puppet for sound object: " + node()->name());
}

void SoundObjectController::Start() {
    if (animationNames.empty()) {
        Log::Warning("No animations specified for object: " + node()->name());
        animationNames = {"animation"};
    }
    if (!GetComponent<Collider2D>()) node()->AddComponent<BoxCollider2D>()->SetTrigger(true);
}

void SoundObjectController::OnMouseDown() {
    PlaySound();
    if (!isAnimationPlaying) PlayAnimation();
}

void SoundObjectController::PlaySound() {
    if (!objectSound) {
        Log::Warning("No sound clip assigned to " + node()->name());
        return;
    }
    if (AudioSource* source = audioSource.Get()) {
        source->SetClip(objectSound);
        source->Play();
    }
}

void SoundObjectController::PlayAnimation() {
    AnimationState* state = rigAnimationState.Get();
    if (!state) return;
    const std::string& name = animationNames[size_t(Random::Range(0, int(animationNames.size())))];
    const Animation* animation = state->data().FindAnimation(name);
    if (!animation) {
        Log::Warning("Animation '" + name + "' not found for object: " + node()->name());
        return;
    }
    isAnimationPlaying = true;
    TrackEntryPtr entry = state->SetAnimation(0, animation, false);
    // Done at the entry's end, or after its length and a little when the end never comes.
    Handle<SoundObjectController> self(this);
    auto token = std::make_shared<ListenerToken>();
    TrackEntry* raw = entry.get();
    *token = entry->complete.AddListener([self, token, raw](TrackEntry&) {
        raw->complete.RemoveListener(*token);
        if (SoundObjectController* s = self.Get()) {
            s->isAnimationPlaying = false;
            s->StopRoutine(s->timeoutRoutine_);
        }
    });
    const float timeout = (animation->duration > 0 ? animation->duration : animationDuration) + 0.1f;
    StopRoutine(timeoutRoutine_);
    timeoutRoutine_ = Invoke([this] { isAnimationPlaying = false; }, timeout);
}
