// What a frame draws, collected in the render phase and presented by the backend.
//
// Producers (the world's and the UI's walks, see Drawable.h) add items during Phase::Render; the
// backend's renderer draws them in Phase::Present and clears the list. Draw order (the rule is
// written out in engine/README.md): all World items and the items of canvases that sort with the
// world (a batch), sorted by (sortingLayer, sortingOrder, batch, submission order); then all other
// Screen items in submission order (canvases draw over the world, in their order). World items
// are in world units and go through the main camera; Screen items are in screen pixels, origin
// lower left.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Texture.h"
#include "engine/core/Vector.h"

namespace pb {

struct Vertex {
    Vec2 position;
    Vec2 uv;  // 0..1 over the texture, (0, 0) lower left; ignored without a texture
    Color color;
};

// Triangles: every three indices make one. Untextured meshes use the vertex colours alone.
struct DrawMesh {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::shared_ptr<Texture> texture;
};

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A text laid out inside a rectangle (wrapped at its width when `wrap`).
struct DrawText {
    std::string text;
    Rect rect;
    float fontSize = 36;  // pixels
    Color color = Color::Black();
    TextAlign align = TextAlign::MiddleCenter;
    bool wrap = true;
    bool bold = false;
};

enum class DrawSpace { World, Screen };

struct DrawItem {
    DrawSpace space = DrawSpace::Screen;
    int sortingLayer = 0;
    int sortingOrder = 0;
    // Items of a canvas that sorts with the world share its batch number and its sorting, so they
    // draw together, in their submission order, over world items of the same sorting; 0 = none.
    uint32_t batch = 0;
    uint64_t sequence = 0;  // submission order, filled in by Add
    std::variant<DrawMesh, DrawText> shape;
    Rect clip{};  // screen-space clip rectangle (scroll view viewports); empty = none
    bool clipped = false;
};

class DrawList {
  public:
    void Add(DrawItem item) {
        item.sequence = next_++;
        items_.push_back(std::move(item));
    }
    // World items in sorted order, then screen items. The vector is the list's own, reused from
    // frame to frame, and valid until the next call or change.
    const std::vector<const DrawItem*>& Sorted() const;
    const std::vector<DrawItem>& items() const { return items_; }
    void Clear() {
        items_.clear();
        ++clears_;
    }
    // Drops what frames before this one left when no renderer presented them, keeping what was
    // added since (called by the engine at the start of each frame).
    void BeginFrame() {
        if (clears_ == clearsAtFrameEnd_)
            items_.erase(items_.begin(), items_.begin() + long(std::min(leftAtFrameEnd_, items_.size())));
        leftAtFrameEnd_ = 0;
    }
    void EndFrame() {
        leftAtFrameEnd_ = items_.size();
        clearsAtFrameEnd_ = clears_;
    }

    // Helpers for the common shapes.
    static DrawMesh Quad(Vec2 lowerLeft, Vec2 size, Color color, std::shared_ptr<Texture> texture = nullptr,
                         Rect uv = {0, 0, 1, 1});

  private:
    std::vector<DrawItem> items_;
    mutable std::vector<const DrawItem*> sorted_, screen_;
    uint64_t next_ = 0;
    uint64_t clears_ = 0, clearsAtFrameEnd_ = 0;
    size_t leftAtFrameEnd_ = 0;
};

}  // namespace pb
