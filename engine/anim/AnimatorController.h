// The states of an animator, grouped in layers. Each state plays one clip at its speed; a layer
// shows one state at a time, starting with its default state. States are found by name hash:
// the short name ("idle") or the full path ("Base Layer.idle"), see Animator::StringToHash.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace pb {

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // may be empty: the state then holds the defaults
    float speed = 1;
    int shortNameHash = 0;
    int fullPathHash = 0;
};

struct AnimatorLayer {
    std::string name;
    std::vector<AnimatorState> states;
    int defaultState = 0;
    float weight = 1;  // how much this layer overrides the ones below

    // Index of the state with that short-name or full-path hash, or -1.
    int FindState(int hash) const;
};

class AnimatorController {
  public:
    std::vector<AnimatorLayer> layers;

    // Builder helpers; the first layer is usually "Base Layer".
    AnimatorLayer& AddLayer(std::string name);
    AnimatorState& AddState(int layer, std::string name, std::shared_ptr<const AnimationClip> clip,
                            float speed = 1);
};

}  // namespace pb
