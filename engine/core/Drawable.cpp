/*
 * Completes what drawables submit before it reaches the draw list. The mesh and text overloads
 * wrap their shape in an item and pass it to the item overload, which stamps the context's space
 * and clip on it.
 */
#include "engine/core/Drawable.h"

#include <algorithm>

namespace pb {

void DrawContext::Add(DrawItem item) {
    item.space = space;
    item.clipped = clipped;
    item.clip = clip;
    // A batched canvas must sort as one unit, so its values replace the drawable's own.
    if (batch) {
        item.sortingLayer = sortingLayer;
        item.sortingOrder = sortingOrder;
        item.batch = batch;
    }
    list.Add(std::move(item));
}

void DrawContext::Add(DrawMesh mesh) {
    DrawItem item;
    item.shape = std::move(mesh);
    Add(std::move(item));
}

void DrawContext::Add(DrawText text) {
    DrawItem item;
    item.shape = std::move(text);
    Add(std::move(item));
}

Rect DrawContext::Bounds(Rect r) const {
    // All four corners are needed, since rotation can make any of them extreme.
    Vec2 c[4] = {world.Apply(r.min()), world.Apply({r.x + r.width, r.y}), world.Apply(r.max()),
                 world.Apply({r.x, r.y + r.height})};
    Vec2 lo = c[0], hi = c[0];
    for (Vec2 p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace pb
