// Runs the timed routines of one engine. Entries are kept in start order; each frame's routine
// phase resumes those whose wait is over. Routines started during the phase first resume on a
// later frame (they already ran to their first wait when started).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Routine.h"

namespace pb {

class Component;
class Clock;

struct RoutineEntry {
    uint64_t id = 0;
    const Component* owner = nullptr;
    Routine::Handle handle;
    detail::WaitKind wait = detail::WaitKind::None;
    double until = 0;
    std::function<bool()> condition;
    uint64_t awaited = 0;     // the routine this one waits for
    uint64_t parent = 0;      // the routine that runs this one nested
    uint64_t sinceFrame = 0;  // frame in which the current wait began
    bool running = false;
    bool finished = false;
    bool stopped = false;
};

class RoutineScheduler {
  public:
    explicit RoutineScheduler(const Clock& clock);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine to its first wait. The handle stays valid after it ends.
    RoutineHandle Start(const Component* owner, Routine routine, uint64_t parent = 0);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t runningCount() const;

    // The routine phase of a frame.
    void Tick();

    // Used by the awaiters.
    RoutineEntry* Find(uint64_t id) const;
    void SetWait(RoutineEntry* e, detail::WaitKind kind, double seconds, std::function<bool()> condition,
                 uint64_t routine);
    static RoutineScheduler* Current();

  private:
    bool Ready(const RoutineEntry& e) const;
    void Resume(RoutineEntry* e);
    void StopEntry(RoutineEntry* e);
    void Sweep();

    const Clock& clock_;
    std::vector<std::unique_ptr<RoutineEntry>> entries_;
    std::unordered_map<uint64_t, RoutineEntry*> byId_;
    uint64_t nextId_ = 0;
    int depth_ = 0;
};

}  // namespace pb
