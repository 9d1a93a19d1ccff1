/*
 * Converts between world units and screen pixels for an unrotated orthographic view. Cameras enter
 * a per-engine registry when enabled and leave it when disabled. main() picks from that registry
 * at each call, and the static conversions use the camera it returns, or a fixed default view when
 * there is none.
 */
#include "engine/core/Camera.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Screen.h"

namespace pb {

namespace {
struct Cameras {
    std::vector<Camera*> enabled;  // in the order they were enabled
};
Cameras* Registry() {
    Engine* e = Engine::CurrentOrNull();
    return e ? &e->Service<Cameras>() : nullptr;
}
}  // namespace

void Camera::OnEnable() {
    if (Cameras* r = Registry()) r->enabled.push_back(this);
}

void Camera::OnDisable() {
    if (Cameras* r = Registry()) std::erase(r->enabled, this);
}

// A tagged camera wins wherever it stands in the list; otherwise the one enabled longest ago does.
Camera* Camera::main() {
    Cameras* r = Registry();
    if (!r) return nullptr;
    for (Camera* c : r->enabled)
        if (c->node()->CompareTag("MainCamera")) return c;
    return r->enabled.empty() ? nullptr : r->enabled.front();
}

float Camera::pixelsPerUnit() const {
    // A size of 5 on a screen 720 pixels high gives 720 / 10 = 72 pixels per unit. The size must
    // not be zero, as ScreenToWorldPoint divides by this result.
    return Screen::height() / (2 * orthographicSize);
}

Vec2 Camera::center() const {
    return transform().position().xy();
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    float ppu = pixelsPerUnit();
    Vec2 c = center();
    return {(world.x - c.x) * ppu + Screen::width() / 2.0f, (world.y - c.y) * ppu + Screen::height() / 2.0f,
            world.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    float ppu = pixelsPerUnit();
    Vec2 c = center();
    return {(screen.x - Screen::width() / 2.0f) / ppu + c.x, (screen.y - Screen::height() / 2.0f) / ppu + c.y,
            screen.z};
}

Vec3 Camera::WorldToScreen(Vec3 world) {
    if (Camera* c = main()) return c->WorldToScreenPoint(world);
    // Ten units of visible height, the same as a camera at the world origin with the default
    // orthographicSize of 5.
    float ppu = Screen::height() / 10.0f;
    return {world.x * ppu + Screen::width() / 2.0f, world.y * ppu + Screen::height() / 2.0f, world.z};
}

Vec3 Camera::ScreenToWorld(Vec3 screen) {
    if (Camera* c = main()) return c->ScreenToWorldPoint(screen);
    float ppu = Screen::height() / 10.0f;
    return {(screen.x - Screen::width() / 2.0f) / ppu, (screen.y - Screen::height() / 2.0f) / ppu, screen.z};
}

Affine2D Camera::WorldToScreenMatrix() {
    // Two points fix a scale and an offset: the origin's image is the offset, and its distance to
    // the image of (1, 1) is the scale.
    Vec3 p0 = WorldToScreen({0, 0, 0}), p1 = WorldToScreen({1, 1, 0});
    return {p1.x - p0.x, 0, 0, p1.y - p0.y, p0.x, p0.y};
}

}  // namespace pb
