// The 2D physics of one engine (Engine::Service<PhysicsWorld>()), over Box2D. It runs in the
// fixed-step phase (see Engine.h): for each fixed step it brings moved nodes and changed colliders
// into the simulation, steps it, moves the nodes of rigid bodies to where the step left them, and
// then reports the trigger overlaps that began. Queries first bring the simulation up to date too,
// so they see colliders added or nodes moved earlier in the same frame.
//
// World units are those of the main camera (engine/core/Camera.h); gravity points down along y.
// Colliders under a screen-space canvas live in the UI's world (screen pixels) instead: they are
// kept apart from the camera's (no contacts, no triggers between the two); queries see both.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Vector.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PointerRouter.h"
#include "engine/physics/RaycastHit2D.h"

class b2World;
class b2Body;

namespace pb {

class Canvas;
class Engine;
class Rigidbody2D;

class PhysicsWorld {
  public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld& Get();  // the current engine's

    Vec2 gravity() const;
    void SetGravity(Vec2 g);
    // Whether ray casts and point queries see trigger colliders, and whether a ray that starts
    // inside a collider hits it (at distance 0, normal against the ray).
    bool queriesHitTriggers = true;
    bool queriesStartInColliders = true;
    int velocityIterations = 8;
    int positionIterations = 3;

    // One step of `dt` seconds (the fixed-step phase calls it with the fixed step).
    void Step(float dt);
    // Nodes -> bodies: moved nodes, changed or re-parented colliders.
    void SyncTransforms();

    // The first collider along the ray within `distance`; a direction of zero length hits nothing.
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance);
    // Every collider containing the point, in the order they joined the world.
    std::vector<Collider2D*> OverlapPointAll(Vec2 point);
    Collider2D* OverlapPoint(Vec2 point);
    // As OverlapPointAll, with triggers included or not whatever queriesHitTriggers says.
    std::vector<Collider2D*> CollidersAt(Vec2 point, bool includeTriggers);

    // The space of the colliders below a canvas.
    static Collider2D::Space SpaceOf(const Canvas& canvas);

    int bodyCount() const { return static_cast<int>(bodies_.size()); }
    int colliderCount() const { return static_cast<int>(colliders_.size()); }

  private:
    friend class Rigidbody2D;
    friend class Collider2D;

    void Add(Rigidbody2D* rb);
    void Remove(Rigidbody2D* rb);
    void Add(Collider2D* c);
    void Remove(Collider2D* c);
    void Rebuild(Collider2D& c);
    void Detach(Collider2D& c);
    void ApplyMass(Rigidbody2D& rb);
    void SyncBodyFromNode(Rigidbody2D& rb);
    void DetectTriggers();
    void SendTriggerEnter(Collider2D& self, Collider2D& other);

    Engine* engine_;
    std::unique_ptr<b2World> world_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::set<std::pair<uint64_t, uint64_t>> overlapping_;  // trigger pairs by collider id
    uint64_t nextId_ = 1;
    std::vector<float> scratchKey_;
    PointerRouter pointer_;
    ListenerToken stepToken_ = 0, inputToken_ = 0;
};

}  // namespace pb
