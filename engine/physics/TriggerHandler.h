// Implemented by components that want to hear when a collider enters a trigger area:
//
//   class Goal : public Component, public TriggerHandler {
//       PB_COMPONENT(Goal)
//       void OnTriggerEnter2D(Collider2D& other) override { if (other.node()->CompareTag("Player")) ... }
//   };
//
// The call goes to the enabled components of both colliders' nodes (and of the node of a
// collider's rigid body, when that is another node), once when the overlap begins, right after
// the physics step that found it. A pair only counts when at least one of the two colliders
// belongs to a rigid body (of any type); two bare colliders never trigger each other.
#pragma once

namespace pb {

class Collider2D;

class TriggerHandler {
  public:
    virtual ~TriggerHandler() = default;
    virtual void OnTriggerEnter2D(Collider2D& other) = 0;
};

}  // namespace pb
