/*
 * Keeps a Box2D world in step with the scene nodes and answers queries on it. Components register
 * through Add and leave through Remove, and Rebuild gives a collider at most one fixture, on the
 * rigid body above it or on a static body of its own. SyncTransforms carries node and collider
 * changes into Box2D before a step or query. Step then copies poses back to the nodes, and
 * DetectTriggers compares the overlaps with those of the step before. Each component's link_ holds
 * raw Box2D pointers, so fixtures are detached before their body is destroyed.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/SceneNode.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TriggerHandler.h"
#include "engine/ui/Canvas.h"

namespace pb {
namespace {

// Nodes and components use degrees, Box2D uses radians: multiply on the way in, divide on the way
// out.
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Reads back the pointer that Rebuild stores in the fixture's user data.
Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

// Values that came through matrix products compare with a little slack, so a collider that
// rides on a moving body isn't rebuilt every step over rounding.
bool Near(float a, float b) {
    // The slack grows with the value: about 0.00001 near 0, about 0.01 at 1000.
    return std::fabs(a - b) <= 1e-5f + 1e-5f * std::fabs(a);
}

bool SameKey(const std::vector<float>& a, const std::vector<float>& b) {
    // A circle's key has 9 values and a box's 14, so switching between the two shapes already
    // differs here.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!Near(a[i], b[i])) return false;
    return true;
}

// The nearest rigid body on the node or above it that is in the world, and the collider's space
// (screen pixels under a canvas, unless a camera-space canvas is above), found in one walk up.
struct Owners {
    Rigidbody2D* body = nullptr;
    Collider2D::Space space = Collider2D::Space::Camera;
};
Owners OwnersOf(const Collider2D& c) {
    Owners o;
    bool canvas = false, camera = false;
    // The walk goes on to the root even after a body is found, because a canvas higher up still
    // decides the space.
    for (SceneNode* n = c.node(); n; n = n->parent())
        for (auto& comp : n->components()) {
            // The first match is the nearest and stays. A disabled body is passed over, so its
            // colliders go to an enabled one further up.
            if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); !o.body && rb && rb->isActiveAndEnabled())
                o.body = rb;
            // This runs for every collider at every sync: a type check is cheaper than a cast.
            if (typeid(*comp) == typeid(Canvas)) {
                canvas = true;
                camera =
                    camera || static_cast<Canvas*>(comp.get())->renderMode == Canvas::RenderMode::CameraSpace;
            }
        }
    // One camera-space canvas anywhere above is enough for Camera, even with a screen-space canvas
    // nested below it.
    if (canvas && !camera) o.space = Collider2D::Space::Screen;
    return o;
}

// Each space has its own collision category, so the two never meet.
uint16 CategoryOf(Collider2D::Space s) {
    // Rebuild uses this value as both category and mask. Box2D lets two fixtures collide when each
    // mask contains the other's category, and 0x0001 & 0x0002 is 0.
    return s == Collider2D::Space::Screen ? 0x0002 : 0x0001;
}

// The tree query reports fixtures whose boxes match, so TestPoint makes the exact check. Returning
// true keeps the query going.
struct PointQuery : b2QueryCallback {
    b2Vec2 point;
    std::vector<b2Fixture*> hits;
    bool ReportFixture(b2Fixture* f) override {
        if (f->TestPoint(point)) hits.push_back(f);
        return true;
    }
};

// Collects candidates by box alone; DetectTriggers tests the real shapes afterwards.
struct AabbQuery : b2QueryCallback {
    std::vector<b2Fixture*> hits;
    bool ReportFixture(b2Fixture* f) override {
        hits.push_back(f);
        return true;
    }
};

// Box2D reports fixtures in no particular order. Returning the fraction cuts the ray at that hit,
// so a later report can't be farther away and the last one stored is the nearest.
struct ClosestRay : b2RayCastCallback {
    bool hitTriggers = true;
    b2Fixture* fixture = nullptr;
    b2Vec2 point, normal;
    float fraction = 1;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float frac) override {
        if (f->IsSensor() && !hitTriggers) return -1;  // pass through
        fixture = f;
        point = p;
        normal = n;
        fraction = frac;
        return frac;
    }
};

}  // namespace

PhysicsWorld::PhysicsWorld()
    : engine_(&Engine::Current()), world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))) {
    stepToken_ = engine_->AddPhaseHandler(
        Phase::FixedStep, [this] { Step(static_cast<float>(engine_->clock().fixedDeltaTime())); });
    // The input state's frame begins before the pointer is routed.
    InputState& input = InputState::Install(*engine_);
    inputToken_ = engine_->AddPhaseHandler(Phase::Input, [this, &input] { pointer_.Route(input, *this); });
}

// The phase handlers capture this, so they go first. Clearing the links makes a later Remove, or a
// body's destructor, do nothing instead of using freed pointers. The Box2D bodies and fixtures
// themselves go with world_.
PhysicsWorld::~PhysicsWorld() {
    engine_->RemovePhaseHandler(Phase::FixedStep, stepToken_);
    engine_->RemovePhaseHandler(Phase::Input, inputToken_);
    // Anything still registered forgets the world before it goes.
    for (Collider2D* c : colliders_) c->link_.Reset();
    for (Rigidbody2D* rb : bodies_) rb->link_.Reset();
}

PhysicsWorld& PhysicsWorld::Get() {
    return Engine::Current().Service<PhysicsWorld>();
}

Collider2D::Space PhysicsWorld::SpaceOf(const Canvas& canvas) {
    return canvas.isCameraSpace() ? Collider2D::Space::Camera : Collider2D::Space::Screen;
}

Vec2 PhysicsWorld::gravity() const {
    b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vec2 g) {
    world_->SetGravity({g.x, g.y});
    // A sleeping body isn't moved by gravity, so without waking it would ignore the new value
    // until touched. Everything in bodies_ has a link_.body, as Add creates it before listing it.
    for (Rigidbody2D* rb : bodies_) rb->link_.body->SetAwake(true);
}

// ---- membership ----

void PhysicsWorld::Add(Rigidbody2D* rb) {
    // Having a Box2D body marks membership, so a second Add does nothing.
    if (rb->link_.body) return;
    Transform& t = rb->transform();
    b2BodyDef def;
    def.position = {t.position().x, t.position().y};
    def.angle = t.rotation() * kDegToRad;
    def.linearVelocity = {rb->velocity_.x, rb->velocity_.y};
    def.angularVelocity = rb->angularVelocity_ * kDegToRad;
    rb->link_.body = world_->CreateBody(&def);
    // Remembers the pose the body was made from, so the next sync doesn't take it for a move of
    // the node.
    rb->link_.nodePosition = t.position().xy();
    rb->link_.nodeRotation = t.rotation();
    bodies_.push_back(rb);
    // The definition leaves the type at Box2D's default, static; Apply sets the real type, damping
    // and gravity scale.
    rb->Apply();
    // Colliders below it (and ones that were fixed until now) move over to it.
    for (Collider2D* c : colliders_) Rebuild(*c);
}

void PhysicsWorld::Remove(Rigidbody2D* rb) {
    if (!rb->link_.body) return;
    // The getters read the live body, so the speeds must be saved before it is destroyed. Adding
    // the body again starts from them.
    rb->velocity_ = rb->velocity();
    rb->angularVelocity_ = rb->angularVelocity();
    // DestroyBody frees the fixtures on it, which would leave the colliders with dangling
    // pointers. They are detached first and rebuilt once the body is gone, on another body or as
    // fixed colliders.
    for (Collider2D* c : colliders_)
        if (c->link_.attached == rb) Detach(*c);
    world_->DestroyBody(rb->link_.body);
    rb->link_.Reset();
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), rb), bodies_.end());
    for (Collider2D* c : colliders_) Rebuild(*c);
}

void PhysicsWorld::Add(Collider2D* c) {
    // A nonzero id marks membership. Ids only grow, so they give the joining order that query
    // results are sorted by, and a collider that leaves and returns gets a new one.
    if (c->link_.id) return;
    c->link_.id = nextId_++;
    colliders_.push_back(c);
    Rebuild(*c);
}

void PhysicsWorld::Remove(Collider2D* c) {
    if (!c->link_.id) return;
    // Kept aside because Reset zeroes it, while the overlap pairs below are found by it.
    uint64_t id = c->link_.id;
    Detach(*c);
    if (c->link_.ownBody) world_->DestroyBody(c->link_.ownBody);
    c->link_.Reset();
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
    for (auto it = overlapping_.begin(); it != overlapping_.end();)
        it = (it->first == id || it->second == id) ? overlapping_.erase(it) : std::next(it);
}

// Takes the collider off its body but leaves ownBody alone, which the caller keeps or destroys.
// Removing a fixture makes Box2D recompute the mass from the remaining ones, so the configured
// mass is applied again.
void PhysicsWorld::Detach(Collider2D& c) {
    if (c.link_.fixture) {
        c.link_.fixture->GetBody()->DestroyFixture(c.link_.fixture);
        c.link_.fixture = nullptr;
    }
    Rigidbody2D* was = c.link_.attached;
    c.link_.attached = nullptr;
    c.link_.key.clear();
    if (was && was->link_.body) ApplyMass(*was);
}

// Fixtures have density 1, so Box2D first derives mass from area, and the total is then scaled to
// mass_. A 2 by 3 box gives mass 6; with mass_ 3 both mass and inertia are halved. Inertia is
// scaled first, as it needs the old mass.
void PhysicsWorld::ApplyMass(Rigidbody2D& rb) {
    b2Body* b = rb.link_.body;
    if (!b || b->GetType() != b2_dynamicBody) return;
    b->ResetMassData();
    b2MassData md;
    b->GetMassData(&md);
    if (md.mass > 0 && rb.mass_ > 0) {
        md.I *= rb.mass_ / md.mass;
        md.mass = rb.mass_;
        b->SetMassData(&md);
    }
}

// Builds (or keeps) the collider's fixture for its current body, shape and pose.
void PhysicsWorld::Rebuild(Collider2D& c) {
    Owners owners = OwnersOf(c);
    Rigidbody2D* rb = owners.body;
    // The component can be enabled while it has no Box2D body, for instance in the middle of
    // Remove; it then counts as absent.
    if (rb && !rb->link_.body) rb = nullptr;
    uint16 category = CategoryOf(owners.space);
    SceneNode* node = c.node();
    Transform& t = node->transform();

    // A fixed collider has come under a rigid body: its own body goes, after its fixture.
    if (rb && c.link_.ownBody) {
        Detach(c);
        world_->DestroyBody(c.link_.ownBody);
        c.link_.ownBody = nullptr;
    }
    if (!rb && !c.link_.ownBody) {
        if (c.link_.attached) Detach(c);
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = {t.position().x, t.position().y};
        def.angle = t.rotation() * kDegToRad;
        c.link_.ownBody = world_->CreateBody(&def);
    }
    // Covers a move from one rigid body to another, so that the old one loses the fixture and gets
    // its mass corrected.
    if (c.link_.attached != rb) Detach(c);
    b2Body* target = rb ? rb->link_.body : c.link_.ownBody;

    // The shape in the body's frame: node-local points through the node's world matrix, then
    // back through the body's transform (which carries no scale).
    Affine2D w = t.worldMatrix();
    const b2Transform& xf = target->GetTransform();
    // Example: for an unrotated body at (5, 0) and a node of scale 2 at the same place, local (1,
    // 0) is world (7, 0) and (2, 0) in the body's frame. The scale thus ends up in the shape.
    auto toBody = [&](Vec2 local) {
        Vec2 p = w.Apply(local);
        return b2MulT(xf, b2Vec2(p.x, p.y));
    };
    Collider2D::Shape s = c.shape();
    std::vector<float>& key = scratchKey_;  // reused: this runs for every collider at every sync
    // The setters for trigger, friction and bounciness just store their value; being part of the
    // key is what brings a change into the simulation.
    key.assign(
        {s.circle ? 1.0f : 0.0f, c.isTrigger_ ? 1.0f : 0.0f, c.friction_, c.bounciness_, float(category)});
    b2PolygonShape poly;
    b2CircleShape circle;
    bool valid;
    if (s.circle) {
        b2Vec2 centre = toBody(s.centre);
        // A Box2D circle can't be an ellipse, so the larger axis scale counts: radius 0.5 under
        // scale (2, 3) becomes 1.5.
        float scale = std::max(std::hypot(w.a, w.b), std::hypot(w.c, w.d));
        circle.m_p = centre;
        circle.m_radius = s.radius * scale;
        valid = std::isfinite(circle.m_radius) && circle.m_radius > 1e-4f;
        key.insert(key.end(), {centre.x, centre.y, circle.m_radius});
    } else {
        Vec2 h = s.size * 0.5f;
        // A mirrored node reverses the order of the corners, which is fine because Set builds the
        // convex hull itself.
        b2Vec2 v[4] = {toBody(s.centre + Vec2{-h.x, -h.y}), toBody(s.centre + Vec2{h.x, -h.y}),
                       toBody(s.centre + Vec2{h.x, h.y}), toBody(s.centre + Vec2{-h.x, h.y})};
        // Box2D needs a proper polygon: every side longer than its welding distance.
        valid = true;
        for (int i = 0; i < 4; ++i) {
            float len = (v[(i + 1) % 4] - v[i]).Length();
            if (!std::isfinite(len) || len < 2 * b2_linearSlop) valid = false;
            key.insert(key.end(), {v[i].x, v[i].y});
        }
        if (valid) poly.Set(v, 4);
    }
    key.push_back(valid ? 1.0f : 0.0f);
    // Keeping an unchanged fixture keeps its contacts too, which destroying it would drop. Without
    // a fixture there is nothing to keep, so a collider that was too small is tried again.
    if (c.link_.fixture && SameKey(key, c.link_.key)) return;

    if (c.link_.fixture) {
        c.link_.fixture->GetBody()->DestroyFixture(c.link_.fixture);
        c.link_.fixture = nullptr;
    }
    c.link_.key = key;
    c.link_.attached = rb;
    if (valid) {
        b2FixtureDef fd;
        fd.shape = s.circle ? static_cast<b2Shape*>(&circle) : static_cast<b2Shape*>(&poly);
        fd.density = 1;
        fd.friction = c.friction_;
        fd.restitution = c.bounciness_;
        fd.isSensor = c.isTrigger_;
        fd.filter.categoryBits = category;
        fd.filter.maskBits = category;
        fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
        c.link_.fixture = target->CreateFixture(&fd);
        // A sleeping body has to react to its new shape.
        target->SetAwake(true);
    }
    // Creating or destroying a fixture resets the body's mass to the density-based value.
    if (rb) ApplyMass(*rb);
}

// ---- stepping ----

void PhysicsWorld::SyncBodyFromNode(Rigidbody2D& rb) {
    Transform& t = rb.transform();
    Vec2 p = t.position().xy();
    float r = t.rotation();
    // The comparison can be exact, since Step stores what it reads back from the node. A
    // difference means something else moved the node; the body is then put there and keeps its
    // velocity.
    if (p == rb.link_.nodePosition && r == rb.link_.nodeRotation) return;
    rb.link_.body->SetTransform({p.x, p.y}, r * kDegToRad);
    rb.link_.body->SetAwake(true);
    rb.link_.nodePosition = p;
    rb.link_.nodeRotation = r;
}

void PhysicsWorld::SyncTransforms() {
    // Bodies go first: Rebuild expresses shapes relative to the body, and an outdated body pose
    // would turn the node's move into a shifted shape.
    for (Rigidbody2D* rb : bodies_) SyncBodyFromNode(*rb);
    for (Collider2D* c : colliders_) {
        if (b2Body* own = c->link_.ownBody) {
            Transform& t = c->transform();
            b2Vec2 p(t.position().x, t.position().y);
            float a = t.rotation() * kDegToRad;
            if (!Near(own->GetPosition().x, p.x) || !Near(own->GetPosition().y, p.y) ||
                !Near(own->GetAngle(), a)) {
                // Bodies resting on a moved fixed collider must not hang in the air asleep.
                for (b2ContactEdge* e = own->GetContactList(); e; e = e->next) e->other->SetAwake(true);
                // The body follows its node, so the shape relative to it stays the same and
                // Rebuild can keep the fixture.
                own->SetTransform(p, a);
            }
        }
        Rebuild(*c);
    }
}

void PhysicsWorld::Step(float dt) {
    // Written this way round to turn away NaN as well as zero and negative steps.
    if (!(dt > 0)) return;
    SyncTransforms();
    world_->Step(dt, velocityIterations, positionIterations);
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->link_.body;
        if (b->GetType() == b2_staticBody) continue;
        Transform& t = rb->transform();
        Vec3 now = t.position();
        float deg = b->GetAngle() / kDegToRad;
        if (now.x == b->GetPosition().x && now.y == b->GetPosition().y && t.rotation() == deg) continue;
        // The simulation has no depth, so the node's own z is kept.
        t.SetPosition({b->GetPosition().x, b->GetPosition().y, now.z});
        t.SetRotation(deg);
        // Read back from the node, not the body: passing through parent transforms may round the
        // value, and the exact test in SyncBodyFromNode would see that as a move.
        rb->link_.nodePosition = t.position().xy();
        rb->link_.nodeRotation = t.rotation();
    }
    DetectTriggers();
}

void PhysicsWorld::DetectTriggers() {
    std::set<std::pair<uint64_t, uint64_t>> now;
    for (Collider2D* c : colliders_) {
        b2Fixture* f = c->link_.fixture;
        if (!f || !c->isTrigger_) continue;
        // The broad phase's box is larger than the shape, so its hits are candidates until
        // b2TestOverlap confirms them. Circles and polygons have a single child, hence index 0.
        AabbQuery q;
        world_->QueryAABB(&q, f->GetAABB(0));
        for (b2Fixture* g : q.hits) {
            Collider2D* other = ColliderOf(g);
            if (g == f || g->GetBody() == f->GetBody()) continue;
            // Box queries ignore collision filters, so the spaces are kept apart by hand.
            if (g->GetFilterData().categoryBits != f->GetFilterData().categoryBits) continue;
            // Two fixed colliders don't report each other; at least one must ride on a rigid body.
            if (!c->link_.attached && !other->link_.attached) continue;
            if (!b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, f->GetBody()->GetTransform(),
                               g->GetBody()->GetTransform()))
                continue;
            // Ordering the ids gives one entry per pair: triggers 7 and 3 find each other, and
            // both insert (3, 7).
            now.insert(std::minmax(c->link_.id, other->link_.id));
        }
    }
    std::vector<std::pair<Handle<Collider2D>, Handle<Collider2D>>> began;
    for (auto& pair : now) {
        // A pair known from the step before isn't new, so an overlap lasting three steps is
        // reported once.
        if (overlapping_.count(pair)) continue;
        Handle<Collider2D> a, b;
        for (Collider2D* c : colliders_) {
            if (c->link_.id == pair.first) a = c;
            if (c->link_.id == pair.second) b = c;
        }
        began.emplace_back(a, b);
    }
    // Stored before any handler runs, because a handler that removes a collider erases its pairs
    // from this set. Pairs that ended drop out, so touching again counts as a new overlap.
    overlapping_ = std::move(now);
    // Handlers may disable or destroy colliders; each call checks both are still there.
    for (auto& [a, b] : began) {
        if (a && b) SendTriggerEnter(*a, *b);
        if (a && b) SendTriggerEnter(*b, *a);
    }
}

void PhysicsWorld::SendTriggerEnter(Collider2D& self, Collider2D& other) {
    Handle<Collider2D> otherHandle(&other);
    std::vector<SceneNode*> targets{self.node()};
    // The body's node hears about it too, unless it is the collider's own node, which would get
    // the call twice.
    if (Rigidbody2D* rb = self.attachedRigidbody(); rb && rb->node() != self.node())
        targets.push_back(rb->node());
    // Gathered as handles before the first call, since a handler may change the component lists or
    // destroy a later receiver.
    std::vector<Handle<Component>> receivers;
    for (SceneNode* n : targets)
        for (auto& comp : n->components())
            if (dynamic_cast<TriggerHandler*>(comp.get())) receivers.emplace_back(comp.get());
    for (auto& h : receivers) {
        Component* comp = h.Get();
        if (!comp || !comp->isActiveAndEnabled() || !otherHandle) continue;
        dynamic_cast<TriggerHandler*>(comp)->OnTriggerEnter2D(*otherHandle);
    }
}

// ---- queries ----

RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance) {
    RaycastHit2D hit;
    // With unit length, distance is in world units whatever the length of the direction passed in.
    Vec2 d = direction.Normalized();
    if (d == Vec2{} || !(distance > 0) || !std::isfinite(origin.x) || !std::isfinite(origin.y)) return hit;
    // An infinite length would give an end point that isn't finite, so a long finite ray stands in
    // for it.
    if (!std::isfinite(distance)) distance = 1e6f;
    SyncTransforms();
    // Box2D's ray cast doesn't report a shape that contains the start, so this case is looked up
    // separately. The collider that joined first wins, and distance and fraction stay 0.
    if (queriesStartInColliders) {
        auto inside = CollidersAt(origin, queriesHitTriggers);
        if (!inside.empty()) {
            hit.collider = inside.front();
            hit.point = origin;
            hit.normal = -d;
            return hit;
        }
    }
    ClosestRay ray;
    ray.hitTriggers = queriesHitTriggers;
    Vec2 end = origin + d * distance;
    world_->RayCast(&ray, {origin.x, origin.y}, {end.x, end.y});
    if (!ray.fixture) return hit;
    hit.collider = ColliderOf(ray.fixture);
    hit.point = {ray.point.x, ray.point.y};
    hit.normal = {ray.normal.x, ray.normal.y};
    hit.fraction = ray.fraction;
    // A hit at fraction 0.25 of an 8 unit ray is 2 units away.
    hit.distance = ray.fraction * distance;
    return hit;
}

std::vector<Collider2D*> PhysicsWorld::CollidersAt(Vec2 point, bool includeTriggers) {
    std::vector<Collider2D*> out;
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return out;
    SyncTransforms();
    PointQuery q;
    q.point = {point.x, point.y};
    b2AABB box;
    // A tiny box around the point finds the candidates; the exact test still uses the point
    // itself.
    box.lowerBound = q.point - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = q.point + b2Vec2(1e-4f, 1e-4f);
    world_->QueryAABB(&q, box);
    for (b2Fixture* f : q.hits)
        if (includeTriggers || !f->IsSensor()) out.push_back(ColliderOf(f));
    // The tree's reporting order means nothing, so joining order makes results repeatable.
    // ColliderAtScreenPoint relies on it to settle ties.
    std::sort(out.begin(), out.end(), [](Collider2D* a, Collider2D* b) { return a->link_.id < b->link_.id; });
    return out;
}

std::vector<Collider2D*> PhysicsWorld::OverlapPointAll(Vec2 point) {
    return CollidersAt(point, queriesHitTriggers);
}

Collider2D* PhysicsWorld::OverlapPoint(Vec2 point) {
    auto all = OverlapPointAll(point);
    return all.empty() ? nullptr : all.front();
}

}  // namespace pb
