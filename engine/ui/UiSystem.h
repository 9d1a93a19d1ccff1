// The UI's place in the frame. Installed once per engine (the first Canvas does it):
//   Phase::Input   InputState::BeginFrame, then canvas update (root rectangles, layout), then
//                  the event system's pointer events
//   Phase::Render  canvas update, then everything drawn under the canvases into the DrawList:
//                  graphics, and the puppets, particle systems and sprites placed in the UI
// Draw order: root canvases by sortingOrder (ties: the order they were enabled), inside each
// canvas hierarchy order (parents under children, later siblings on top), every drawable with
// the alpha and clip its ancestors impose. Raycasts use the same order, topmost first.
#pragma once

#include <vector>

#include "engine/core/DrawList.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace pb {

class Canvas;
class Drawable;
class Engine;
class Graphic;

// A drawable in draw order with what its ancestors impose on it.
struct UiDrawEntry {
    const Drawable* drawable = nullptr;
    Graphic* graphic = nullptr;  // when the drawable is a graphic (a raycast target)
    Affine2D world;              // the drawable's local-to-screen matrix
    Canvas* canvas = nullptr;    // the canvas whose sorting order applies
    float alpha = 1;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip{};           // screen pixels
    Affine2D fromWorld{};  // the node's world to screen pixels (camera units under a camera-space canvas)
    struct {
        uint32_t id = 0;  // a canvas that sorts with the world: its batch and sorting
        int layer = 0, order = 0;
    } batch{};
};

class UiSystem {
  public:
    static UiSystem& Install(Engine& engine);

    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);

    // Root rectangles for the screen size, then the layout pass of every canvas.
    void UpdateCanvases();
    // Every active, enabled drawable under the canvases in draw order (valid until the tree
    // changes).
    void Collect(std::vector<UiDrawEntry>& out) const;
    void Render(DrawList& list) const;

    // Layout controllers currently enabled; the layout pass is skipped while there are none.
    void AddLayoutController(int delta) { layoutControllers_ += delta; }

  private:
    std::vector<Canvas*> SortedRoots() const;

    std::vector<Handle<Canvas>> canvases_;
    mutable std::vector<UiDrawEntry> scratch_;  // reused by Render, to keep its capacity
    int layoutControllers_ = 0;
    bool installed_ = false;
};

}  // namespace pb
