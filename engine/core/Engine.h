// The engine: clock, scenes, routines, settings and the frame loop. One engine is current at a
// time (the one most recently made that still lives); components reach it through the static
// facades (Time, SceneNode::Find, ...).
//
// The frame order, kept by every runner:
//   1. clock      game time advances by the frame time times the time scale
//   2. loads      pending scene loads finish (old scene destroyed, new one built, awake)
//   3. input      focus and pause changes (OnApplicationFocus, OnApplicationPause), then
//                 Phase::Input handlers: input state, pointer events
//   4. starts     Start of components enabled since the last start phase
//   5. updates    Update of every enabled component on an active node, in enable order
//   6. routines   timed routines whose wait is over resume
//   7. late       LateUpdate
//   8. animation  Phase::Animation handlers (skeletal and animator updates, their events)
//   9. physics    for each fixed step due: FixedUpdate, then Phase::FixedStep handlers
//                 (physics step and trigger contacts)
//  10. destroy    end-of-frame destruction: objects marked by Destroy, and delayed ones due
//  11. render     Phase::Render handlers: producers fill the DrawList
//  12. present    Phase::Present handlers: the renderer draws the list (and screenshots)
//  13. frame end  Phase::FrameEnd handlers (the headless audio device renders the frame here)
// Components created during a frame get Start in the next frame's start phase and their first
// Update after it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace pb {

class Component;
class SceneNode;
class SettingsStore;

enum class Phase { Input, Animation, FixedStep, Render, Present, FrameEnd };

class Engine {
  public:
    Engine();
    ~Engine();  // destroys every node (OnDestroy runs), then restores the previous engine
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* CurrentOrNull();

    Clock& clock() { return clock_; }
    SceneManager& scenes() { return *scenes_; }
    RoutineScheduler& routines() { return routines_; }

    // The settings store; an in-memory one until a file-backed one is set.
    SettingsStore& settings();
    void SetSettings(std::unique_ptr<SettingsStore> store);

    // Runs one frame of `unscaledDt` seconds in the order above.
    void Frame(double unscaledDt);

    // Tells every enabled component that the app quits (runners call it once before shutting
    // down; the engine itself keeps running until destroyed).
    void Quit();
    bool quitting() const { return quitting_; }

    // The app's focus (its window takes the pointer and keys) and pause (minimised, hidden or in
    // the background), as the runner or a script reports them. Each change reaches every enabled
    // component on an active node in the input step of the next frame, in the order reported;
    // a report that changes nothing is dropped. The app starts focused and not paused.
    void SetApplicationFocus(bool focused);
    void SetApplicationPaused(bool paused);
    bool applicationFocused() const { return focused_; }
    bool applicationPaused() const { return paused_; }

    ListenerToken AddPhaseHandler(Phase phase, std::function<void()> fn);
    void RemovePhaseHandler(Phase phase, ListenerToken token);

    // Engine services (audio, physics, input...) keep one instance per engine here, created on
    // first use and destroyed with the engine, after the nodes.
    template <class T>
    T& Service();

    // Bookkeeping called by SceneNode.
    void Register(Component* c);
    void Unregister(Component* c);
    void QueueDestroy(Object* o, double delay);
    void DestroyQueued();
    size_t liveComponentCount() const { return live_.size(); }

  private:
    struct ServiceBox {
        virtual ~ServiceBox() = default;
    };
    template <class T>
    struct ServiceOf : ServiceBox {
        T value;
    };
    struct Delayed {
        HandleBase target;
        double due;
    };

    struct AppChange {
        bool pause;  // else focus
        bool value;
    };

    void RunStarts();
    void DeliverAppChanges();
    void Compact();

    Clock clock_;
    RoutineScheduler routines_{clock_};
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<SettingsStore> settings_;
    std::vector<Component*> live_;
    std::vector<Handle<Component>> pendingStart_;
    std::vector<Delayed> destroyQueue_;
    bool hasHoles_ = false;
    bool quitting_ = false;
    bool focused_ = true;
    bool paused_ = false;
    std::vector<AppChange> appChanges_;
    Event<> phases_[6];
    std::vector<std::pair<const void*, std::unique_ptr<ServiceBox>>> services_;
    Engine* previous_ = nullptr;
};

template <class T>
T& Engine::Service() {
    static const char key = 0;
    for (auto& [k, box] : services_)
        if (k == &key) return static_cast<ServiceOf<T>*>(box.get())->value;
    services_.emplace_back(&key, std::make_unique<ServiceOf<T>>());
    return static_cast<ServiceOf<T>*>(services_.back().second.get())->value;
}

}  // namespace pb
