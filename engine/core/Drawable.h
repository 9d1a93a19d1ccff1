// Components that draw (sprites, puppets, particle systems, the UI's images and texts) implement
// Drawable. Each frame's render phase calls Draw once for every enabled drawable on an active
// node, in the one drawing order of engine/README.md ("Drawing order"):
//   - outside any canvas the world's walk calls it in hierarchy order, in world units; the item
//     sorts among the world's by its own sorting layer and order;
//   - under a canvas the UI's walk calls it in the canvas's hierarchy order, in screen pixels
//     (through the camera under a camera-space canvas), with the alpha of the CanvasGroups and the
//     clip of the RectMasks above it.
// Draw adds its items through the context, which fills in where they go.
#pragma once

#include <cstdint>

#include "engine/core/DrawList.h"
#include "engine/core/Transform.h"

namespace pb {

struct DrawContext {
    DrawList& list;
    Affine2D world;   // the node's local-to-space matrix
    float alpha = 1;  // multiplies every colour
    bool clipped = false;
    Rect clip{};                         // screen pixels
    DrawSpace space = DrawSpace::World;  // the units of `world` and of what is added
    Affine2D fromWorld{};                // the node's world to `space` (for what is kept in world units)
    bool inCanvas = false;
    // A camera-space canvas's items go to the world's sort with the canvas's sorting and batch.
    uint32_t batch = 0;
    int sortingLayer = 0, sortingOrder = 0;

    // Adds an item with its shape; `item.sortingLayer` and `sortingOrder` are the drawable's own,
    // which count in the world only.
    void Add(DrawItem item);
    void Add(DrawMesh mesh);
    void Add(DrawText text);
    // The box around a node-local rectangle, in the context's space.
    Rect Bounds(Rect local) const;
};

class Drawable {
  public:
    virtual ~Drawable() = default;
    virtual void Draw(DrawContext& ctx) const = 0;
    // Whether it draws outside a canvas (UI graphics don't).
    virtual bool drawsInWorld() const { return true; }
};

// Marks a component that draws its node's subtree itself (the UI's Canvas): the world's walk
// leaves that subtree alone.
class SubtreeDrawer {
  public:
    virtual ~SubtreeDrawer() = default;
};

}  // namespace pb
