// A 2D rigid body on a node. Colliders on the node and on its children move with it. The physics
// step moves the node (position and rotation; z is kept); moving the node by hand moves the body
// there at the next step or query (a teleport, as setting a position is).
//
// Settings may be changed at any time. Mass is the body's whole mass, spread over its colliders.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

class b2Body;

namespace pb {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
    PB_COMPONENT(Rigidbody2D)
  public:
    RigidbodyType2D bodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D type);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    float mass() const { return mass_; }
    void SetMass(float mass);
    float linearDrag() const { return linearDrag_; }
    void SetLinearDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);

    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);

    // World position and rotation of the body (the node's, between steps).
    Vec2 position() const;
    float rotation() const;
    bool IsAwake() const;
    void WakeUp();

    ~Rigidbody2D() override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    void Apply();  // pushes the settings to the body

    // The simulation's side; never copied with the component.
    struct Link {
        b2Body* body = nullptr;
        Vec2 nodePosition;  // the node's pose when last synced either way
        float nodeRotation = 0;
        Link() = default;
        Link(const Link&) {}
        Link& operator=(const Link&) { return *this; }
        void Reset() {
            body = nullptr;
            nodePosition = {};
            nodeRotation = 0;
        }
    };

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    float gravityScale_ = 1;
    float mass_ = 1;
    float linearDrag_ = 0;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    Vec2 velocity_;
    float angularVelocity_ = 0;
    Link link_;
};

}  // namespace pb
