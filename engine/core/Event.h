// Event<Args...>: a list of handlers, raised in the order they were added.
//
// Two kinds of handler. Bindings made by a content builder (AddBinding) name a target object
// and are part of the scene description: copying an event (as deep copies of node trees do)
// copies them, and the copy's targets are remapped with the rest of the tree. Listeners added
// at run time (AddListener) belong to whoever added them: they are never copied, and
// RemoveAllListeners removes only them. Handlers may add or remove handlers while the event is
// being raised; the change takes effect from the next raise, except that a removed handler is
// never called again.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"

namespace pb {

using ListenerToken = unsigned long long;

template <class... Args>
class Event {
  public:
    using Fn = std::function<void(Args...)>;

    Event() = default;
    Event(const Event& o) : bindings_(o.bindings_) {}
    // A move keeps every handler: the same list in a new place (e.g. a growing vector).
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;
    Event& operator=(const Event& o) {
        if (this != &o) {
            bindings_ = o.bindings_;
            listeners_.clear();
        }
        return *this;
    }

    ListenerToken AddListener(Fn fn) {
        auto e = std::make_shared<Entry>(Entry{++nextToken_, std::move(fn), false});
        listeners_.push_back(e);
        return e->token;
    }
    void RemoveListener(ListenerToken token) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
            if ((*it)->token == token) {
                (*it)->removed = true;
                listeners_.erase(it);
                return;
            }
        }
    }
    void RemoveAllListeners() {
        for (auto& e : listeners_) e->removed = true;
        listeners_.clear();
    }

    // A builder binding: calls (target->*method)(args...) while the target lives.
    template <class T, class M>
    void AddBinding(T* target, M method) {
        bindings_.push_back(Binding{Handle<Object>(target),
                                    [method](Object* o, Args... a) { (static_cast<T*>(o)->*method)(a...); }});
    }
    // A builder binding with its own call, e.g. a bound argument: fn(target, args...).
    template <class T>
    void AddBinding(T* target, std::function<void(T*, Args...)> fn) {
        bindings_.push_back(
            Binding{Handle<Object>(target), [fn](Object* o, Args... a) { fn(static_cast<T*>(o), a...); }});
    }

    void Invoke(Args... args) {
        if (bindings_.empty() && listeners_.empty()) return;
        auto bindings = bindings_;
        auto listeners = listeners_;
        for (auto& b : bindings)
            if (Object* o = b.target.GetObject()) b.call(o, args...);
        for (auto& e : listeners)
            if (!e->removed) e->fn(args...);
    }

    size_t bindingCount() const { return bindings_.size(); }
    size_t listenerCount() const { return listeners_.size(); }
    bool empty() const { return bindings_.empty() && listeners_.empty(); }

  private:
    struct Entry {
        ListenerToken token;
        Fn fn;
        bool removed;
    };
    struct Binding {
        Handle<Object> target;
        std::function<void(Object*, Args...)> call;
    };
    std::vector<Binding> bindings_;
    std::vector<std::shared_ptr<Entry>> listeners_;
    ListenerToken nextToken_ = 0;
};

}  // namespace pb
