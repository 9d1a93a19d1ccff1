/*
 * Forwards each static call to the PhysicsWorld of the current engine, looked up anew every time,
 * so no state is kept here and a change of current engine takes effect with the next call.
 */
#include "engine/physics/Physics2D.h"

#include "engine/physics/PhysicsWorld.h"

namespace pb {

Vec2 Physics2D::gravity() {
    return PhysicsWorld::Get().gravity();
}
void Physics2D::SetGravity(Vec2 g) {
    PhysicsWorld::Get().SetGravity(g);
}
RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance) {
    return PhysicsWorld::Get().Raycast(origin, direction, distance);
}
std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point) {
    return PhysicsWorld::Get().OverlapPointAll(point);
}
Collider2D* Physics2D::OverlapPoint(Vec2 point) {
    return PhysicsWorld::Get().OverlapPoint(point);
}
void Physics2D::SyncTransforms() {
    PhysicsWorld::Get().SyncTransforms();
}

}  // namespace pb
