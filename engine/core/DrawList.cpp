/*
 * Orders a frame's items for drawing and builds rectangle meshes. Sorted arranges pointers into
 * the item list, not copies, so adding or clearing items invalidates its result.
 */
#include "engine/core/DrawList.h"

#include <algorithm>

namespace pb {

const std::vector<const DrawItem*>& DrawList::Sorted() const {
    sorted_.clear();
    screen_.clear();
    // Screen items with a batch belong to a canvas that sorts with the world, so they join the
    // world's sort.
    for (const DrawItem& i : items_)
        (i.space == DrawSpace::World || i.batch ? sorted_ : screen_).push_back(&i);
    // Sequences are unique, so the order is total and a plain sort (which needs no buffer) keeps it.
    std::sort(sorted_.begin(), sorted_.end(), [](const DrawItem* a, const DrawItem* b) {
        if (a->sortingLayer != b->sortingLayer) return a->sortingLayer < b->sortingLayer;
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        // World items without a batch have 0 and so come before canvas items of equal layer and
        // order, which then draw over them.
        if (a->batch != b->batch) return a->batch < b->batch;
        return a->sequence < b->sequence;
    });
    sorted_.insert(sorted_.end(), screen_.begin(), screen_.end());
    return sorted_;
}

DrawMesh DrawList::Quad(Vec2 ll, Vec2 size, Color color, std::shared_ptr<Texture> texture, Rect uv) {
    DrawMesh m;
    m.texture = std::move(texture);
    m.vertices = {{{ll.x, ll.y}, {uv.x, uv.y}, color},
                  {{ll.x + size.x, ll.y}, {uv.x + uv.width, uv.y}, color},
                  {{ll.x + size.x, ll.y + size.y}, {uv.x + uv.width, uv.y + uv.height}, color},
                  {{ll.x, ll.y + size.y}, {uv.x, uv.y + uv.height}, color}};
    // Both triangles share the diagonal from lower left to upper right.
    m.indices = {0, 1, 2, 0, 2, 3};
    return m;
}

}  // namespace pb
