// The root of a UI tree, drawn over the world.
//
// A root canvas (one with no canvas above it) drives its own RectTransform: it covers the whole
// screen, its size is the screen size divided by the scale factor (kReferenceWidth x
// kReferenceHeight reference units on a 16:9 screen), its local scale is the scale factor, and its pivot sits
// at the screen centre. So the world space of everything below it is screen pixels, origin lower left.
//
// A camera-space canvas (renderMode CameraSpace, at the root or nested in another canvas) is
// the same layout drawn through the main camera at world scale: it covers the camera's view,
// centred on the camera, one reference unit being 1/108 of a world unit with the default camera,
// and its transform is a world root. So the world positions of everything below it are camera
// units: rigid bodies, colliders, sprites, particles and puppets of a game laid out as UI move,
// collide and draw where the camera shows them, at any screen size. Canvases nested in it
// inherit its space.
//
// Root canvases draw in the order of sortingOrder (then the order they were enabled), over the
// world; a nested canvas draws in its parent's hierarchy order, unless it has overrideSorting:
// then its subtree draws as a canvas of its own in that order. A root canvas with sortWithWorld
// draws among the world's items instead, by (sortingLayer, sortingOrder), over those of equal
// sorting (a backdrop behind world sprites, say).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Drawable.h"
#include "engine/core/Vector.h"

namespace pb {

class RectTransform;

class Canvas : public Component, public SubtreeDrawer {
    PB_COMPONENT(Canvas)
  public:
    enum class RenderMode { ScreenSpace, CameraSpace };
    RenderMode renderMode = RenderMode::ScreenSpace;
    int sortingOrder = 0;
    bool overrideSorting = false;  // nested canvases only
    bool sortWithWorld = false;    // root canvases only
    int sortingLayer = 0;          // with sortWithWorld

    RectTransform& rectTransform() const;
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // Canvas units to screen pixels (the root canvas's scale; see CanvasScaler).
    float scaleFactor() const;
    // The order this canvas draws in: its own when root or overriding, else its parent's.
    int effectiveSortingOrder() const;

    // Whether this canvas's subtree lives in the camera's world (it or a canvas above it is
    // camera-space).
    bool isCameraSpace() const;
    // Between screen pixels and the world of the nodes below: the identity for a screen-space
    // canvas, the main camera's conversion for a camera-space one.
    Vec2 WorldToScreen(Vec3 world) const;
    Vec3 ScreenToWorld(Vec2 screen) const;

    // Brings every canvas up to date now: root rectangles for the screen size, then layout.
    static void ForceUpdateCanvases();

    // Sets the root rectangle for the current screen and scale (and camera); true when it
    // changed. Root and camera-space canvases only.
    bool UpdateRootRect();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace pb
