// Base of everything a handle can point at (scene nodes and components). It carries the
// liveness token that weak handles watch: once the object is gone, every handle reads absent.
#pragma once

#include <memory>

namespace pb {

class Object {
  public:
    Object() : alive_(std::make_shared<Object*>(this)) {}
    // A copy is a new object with its own token; nothing of the engine's bookkeeping is copied.
    Object(const Object&) : alive_(std::make_shared<Object*>(this)) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { *alive_ = nullptr; }

    const std::weak_ptr<Object*>& token() const { return weak_; }

  private:
    std::shared_ptr<Object*> alive_;
    std::weak_ptr<Object*> weak_ = alive_;
};

}  // namespace pb
