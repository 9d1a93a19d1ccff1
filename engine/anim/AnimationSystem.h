// The engine service that runs puppets and animators: it updates them in Phase::Animation and
// draws puppets into the frame's DrawList (the engine's DrawList service) in Phase::Render.
// Components register while they are enabled on an active node.
#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"

namespace pb {

class Animator;
class DrawList;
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
    void Render();

    Engine* engine_;
    ListenerToken animateToken_ = 0, renderToken_ = 0;
    std::vector<Handle<Puppet>> puppets_;
    std::vector<Handle<Animator>> animators_;
};

}  // namespace pb
