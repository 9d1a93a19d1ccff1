// The engine service that runs puppets and animators: it updates them in Phase::Animation.
// Components register while they are enabled on an active node. Puppets draw themselves in the
// render phase, in the one drawing order (engine/core/Drawable.h).
#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"

namespace pb {

class Animator;
class Puppet;

class AnimationSystem {
  public:
    AnimationSystem();
    ~AnimationSystem();
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    static AnimationSystem& Get() { return Engine::Current().Service<AnimationSystem>(); }

    void Add(Puppet* p);
    void Remove(Puppet* p);
    void Add(Animator* a);
    void Remove(Animator* a);
    size_t puppetCount() const { return puppets_.size(); }

  private:
    void Animate();

    Engine* engine_;
    ListenerToken animateToken_ = 0;
    std::vector<Handle<Puppet>> puppets_;
    std::vector<Handle<Animator>> animators_;
};

}  // namespace pb
