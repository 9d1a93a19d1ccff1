/*
 * Holds a body's settings and passes them to its Box2D body while it has one. Enabling and
 * disabling hand the component to PhysicsWorld, which sets and clears link_.body. Without that
 * body, setters just store their values for the next Add, and getters fall back on the stored
 * values or the node.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneNode.h"
#include "engine/physics/PhysicsWorld.h"

namespace pb {
namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

b2BodyType ToBox2D(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}
}  // namespace

Rigidbody2D::~Rigidbody2D() {
    // A null body means the component was already removed or the world went first, so there is
    // nothing to undo.
    if (link_.body)
        if (Engine* e = Engine::CurrentOrNull()) e->Service<PhysicsWorld>().Remove(this);
}

void Rigidbody2D::OnEnable() {
    PhysicsWorld::Get().Add(this);
}

void Rigidbody2D::OnDisable() {
    if (link_.body) PhysicsWorld::Get().Remove(this);
}

void Rigidbody2D::Apply() {
    b2Body* b = link_.body;
    if (!b) return;
    // Changing the type makes Box2D drop contacts and recompute mass, so it is done only on a real
    // change.
    if (b->GetType() != ToBox2D(type_)) b->SetType(ToBox2D(type_));
    b->SetGravityScale(gravityScale_);
    b->SetLinearDamping(linearDrag_);
    b->SetAngularDamping(angularDrag_);
    b->SetFixedRotation(freezeRotation_);
    // Must come last: setting the type or fixed rotation makes Box2D recompute the mass from the
    // fixtures.
    PhysicsWorld::Get().ApplyMass(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    type_ = type;
    Apply();
}
void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (link_.body) {
        link_.body->SetGravityScale(scale);
        // A sleeping body would not feel the new scale.
        link_.body->SetAwake(true);
    }
}
void Rigidbody2D::SetMass(float mass) {
    // Zero, negative and NaN values keep the previous mass.
    mass_ = mass > 0 ? mass : mass_;
    Apply();
}
void Rigidbody2D::SetLinearDrag(float drag) {
    linearDrag_ = drag < 0 ? 0 : drag;
    Apply();
}
void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = drag < 0 ? 0 : drag;
    Apply();
}
void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    Apply();
}

Vec2 Rigidbody2D::velocity() const {
    // velocity_ is the starting value for the next Add; Remove refreshes it from the live body.
    if (!link_.body) return velocity_;
    b2Vec2 v = link_.body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    velocity_ = v;
    if (link_.body && link_.body->GetType() != b2_staticBody) {
        link_.body->SetLinearVelocity({v.x, v.y});
        link_.body->SetAwake(true);
    }
}

float Rigidbody2D::angularVelocity() const {
    return link_.body ? link_.body->GetAngularVelocity() / kDegToRad : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (link_.body && link_.body->GetType() != b2_staticBody) {
        link_.body->SetAngularVelocity(degreesPerSecond * kDegToRad);
        link_.body->SetAwake(true);
    }
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    // Forces aren't stored: on a body that is out of the world or not dynamic they are lost.
    if (!link_.body || link_.body->GetType() != b2_dynamicBody) return;
    // An impulse changes velocity at once, so 6 on a mass of 2 adds 3; a force acts over the next
    // step.
    if (mode == ForceMode2D::Impulse)
        link_.body->ApplyLinearImpulseToCenter({force.x, force.y}, true);
    else
        link_.body->ApplyForceToCenter({force.x, force.y}, true);
}

Vec2 Rigidbody2D::position() const {
    if (!link_.body) return node() ? transform().position().xy() : Vec2{};
    b2Vec2 p = link_.body->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    if (!link_.body) return node() ? transform().rotation() : 0;
    return link_.body->GetAngle() / kDegToRad;
}

bool Rigidbody2D::IsAwake() const {
    return link_.body && link_.body->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (link_.body) link_.body->SetAwake(true);
}

}  // namespace pb
