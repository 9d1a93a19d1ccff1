// The root of a UI tree, drawn in screen space over the world.
//
// A root canvas (one with no canvas above it) drives its own RectTransform: it covers the whole
// screen, its size is the screen size divided by the scale factor (1920 x 1080 reference units
// on a 16:9 screen), its local scale is the scale factor, and its pivot sits at the screen
// centre. So the world space of everything below it is screen pixels, origin lower left.
// Root canvases draw in the order of sortingOrder (then the order they were enabled); a nested
// canvas with overrideSorting draws its subtree as a canvas of its own in that order.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Drawable.h"
#include "engine/core/Vector.h"

namespace pb {

class RectTransform;

class Canvas : public Component, public SubtreeDrawer {
    PB_COMPONENT(Canvas)
public:
    int sortingOrder = 0;
    bool overrideSorting = false;  // nested canvases only

    RectTransform& rectTransform() const;
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // Canvas units to screen pixels (the root canvas's scale; see CanvasScaler).
    float scaleFactor() const;
    // The order this canvas draws in: its own when root or overriding, else its parent's.
    int effectiveSortingOrder() const;

    // The world space of UI nodes is screen pixels; these are the seam for other modes.
    Vec2 WorldToScreen(Vec3 world) const { return world.xy(); }
    Vec3 ScreenToWorld(Vec2 screen) const { return {screen.x, screen.y, 0}; }

    // Brings every canvas up to date now: root rectangles for the screen size, then layout.
    static void ForceUpdateCanvases();

    // Sets the root rectangle for the current screen and scale; true when it changed.
    bool UpdateRootRect();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace pb
