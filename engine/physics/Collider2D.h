// The base of 2D colliders: a shape on a node, in the node's local space (so the node's scale
// and rotation apply), shifted by offset. A collider belongs to the nearest rigid body on its node
// or above it; without one it is a fixed collider that follows its node when the node is moved.
// A trigger collider takes no part in collisions: it reports overlaps (see TriggerHandler.h).
//
// Colliders can be added at run time; they take part from the next step or query on. A collider
// on an inactive node or disabled is out of the world.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

class b2Body;
class b2Fixture;

namespace pb {

class Rigidbody2D;

class Collider2D : public Component {
  public:
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger) { isTrigger_ = trigger; }
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset) { offset_ = offset; }
    float friction() const { return friction_; }
    void SetFriction(float f) { friction_ = f; }
    float bounciness() const { return bounciness_; }
    void SetBounciness(float b) { bounciness_ = b; }

    // The rigid body this collider moves with, or null.
    Rigidbody2D* attachedRigidbody() const;
    // Is the world point inside the shape?
    bool OverlapPoint(Vec2 point) const;
    // The point of the shape nearest to `point` (the point itself when inside, or when the collider
    // is out of the world).
    Vec2 ClosestPoint(Vec2 point) const;
    // The world-space box around the shape (empty when out of the world).
    Rect bounds() const;

    // The shape before the node's transform, in node-local units.
    struct Shape {
        bool circle = false;
        Vec2 size;  // box: full width and height
        float radius = 0;
        Vec2 centre;  // the offset, plus the rectangle's centre for a box fitted to one
    };
    virtual Shape shape() const = 0;

    // Which world a collider lives in: a collider under a screen-space canvas has screen pixels
    // for world units (the UI's world), every other one (camera-space canvases included) the
    // main camera's units. Colliders of different spaces never touch or trigger each other, and a
    // press reaches each in its own.
    enum class Space { Camera, Screen };
    Space space() const;
    // The point of this collider's world under a screen point.
    Vec2 ScreenToSpace(Vec2 screen) const;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    // The node's sprite in node-local units (centre and size), when it has a SpriteRenderer.
    bool SpriteLocalRect(Vec2& centre, Vec2& size) const;

  private:
    friend class PhysicsWorld;
    void Refresh() const;

    // The simulation's side; never copied with the component.
    struct Link {
        b2Fixture* fixture = nullptr;
        b2Body* ownBody = nullptr;        // the fixed body of a collider without a rigid body
        Rigidbody2D* attached = nullptr;  // registered while attached
        std::vector<float> key;           // what the fixture was built from
        uint64_t id = 0;                  // order of joining the world; 0 when out
        Link() = default;
        Link(const Link&) {}
        Link& operator=(const Link&) { return *this; }
        void Reset() {
            fixture = nullptr;
            ownBody = nullptr;
            attached = nullptr;
            key.clear();
            id = 0;
        }
    };

    bool isTrigger_ = false;
    Vec2 offset_;
    float friction_ = 0.4f;
    float bounciness_ = 0;
    Link link_;
};

}  // namespace pb
