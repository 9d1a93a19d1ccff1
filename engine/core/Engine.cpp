/*
 * Owns the current-engine pointer, the live component list and the order of work within a frame.
 * Register appends to the list and Unregister leaves a hole, so indices hold during a pass;
 * Compact closes the holes after the frame's update passes. Starts, destruction and application
 * hooks work from separate batches of handles, because the callbacks they run can change the
 * lists.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Component.h"
#include "engine/core/DrawList.h"
#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/WallClock.h"

namespace pb {
namespace {
Engine* g_current = nullptr;
}

// Engines nest: the new one becomes current and remembers the one before, so they must be
// destroyed in reverse order of creation.
Engine::Engine() : scenes_(std::make_unique<SceneManager>()), previous_(g_current) {
    g_current = this;
}

Engine::~Engine() {
    // Scenes go first, while this engine is still current and its services exist, because hooks
    // such as Camera::OnDisable look both up.
    scenes_->DestroyAll();
    while (!services_.empty()) services_.pop_back();  // last made, first gone
    g_current = previous_;
}

Engine& Engine::Current() {
    if (!g_current) {
        std::fputs("playband: no engine is running\n", stderr);
        std::abort();
    }
    return *g_current;
}

Engine* Engine::CurrentOrNull() {
    return g_current;
}

SettingsStore& Engine::settings() {
    if (!settings_) settings_ = std::make_unique<SettingsStore>("");
    return *settings_;
}

void Engine::SetSettings(std::unique_ptr<SettingsStore> store) {
    // Replacing the store destroys the former one, so references obtained from settings() earlier
    // become invalid.
    settings_ = std::move(store);
}

ListenerToken Engine::AddPhaseHandler(Phase phase, std::function<void()> fn) {
    return phases_[static_cast<int>(phase)].AddListener(std::move(fn));
}

void Engine::RemovePhaseHandler(Phase phase, ListenerToken token) {
    phases_[static_cast<int>(phase)].RemoveListener(token);
}

void Engine::Register(Component* c) {
    // The stored index lets Unregister find the component without a search.
    c->slot_ = static_cast<int>(live_.size());
    live_.push_back(c);
    if (!c->started_) pendingStart_.emplace_back(c);
}

void Engine::Unregister(Component* c) {
    if (c->slot_ >= 0 && c->slot_ < static_cast<int>(live_.size()) && live_[c->slot_] == c) {
        // Erasing here would shift later components under a running pass and make it skip one.
        live_[c->slot_] = nullptr;
        hasHoles_ = true;
    }
    c->slot_ = -1;
}

void Engine::RunStarts() {
    // Start may enable more components; they start in this same phase.
    for (int round = 0; round < 16 && !pendingStart_.empty(); ++round) {
        std::vector<Handle<Component>> batch;
        // Swapping leaves pendingStart_ free for components registered by Start; the next round
        // takes them. After 16 rounds the rest wait for the next frame.
        batch.swap(pendingStart_);
        for (auto& h : batch) {
            Component* c = h.Get();
            if (!c || c->started_ || !c->live_) continue;
            // Set before the call, so a Start that disables and re-enables its component does not
            // queue it again.
            c->started_ = true;
            c->Start();
        }
    }
}

void Engine::Compact() {
    if (!hasHoles_) return;
    // The write index never passes the read index. [A, null, C] becomes [A, C], and C's slot_ goes
    // from 2 to 1.
    size_t w = 0;
    for (size_t r = 0; r < live_.size(); ++r) {
        if (!live_[r]) continue;
        live_[w] = live_[r];
        live_[w]->slot_ = static_cast<int>(w);
        ++w;
    }
    live_.resize(w);
    hasHoles_ = false;
}

void Engine::QueueDestroy(Object* o, double delay) {
    // The due time is in game time: a delay of 2 queued at time 3 falls due at 5. Negative delays
    // count as zero.
    destroyQueue_.push_back({HandleBase(o), clock_.time() + std::max(0.0, delay)});
}

void Engine::DestroyQueued() {
    if (destroyQueue_.empty()) return;
    std::vector<Delayed> later;
    std::vector<Delayed> due;
    // The small tolerance absorbs rounding in the summed times. Splitting first means that
    // anything queued during the destruction below waits for a later call.
    for (auto& d : destroyQueue_) (d.due <= clock_.time() + 1e-9 ? due : later).push_back(d);
    destroyQueue_ = std::move(later);
    for (auto& d : due) {
        // Resolved only now, since destroying an earlier entry may have taken this object with it;
        // a null result matches neither cast.
        Object* o = d.target.GetObject();
        if (auto* n = dynamic_cast<SceneNode*>(o))
            DestroyImmediate(n);
        else if (auto* c = dynamic_cast<Component*>(o))
            DestroyImmediate(c);
    }
}

void Engine::Quit() {
    if (quitting_) return;
    quitting_ = true;
    std::vector<Handle<Component>> live(live_.begin(), live_.end());
    for (auto& h : live)
        if (Component* c = h.Get()) c->OnApplicationQuit();
}

void Engine::SetApplicationFocus(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    // Each change is queued, so focus lost and regained between two frames reaches the hooks as
    // two calls, in order.
    appChanges_.push_back({false, focused});
}

void Engine::SetApplicationPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    appChanges_.push_back({true, paused});
}

void Engine::DeliverAppChanges() {
    if (appChanges_.empty()) return;
    std::vector<AppChange> changes;
    changes.swap(appChanges_);  // hooks that report more changes deliver them next frame
    // Changes still waiting once Quit has run are dropped.
    if (quitting_) return;
    for (const AppChange& change : changes) {
        // A new snapshot for each change, because hooks of the previous one may have enabled or
        // destroyed components. The live_ test below skips those disabled meanwhile.
        std::vector<Handle<Component>> live(live_.begin(), live_.end());
        for (auto& h : live) {
            Component* c = h.Get();
            if (!c || !c->live_) continue;
            if (change.pause)
                c->OnApplicationPause(change.value);
            else
                c->OnApplicationFocus(change.value);
        }
    }
}

void Engine::Frame(double unscaledDt) {
    clock_.BeginFrame(unscaledDt);
    WallClock::PublishFrame();
    Service<DrawList>().BeginFrame();  // each frame draws afresh, with or without a renderer
    scenes_->FinishPendingLoads();
    DeliverAppChanges();
    phases_[static_cast<int>(Phase::Input)].Invoke();
    RunStarts();

    // Components that become live during a pass wait for the next frame (they haven't started).
    size_t n = live_.size();
    // Indexing, unlike iterators, survives live_ growing during an Update.
    for (size_t i = 0; i < n; ++i)
        if (Component* c = live_[i]; c && c->started_) c->Update();
    routines_.Tick();
    n = live_.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = live_[i]; c && c->started_) c->LateUpdate();
    phases_[static_cast<int>(Phase::Animation)].Invoke();

    // A frame may run no fixed step or several. The count is read again for each, so components
    // added in one step can take part in the next if they have started.
    for (int steps = clock_.TakeFixedSteps(); steps > 0; --steps) {
        clock_.SetInFixedStep(true);
        n = live_.size();
        for (size_t i = 0; i < n; ++i)
            if (Component* c = live_[i]; c && c->started_) c->FixedUpdate();
        phases_[static_cast<int>(Phase::FixedStep)].Invoke();
        clock_.SetInFixedStep(false);
    }

    // Runs after the passes and before Render, so objects due now are not drawn. Compact follows
    // to close the holes they leave.
    DestroyQueued();
    Compact();
    phases_[static_cast<int>(Phase::Render)].Invoke();
    phases_[static_cast<int>(Phase::Present)].Invoke();
    phases_[static_cast<int>(Phase::FrameEnd)].Invoke();
    // Must follow Present: what is still in the list now was not cleared by a renderer, and the
    // next BeginFrame drops it.
    Service<DrawList>().EndFrame();
}

}  // namespace pb
