// An orthographic camera looking down the view axis at the x/y plane. The main camera is the
// first active camera tagged "MainCamera" (else the first active camera). World objects
// (physics bodies, sprites, puppets, falling keys) live in world units; orthographicSize is half
// the visible height in world units, centred on the camera's position.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector.h"

namespace pb {

class Camera : public Component {
    PB_COMPONENT(Camera)
  public:
    float orthographicSize = 5;
    Color backgroundColor = Color::Hex(0x8fd3ff);

    static Camera* main();

    // Screen pixels (origin lower left) <-> world units; z passes through.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    float pixelsPerUnit() const;
    Vec2 center() const;

    // The same conversions for the default view when a scene has no camera.
    static Vec3 WorldToScreen(Vec3 world);
    static Vec3 ScreenToWorld(Vec3 screen);
    // World to screen as a matrix (the view is unrotated: a scale and an offset).
    static Affine2D WorldToScreenMatrix();

  protected:
    // Enabled cameras are kept per engine, so finding the main one needs no scene walk.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace pb
