/*
 * Ties a collider component to its Box2D fixture in the PhysicsWorld and answers geometric queries
 * on it. Enabling adds the collider to the world and disabling removes it; link_ records that tie.
 * The point, closest-point and bounds queries first call Refresh, then read the fixture in world
 * coordinates. Without a fixture they fall back to false, the given point or a default rectangle.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneNode.h"
#include "engine/core/SpriteRenderer.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Canvas.h"

namespace pb {

Collider2D::~Collider2D() {
    // The engine may already be gone at this point, so it is asked for with CurrentOrNull.
    if (link_.id)
        if (Engine* e = Engine::CurrentOrNull()) e->Service<PhysicsWorld>().Remove(this);
}

void Collider2D::OnEnable() {
    PhysicsWorld::Get().Add(this);
}

void Collider2D::OnDisable() {
    if (link_.id) PhysicsWorld::Get().Remove(this);
}

bool Collider2D::SpriteLocalRect(Vec2& centre, Vec2& size) const {
    auto* sr = GetComponent<SpriteRenderer>();
    if (!sr) return false;
    Vec2 corners[4];
    sr->WorldCorners(corners);
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (Vec2 w : corners) {
        Vec2 p = transform().InverseTransformPoint(Vec3(w.x, w.y, 0)).xy();
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // NaN corners leave the limits inverted, since std::min and std::max then keep their first
    // argument, and the fit is rejected. A zero width or height passes.
    if (!(hi.x >= lo.x) || !(hi.y >= lo.y)) return false;
    centre = (lo + hi) * 0.5f;
    size = hi - lo;
    return true;
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return link_.attached;
}

Collider2D::Space Collider2D::space() const {
    Canvas* c = GetComponentInParent<Canvas>(true);
    return c ? PhysicsWorld::SpaceOf(*c) : Space::Camera;
}

Vec2 Collider2D::ScreenToSpace(Vec2 screen) const {
    if (Canvas* c = GetComponentInParent<Canvas>(true)) return c->ScreenToWorld(screen).xy();
    return Camera::ScreenToWorld({screen.x, screen.y, 0}).xy();
}

// Queries see changes made since the last step (moves, new sizes and offsets).
void Collider2D::Refresh() const {
    if (link_.id) PhysicsWorld::Get().SyncTransforms();
}

bool Collider2D::OverlapPoint(Vec2 point) const {
    Refresh();
    return link_.fixture && link_.fixture->TestPoint({point.x, point.y});
}

Vec2 Collider2D::ClosestPoint(Vec2 point) const {
    Refresh();
    b2Fixture* f = link_.fixture;
    // A point inside the shape is its own closest point, so only outside points go on to
    // b2Distance.
    if (!f || f->TestPoint({point.x, point.y})) return point;
    b2CircleShape dot;
    dot.m_p = {point.x, point.y};
    dot.m_radius = 0;
    b2DistanceInput in;
    in.proxyA.Set(f->GetShape(), 0);
    in.proxyB.Set(&dot, 0);
    in.transformA = f->GetBody()->GetTransform();
    // The point is already in world coordinates, so its proxy needs no transform, while the
    // fixture's shape is placed by its body.
    in.transformB.SetIdentity();
    // A box is its polygon, without Box2D's thin skin; a circle is its radius.
    in.useRadii = f->GetShape()->GetType() == b2Shape::e_circle;
    b2SimplexCache cache;
    // b2Distance reads the cache, and a zero count tells it there is no earlier result to start
    // from.
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    return {out.pointA.x, out.pointA.y};
}

Rect Collider2D::bounds() const {
    Refresh();
    b2Fixture* f = link_.fixture;
    if (!f) return {};
    const b2Transform& xf = f->GetBody()->GetTransform();
    b2Vec2 lo, hi;
    if (f->GetShape()->GetType() == b2Shape::e_circle) {
        auto* c = static_cast<const b2CircleShape*>(f->GetShape());
        b2Vec2 p = b2Mul(xf, c->m_p);
        lo = p - b2Vec2(c->m_radius, c->m_radius);
        hi = p + b2Vec2(c->m_radius, c->m_radius);
    } else {
        auto* poly = static_cast<const b2PolygonShape*>(f->GetShape());
        // Corners are measured after the transform, so rotation counts: a 2 by 2 box turned 45
        // degrees has bounds about 2.83 wide.
        lo = hi = b2Mul(xf, poly->m_vertices[0]);
        for (int i = 1; i < poly->m_count; ++i) {
            b2Vec2 v = b2Mul(xf, poly->m_vertices[i]);
            lo = b2Min(lo, v);
            hi = b2Max(hi, v);
        }
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace pb
