/*
 * Runs coroutines started on components. Start runs one up to its first co_await, SetWait records
 * what it waits for, and Tick resumes those whose wait is over before Sweep frees the ended ones.
 * Stopping only marks an entry, because its coroutine may be on the call stack; coroutine frames
 * are destroyed in Sweep or the destructor.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace pb {

RoutineScheduler::RoutineScheduler(const Clock& clock) : clock_(clock) {}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_)
        if (e->handle) e->handle.destroy();
}

RoutineScheduler* RoutineScheduler::Current() {
    Engine* e = Engine::CurrentOrNull();
    return e ? &e->routines() : nullptr;
}

RoutineHandle RoutineScheduler::Start(const Component* owner, Routine routine, uint64_t parent) {
    if (!routine.valid()) return {};
    auto entry = std::make_unique<RoutineEntry>();
    RoutineEntry* e = entry.get();
    e->id = ++nextId_;
    e->owner = owner;
    e->parent = parent;
    e->handle = routine.Release();
    // The promise points back at its entry; the entry is a heap object, so this stays valid when
    // entries_ grows or is compacted.
    e->handle.promise().entry = e;
    entries_.push_back(std::move(entry));
    byId_[e->id] = e;
    RoutineHandle h(e->id);
    Resume(e);
    return h;
}

RoutineEntry* RoutineScheduler::Find(uint64_t id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

// Also true for a routine suspended in a wait, unlike RoutineEntry::running, which is set only
// while its body executes. A swept id isn't found and counts as ended.
bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    RoutineEntry* e = Find(handle.id());
    return e && !e->finished && !e->stopped;
}

size_t RoutineScheduler::runningCount() const {
    return std::count_if(entries_.begin(), entries_.end(),
                         [](auto& e) { return !e->finished && !e->stopped; });
}

void RoutineScheduler::SetWait(RoutineEntry* e, detail::WaitKind kind, double seconds,
                               std::function<bool()> condition, uint64_t routine) {
    e->wait = kind;
    e->sinceFrame = clock_.frameCount();
    e->until = (kind == detail::WaitKind::UnscaledSeconds ? clock_.unscaledTime() : clock_.time()) + seconds;
    e->condition = std::move(condition);
    e->awaited = routine;
}

bool RoutineScheduler::Ready(const RoutineEntry& e) const {
    using detail::WaitKind;
    // Tolerates rounding in the clock: with until at 10.5, a reading of 10.49999999 is due instead
    // of a frame late.
    constexpr double eps = 1e-7;
    bool later = clock_.frameCount() > e.sinceFrame;
    switch (e.wait) {
        case WaitKind::None:
            return false;
        case WaitKind::NextFrame:
            return later;
        case WaitKind::GameSeconds:
            return later && clock_.time() + eps >= e.until;
        case WaitKind::UnscaledSeconds:
            return later && clock_.unscaledTime() + eps >= e.until;
        case WaitKind::Condition:
            return later && (!e.condition || e.condition());
        case WaitKind::Routine:
            return !IsRunning(RoutineHandle(e.awaited));
    }
    return false;
}

void RoutineScheduler::Resume(RoutineEntry* e) {
    e->wait = detail::WaitKind::None;
    e->running = true;
    ++depth_;
    e->handle.resume();
    --depth_;
    e->running = false;
    if (!e->handle.done()) return;
    e->finished = true;
    // Whoever waits for this routine goes on in the same frame.
    std::vector<RoutineEntry*> waiters;
    // Collected before any is resumed, since a resumed routine may start others and grow entries_
    // during the loop.
    for (auto& w : entries_)
        if (w->wait == detail::WaitKind::Routine && w->awaited == e->id && !w->stopped && !w->running)
            waiters.push_back(w.get());
    // Checked again because an earlier waiter may have stopped this one.
    for (RoutineEntry* w : waiters)
        if (w->wait == detail::WaitKind::Routine && !w->stopped) Resume(w);
}

void RoutineScheduler::StopEntry(RoutineEntry* e) {
    if (e->finished || e->stopped) return;
    e->stopped = true;
    for (auto& c : entries_)
        if (c->parent == e->id) StopEntry(c.get());
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (RoutineEntry* e = Find(handle.id())) StopEntry(e);
}

void RoutineScheduler::StopAll(const Component* owner) {
    if (!owner) return;
    for (auto& e : entries_)
        if (e->owner == owner) StopEntry(e.get());
}

void RoutineScheduler::Tick() {
    // Routines started during this pass lie beyond n and have already run to their first wait.
    size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry* e = entries_[i].get();
        if (e->finished || e->stopped || e->running) continue;
        if (Ready(*e)) Resume(e);
    }
    Sweep();
}

void RoutineScheduler::Sweep() {
    // Above zero, a routine body is still on the stack, and an outer Tick may be walking entries_
    // by index.
    if (depth_ > 0) return;
    size_t w = 0;
    for (size_t r = 0; r < entries_.size(); ++r) {
        RoutineEntry* e = entries_[r].get();
        if ((e->finished || e->stopped) && !e->running) {
            e->handle.destroy();
            byId_.erase(e->id);
            entries_[r].reset();
            continue;
        }
        // Closes gaps while keeping the order: of A, B, C with B ended, C moves to slot 1 and the
        // size becomes 2.
        if (w != r) entries_[w] = std::move(entries_[r]);
        ++w;
    }
    entries_.resize(w);
}

}  // namespace pb
