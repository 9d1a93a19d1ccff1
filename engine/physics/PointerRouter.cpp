/*
 * Turns the frame's pointer state into calls on the handlers of one collider's node. A press is
 * hit-tested and its collider kept in pressed_; drag and release go to that collider wherever the
 * pointer is by then. The release is hit-tested again to tell whether it ended on the same
 * collider.
 */
#include "engine/physics/PointerRouter.h"

#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Input.h"
#include "engine/core/SceneNode.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PointerHandler.h"

namespace pb {
namespace {

// Receivers are gathered as handles first, because a handler may destroy components or change the
// list. Each is checked again just before its call.
void Send(Collider2D* c, void (PointerHandler::*call)()) {
    if (!c) return;
    std::vector<Handle<Component>> receivers;
    for (auto& comp : c->node()->components())
        if (dynamic_cast<PointerHandler*>(comp.get())) receivers.emplace_back(comp.get());
    for (auto& h : receivers)
        if (Component* comp = h.Get(); comp && comp->isActiveAndEnabled())
            (dynamic_cast<PointerHandler*>(comp)->*call)();
}

}  // namespace

Collider2D* PointerRouter::ColliderAtScreenPoint(Vec2 screen, PhysicsWorld& world) {
    // Each collider is looked for in its own space: the UI's (screen pixels) first, as the UI
    // draws over the world, then the camera's.
    const Vec2 points[2] = {screen, Camera::ScreenToWorld(Vec3(screen.x, screen.y, 0)).xy()};
    const Collider2D::Space spaces[2] = {Collider2D::Space::Screen, Collider2D::Space::Camera};
    for (int i = 0; i < 2; ++i) {
        Collider2D* best = nullptr;
        float bestZ = 0;
        // Nearest the camera first; among equals the one added last (drawn last, on top).
        for (Collider2D* c : world.CollidersAt(points[i], true)) {
            // The world query returns colliders of both spaces that contain these coordinates, so
            // those of the other space are dropped.
            if (c->space() != spaces[i]) continue;
            float z = c->transform().position().z;
            // Colliders arrive in joining order, so with z values 5, 2, 2 the third wins.
            if (!best || z <= bestZ) {
                best = c;
                bestZ = z;
            }
        }
        if (best) return best;
    }
    return nullptr;
}

void PointerRouter::Route(const InputState& input, PhysicsWorld& world) {
    Vec2 pos;
    bool down, up, held;
    if (!input.touches().empty()) {
        const Touch& t = input.touches().front();
        pos = t.position;
        down = t.phase == TouchPhase::Began;
        up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        held = !up;
    } else {
        pos = input.mousePosition();
        down = input.mouseDown(0);
        up = input.mouseUp(0);
        held = input.mouseHeld(0);
    }
    if (down) {
        pressed_ = ColliderAtScreenPoint(pos, world);
        Send(pressed_.Get(), &PointerHandler::OnMouseDown);
    } else if (held && pressed_) {
        Send(pressed_.Get(), &PointerHandler::OnMouseDrag);
    }
    if (up && pressed_) {
        // pressed_ is cleared before the handlers run, and the handle is tested again because
        // OnMouseUp may destroy the collider.
        Handle<Collider2D> was = pressed_;
        pressed_ = nullptr;
        Send(was.Get(), &PointerHandler::OnMouseUp);
        if (was && ColliderAtScreenPoint(pos, world) == was.Get())
            Send(was.Get(), &PointerHandler::OnMouseUpAsButton);
    }
}

}  // namespace pb
