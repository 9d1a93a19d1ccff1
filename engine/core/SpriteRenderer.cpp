/*
 * Turns a sprite, or a plain `size` rectangle, into a four-vertex quad. Corners does the geometry
 * for both uses: WorldCorners and bounds pass the node's world matrix, while Draw passes the
 * matrix of the draw context. Awake installs the world draw system in the current engine.
 */
#include "engine/core/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneNode.h"
#include "engine/core/WorldDrawSystem.h"

namespace pb {

void SpriteRenderer::Awake() {
    WorldDrawSystem::Install(Engine::Current());
}

void SpriteRenderer::WorldCorners(Vec2 out[4]) const {
    Corners(transform().worldMatrix(), out);
}

void SpriteRenderer::Corners(const Affine2D& m, Vec2 out[4]) const {
    Vec2 extent = size, pivot{0.5f, 0.5f};
    if (sprite) {
        float ppu = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100;
        extent = sprite->size() / ppu;
        pivot = sprite->pivot;
    }
    // The pivot lands on the local origin. A 200x100 pixel sprite at 100 pixels per unit with
    // pivot (0.5, 0) spans (-1, 0) to (1, 1).
    Vec2 lo{-pivot.x * extent.x, -pivot.y * extent.y};
    Vec2 hi = lo + extent;
    Vec2 local[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
    for (int i = 0; i < 4; ++i) {
        Vec2 p = local[i];
        // Flipping before the matrix mirrors about the pivot, and the corner order stays that of
        // the unflipped sprite, so the texture coordinates in Draw follow the flip.
        if (flipX) p.x = -p.x;
        if (flipY) p.y = -p.y;
        out[i] = m.Apply(p);
    }
}

Rect SpriteRenderer::bounds() const {
    Vec2 c[4];
    WorldCorners(c);
    Vec2 lo = c[0], hi = c[0];
    for (const Vec2& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void SpriteRenderer::Draw(DrawContext& ctx) const {
    Color tinted = color;
    tinted.a *= ctx.alpha;
    if (tinted.a <= 0) return;
    Vec2 corners[4];
    Corners(ctx.world, corners);
    Rect uv{0, 0, 1, 1};
    std::shared_ptr<Texture> texture;
    // An empty texture would make the divisions below divide by zero; such a sprite is drawn as a
    // solid quad at its own size.
    if (sprite && sprite->texture && sprite->texture->width() > 0 && sprite->texture->height() > 0) {
        texture = sprite->texture;
        float tw = float(texture->width()), th = float(texture->height());
        uv = {sprite->rect.x / tw, sprite->rect.y / th, sprite->rect.width / tw, sprite->rect.height / th};
    }
    DrawMesh mesh;
    mesh.texture = std::move(texture);
    Vec2 uvs[4] = {
        {uv.x, uv.y}, {uv.x + uv.width, uv.y}, {uv.x + uv.width, uv.y + uv.height}, {uv.x, uv.y + uv.height}};
    for (int i = 0; i < 4; ++i) mesh.vertices.push_back({corners[i], uvs[i], tinted});
    mesh.indices = {0, 1, 2, 0, 2, 3};
    DrawItem item;
    item.sortingLayer = sortingLayer;
    item.sortingOrder = sortingOrder;
    item.shape = std::move(mesh);
    ctx.Add(std::move(item));
}

}  // namespace pb
