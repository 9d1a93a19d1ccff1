/*
 * Puts a frame's items into drawing order and builds the four-cornered mesh for a rectangle.
 */
#include "engine/core/DrawList.h"

#include <algorithm>

namespace pb {

// The pointers refer into items_, so they hold only until the list is next added to or cleared.
std::vector<const DrawItem*> DrawList::Sorted() const {
    std::vector<const DrawItem*> world, screen;
    for (const DrawItem& i : items_) (i.space == DrawSpace::World ? world : screen).push_back(&i);
    std::stable_sort(world.begin(), world.end(), [](const DrawItem* a, const DrawItem* b) {
        // Layer outranks order: (layer 0, order 9) is drawn before (layer 1, order 0).
        if (a->sortingLayer != b->sortingLayer) return a->sortingLayer < b->sortingLayer;
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->sequence < b->sequence;
    });
    world.insert(world.end(), screen.begin(), screen.end());
    return world;
}

DrawMesh DrawList::Quad(Vec2 ll, Vec2 size, Color color, std::shared_ptr<Texture> texture, Rect uv) {
    DrawMesh m;
    m.texture = std::move(texture);
    m.vertices = {{{ll.x, ll.y}, {uv.x, uv.y}, color},
                  {{ll.x + size.x, ll.y}, {uv.x + uv.width, uv.y}, color},
                  {{ll.x + size.x, ll.y + size.y}, {uv.x + uv.width, uv.y + uv.height}, color},
                  {{ll.x, ll.y + size.y}, {uv.x, uv.y + uv.height}, color}};
    // Two triangles share the diagonal from lower left to upper right.
    m.indices = {0, 1, 2, 0, 2, 3};
    return m;
}

}  // namespace pb
