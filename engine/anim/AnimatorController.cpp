/*
 * Builds a controller's layers and states and finds states by the hashes AddState computes.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/Animator.h"

namespace pb {

int AnimatorLayer::FindState(int hash) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].shortNameHash == hash || states[i].fullPathHash == hash) return int(i);
    return -1;
}

// The reference points into `layers`, so adding another layer may invalidate it.
AnimatorLayer& AnimatorController::AddLayer(std::string name) {
    layers.push_back({});
    layers.back().name = std::move(name);
    return layers.back();
}

AnimatorState& AnimatorController::AddState(int layer, std::string name,
                                            std::shared_ptr<const AnimationClip> clip, float speed) {
    // Throws std::out_of_range for a layer that doesn't exist, negative numbers included.
    AnimatorLayer& l = layers.at(size_t(layer));
    AnimatorState s;
    s.shortNameHash = Animator::StringToHash(name);
    // Uses the layer's name as it is now; renaming the layer later doesn't update the hash.
    s.fullPathHash = Animator::StringToHash(l.name + "." + name);
    s.name = std::move(name);
    s.clip = std::move(clip);
    s.speed = speed;
    l.states.push_back(std::move(s));
    return l.states.back();
}

}  // namespace pb
