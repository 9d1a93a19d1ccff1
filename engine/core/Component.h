// Component: the base of every behaviour attached to a SceneNode.
//
// Lifecycle, in order (see Engine.h for where each falls in a frame):
//   Awake      once, when the node is first active in a live scene (at once when added to an
//              active node, or when its template copy is made active)
//   OnEnable   each time it becomes enabled on an active node
//   Start      once, before its first Update, in the start phase of the next frame
//   Update, LateUpdate, FixedUpdate   each frame / fixed step while enabled and active
//   OnDisable  each time it stops being enabled and active (also before destruction)
//   OnDestroy  once, when destroyed, if it was ever awake
//   OnApplicationFocus(hasFocus), OnApplicationPause(paused)
//              on every enabled component on an active node when the app's focus or pause
//              changes (Engine::SetApplicationFocus / SetApplicationPaused), in the input step of
//              the next frame
//   OnApplicationQuit  on every enabled component when the app is about to quit (Engine::Quit)
//
// Components are copied by their copy constructor when a node tree is copied: fields that are
// handles into the copied tree are remapped to the copies. Declare each concrete component
// with PB_COMPONENT(ClassName).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace pb {

class SceneNode;
class Transform;

class Component : public Object {
  public:
    ~Component() override = default;

    virtual const char* TypeName() const = 0;
    virtual std::unique_ptr<Component> CloneComponent() const = 0;

    SceneNode* node() const { return node_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    // Routines owned by this component.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    // Calls fn after `delay` seconds of game time (a routine, so it stops with the component).
    RoutineHandle Invoke(std::function<void()> fn, float delay);

    // The text this component shows, for components that show one (scene dumps read it).
    virtual const std::string* DisplayText() const { return nullptr; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

  protected:
    Component() = default;
    Component(const Component& o) : Object(o), enabled_(o.enabled_) {}
    Component& operator=(const Component&) = delete;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

  private:
    friend class SceneNode;
    friend class Engine;
    friend void DestroyImmediate(Component*);
    friend void DestroyImmediate(SceneNode*);

    SceneNode* node_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // enabled on an active node: registered for updates
    bool destroying_ = false;
    int slot_ = -1;  // index in the engine's update list
};

}  // namespace pb

#define PB_COMPONENT(T)                                                \
  public:                                                              \
    const char* TypeName() const override {                            \
        return #T;                                                     \
    }                                                                  \
    std::unique_ptr<::pb::Component> CloneComponent() const override { \
        return std::make_unique<T>(*this);                             \
    }                                                                  \
                                                                       \
  private:
