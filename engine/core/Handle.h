// Weak references between nodes and components. A handle reads absent (null) once its target
// is destroyed. Main thread only: reading a handle races with the main thread destroying its
// target, so work from other threads comes in through the engine's inbox (ContinuationQueue) and
// reads its handles when it runs there. Handles copied while a node tree is being deep-copied are recorded so
// the copy can be pointed at the copied targets (see CloneScope).
#pragma once

#include <memory>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Object.h"

namespace pb {

class HandleBase {
  public:
    HandleBase() = default;
    explicit HandleBase(const Object* o) {
        if (o) token_ = o->token();
    }
    HandleBase(const HandleBase& o);
    HandleBase(HandleBase&& o) noexcept;
    HandleBase& operator=(const HandleBase& o) = default;
    HandleBase& operator=(HandleBase&& o) noexcept = default;
    ~HandleBase();

    Object* GetObject() const {
        auto p = token_.lock();
        return p ? *p : nullptr;
    }
    void Reset() { token_.reset(); }
    void SetObject(const Object* o) { token_ = o ? o->token() : std::weak_ptr<Object*>{}; }
    // True when the handle was never set (as opposed to set to something since destroyed).
    bool IsUnset() const {
        using W = std::weak_ptr<Object*>;
        return !token_.owner_before(W{}) && !W{}.owner_before(token_);
    }

  private:
    std::weak_ptr<Object*> token_;
};

// Handle<T>: a weak reference to a T (a SceneNode or a Component type).
template <class T>
class Handle : public HandleBase {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}                        // NOLINT
    Handle(const T* target) : HandleBase(target) {}  // NOLINT: handles are made from pointers freely
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& o) : HandleBase(o) {}  // NOLINT

    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const std::unique_ptr<U>& p) : HandleBase(p.get()) {}  // NOLINT

    T* Get() const { return static_cast<T*>(GetObject()); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
};

// While a CloneScope lives on this thread, every handle copy-constructed is recorded; Remap()
// then points each recorded handle whose target was copied at that target's copy.
class CloneScope {
  public:
    CloneScope();
    ~CloneScope();
    CloneScope(const CloneScope&) = delete;
    CloneScope& operator=(const CloneScope&) = delete;

    void Map(const Object* source, const Object* copy) { map_[source] = copy; }
    void Remap();

    static void Record(HandleBase* h);
    static void Forget(HandleBase* h);

  private:
    std::unordered_map<const Object*, const Object*> map_;
    std::unordered_set<HandleBase*> copied_;
    CloneScope* outer_;
};

}  // namespace pb
