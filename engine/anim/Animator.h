// Animator: plays an AnimatorController's states on the node it sits on and its descendants.
// It updates in the animation phase while enabled; Update(0) evaluates the pose at once. The
// values a clip drives are written every evaluation: what the current states animate comes
// from their clips, everything else any state animates returns to its value at binding time.
//
// Name hashes are CRC-32 (IEEE 802.3, as zlib computes it) of the UTF-8 name, read as a
// signed 32-bit integer, like the common engines' string-to-hash.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace pb {

class SceneNode;

struct AnimatorStateInfo {
    int shortNameHash = 0;
    int fullPathHash = 0;
    float normalizedTime = 0;  // whole loops in the integer part; not wrapped
    float length = 0;          // of the clip, seconds
    float speed = 1;
    bool loop = false;

    bool IsName(std::string_view name) const;  // short name or full path
};

class Animator : public Component {
    PB_COMPONENT(Animator)
  public:
    Animator();
    Animator(const Animator& o);

    static int StringToHash(std::string_view name);

    std::shared_ptr<const AnimatorController> controller;
    float speed = 1;

    // Unique for the life of the process, also across copies.
    int GetInstanceID() const { return instanceId_; }
    int layerCount() const;

    bool HasState(int layer, int stateHash) const;
    // Plays the state on `layer` (-1 = the first layer that has it) from `normalizedTime` (in clip
    // lengths). Unknown states log a warning and change nothing.
    void Play(int stateHash, int layer = -1, float normalizedTime = 0);
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;

    // Advances by deltaTime seconds (times `speed`) and writes the pose.
    void Update(float deltaTime);
    // Restores the bound values, binds the clips' paths anew and puts every layer back in its
    // default state at time 0.
    void Rebind();

  protected:
    using Component::Update;  // the per-frame hook stays hidden: the animation phase drives this
    void OnEnable() override;
    void OnDisable() override;

  private:
    struct Binding {
        Handle<SceneNode> node;
        int property = 0;
        float defaultValue = 0;
        float value = 0;
    };
    struct LayerState {
        int state = 0;
        float time = 0;  // seconds into the state's clip
    };

    void Bind();
    void Restore();
    void Write();
    int BindingFor(SceneNode* node, int property);

    int instanceId_;
    bool bound_ = false;
    std::vector<LayerState> layers_;
    std::vector<Binding> bindings_;
    // Per layer, per state, per curve: the binding it drives (-1 when its path is missing).
    std::vector<std::vector<std::vector<int>>> curveBindings_;
};

}  // namespace pb
