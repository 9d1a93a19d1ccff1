/*
 * Builds one mesh per image in screen-ready vertices and hands it to the draw context. Draw
 * rejects empty or fully transparent images, then picks the simple, sliced or filled builder by
 * type. Each builder pairs positions in the local rectangle with the matching part of the sprite's
 * texture area, and the world matrix is applied as vertices are written.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace pb {

Vec2 Image::nativeSize() const {
    if (!sprite) return {};
    // A sprite at 100 pixels per unit keeps its pixel size; at 200, a 64-pixel side becomes 32.
    float unit = sprite->pixelsPerUnit > 0 ? 100.0f / sprite->pixelsPerUnit : 1.0f;
    return sprite->rect.size() * unit;
}

void Image::SetNativeSize() {
    if (!sprite) return;
    RectTransform& rt = rectTransform();
    // With both anchors joined, sizeDelta is the size itself and not an addition to a stretched
    // span.
    rt.SetAnchorMax(rt.anchorMin());
    rt.SetSizeDelta(nativeSize());
}

Rect Image::spriteUv() const {
    // Without usable texture or sprite sizes the full 0 to 1 range is used, which also keeps the
    // divisions below away from zero.
    if (!sprite || !sprite->texture) return {0, 0, 1, 1};
    float w = static_cast<float>(sprite->texture->width()), h = static_cast<float>(sprite->texture->height());
    if (w <= 0 || h <= 0) return {0, 0, 1, 1};
    if (sprite->rect.width <= 0 || sprite->rect.height <= 0) return {0, 0, 1, 1};
    return {sprite->rect.x / w, sprite->rect.y / h, sprite->rect.width / w, sprite->rect.height / h};
}

void Image::AddQuad(DrawMesh& mesh, const Affine2D& m, Rect r, Rect uv, Color c) {
    // Indices are offset by the vertices already present, so several quads can share one mesh, as
    // the sliced image needs.
    auto base = static_cast<uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back({m.Apply({r.x, r.y}), {uv.x, uv.y}, c});
    mesh.vertices.push_back({m.Apply({r.x + r.width, r.y}), {uv.x + uv.width, uv.y}, c});
    mesh.vertices.push_back(
        {m.Apply({r.x + r.width, r.y + r.height}), {uv.x + uv.width, uv.y + uv.height}, c});
    mesh.vertices.push_back({m.Apply({r.x, r.y + r.height}), {uv.x, uv.y + uv.height}, c});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + i);
}

void Image::Draw(UiDrawContext& ctx) const {
    Rect r = rectTransform().rect();
    // The builders divide by width and height, so an empty rectangle must not get past this point.
    if (r.width <= 0 || r.height <= 0) return;
    Color c = DrawColor(ctx.alpha);
    if (c.a <= 0) return;
    DrawMesh mesh;
    if (sprite) mesh.texture = sprite->texture;
    // Sliced needs a sprite, because DrawSliced reads it unchecked; without one the image is drawn
    // as a plain quad.
    if (type == Type::Filled)
        DrawFilled(mesh, ctx.world, r, c);
    else if (type == Type::Sliced && sprite)
        DrawSliced(mesh, ctx.world, r, c);
    else
        DrawSimple(mesh, ctx.world, r, c);
    if (!mesh.indices.empty()) ctx.Add(std::move(mesh));
}

void Image::DrawSimple(DrawMesh& mesh, const Affine2D& m, Rect r, Color c) const {
    if (preserveAspect && sprite && sprite->rect.width > 0 && sprite->rect.height > 0) {
        float aspect = sprite->rect.width / sprite->rect.height;
        Vec2 pv = rectTransform().pivot();
        // Too wide for the sprite, so the width shrinks and the pivot shares out the slack. A 2:1
        // sprite in 300 x 100 becomes 200 wide, and a pivot of 0.5 moves it 50 along.
        if (r.width / r.height > aspect) {
            float w = r.height * aspect;
            r.x += (r.width - w) * pv.x;
            r.width = w;
        } else {
            float h = r.width / aspect;
            r.y += (r.height - h) * pv.y;
            r.height = h;
        }
    }
    AddQuad(mesh, m, r, spriteUv(), c);
}

void Image::DrawSliced(DrawMesh& mesh, const Affine2D& m, Rect r, Color c) const {
    Rect uv = spriteUv();
    float unit = sprite->pixelsPerUnit > 0 ? 100.0f / sprite->pixelsPerUnit : 1.0f;
    // left, bottom, right, top in canvas units, shrunk together when the rectangle is smaller.
    float b[4];
    for (int i = 0; i < 4; ++i) b[i] = sprite->border[i] * unit;
    // Borders of 20 + 20 in a width of 30 scale by 0.75 to 15 each, which leaves no middle column.
    float sx = b[0] + b[2] > r.width ? r.width / (b[0] + b[2]) : 1;
    float sy = b[1] + b[3] > r.height ? r.height / (b[1] + b[3]) : 1;
    float xs[4] = {r.x, r.x + b[0] * sx, r.x + r.width - b[2] * sx, r.x + r.width};
    float ys[4] = {r.y, r.y + b[1] * sy, r.y + r.height - b[3] * sy, r.y + r.height};
    float sw = sprite->rect.width, sh = sprite->rect.height;
    // Texture cuts come from the unscaled border in sprite pixels, so a shrunken border still
    // shows its whole picture while the middle stretches.
    float us[4] = {0, sw > 0 ? sprite->border[0] / sw : 0, sw > 0 ? 1 - sprite->border[2] / sw : 1, 1};
    float vs[4] = {0, sh > 0 ? sprite->border[1] / sh : 0, sh > 0 ? 1 - sprite->border[3] / sh : 1, 1};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            Rect cell{xs[x], ys[y], xs[x + 1] - xs[x], ys[y + 1] - ys[y]};
            // Drops the strips of a zero border and a middle squeezed to nothing.
            if (cell.width <= 0 || cell.height <= 0) continue;
            Rect cuv{uv.x + us[x] * uv.width, uv.y + vs[y] * uv.height, (us[x + 1] - us[x]) * uv.width,
                     (vs[y + 1] - vs[y]) * uv.height};
            AddQuad(mesh, m, cell, cuv, c);
        }
}

void Image::DrawFilled(DrawMesh& mesh, const Affine2D& m, Rect r, Color c) const {
    float amount = Mathf::Clamp01(fillAmount);
    if (amount <= 0) return;
    Rect uv = spriteUv();
    if (fillMethod != FillMethod::Radial360) {
        bool horizontal = fillMethod == FillMethod::Horizontal;
        Rect part = r, puv = uv;
        if (horizontal) {
            // Position and texture are cut by the same share, so the picture is uncovered and not
            // squeezed: 0.25 of a 200-wide image shows its first 50.
            part.width = r.width * amount;
            puv.width = uv.width * amount;
            if (fillOrigin == 1) {
                part.x = r.x + r.width - part.width;
                puv.x = uv.x + uv.width - puv.width;
            }
        } else {
            part.height = r.height * amount;
            puv.height = uv.height * amount;
            if (fillOrigin == 1) {
                part.y = r.y + r.height - part.height;
                puv.y = uv.y + uv.height - puv.height;
            }
        }
        AddQuad(mesh, m, part, puv, c);
        return;
    }

    // Radial: a fan from the centre through the rectangle's edge, corners included.
    Vec2 centre = r.center();
    float hw = r.width / 2, hh = r.height / 2;
    // Degrees as atan2 measures them: origins 0 to 3 point along -y, +x, +y and -x.
    const float starts[4] = {-90, 0, 90, 180};
    float start = starts[std::clamp(fillOrigin, 0, 3)];
    float sweep = amount * 360;
    float dir = fillClockwise ? -1.0f : 1.0f;
    std::vector<float> steps{0, sweep};
    for (Vec2 corner : {Vec2{hw, hh}, Vec2{-hw, hh}, Vec2{-hw, -hh}, Vec2{hw, -hh}}) {
        float a = std::atan2(corner.y, corner.x) * Mathf::Rad2Deg;
        // How far the sweep travels from the start before it meets this corner. For a square with
        // origin 0 going clockwise, the corner at -135 degrees gives 45.
        float s = Mathf::Repeat((a - start) * dir, 360);
        // Only corners strictly inside the sweep are added; without them the fan's outline would
        // cut straight across the corner.
        if (s > 0 && s < sweep) steps.push_back(s);
    }
    std::sort(steps.begin(), steps.end());
    auto edgePoint = [&](float s) {
        float a = (start + dir * s) * Mathf::Deg2Rad;
        float cx = std::cos(a), cy = std::sin(a);
        // The ray leaves through whichever side it meets first. One running parallel to a pair of
        // sides gets a huge distance there, so the other pair decides.
        float t = std::min(std::fabs(cx) > 1e-6f ? hw / std::fabs(cx) : 1e30f,
                           std::fabs(cy) > 1e-6f ? hh / std::fabs(cy) : 1e30f);
        return Vec2{centre.x + cx * t, centre.y + cy * t};
    };
    auto vertex = [&](Vec2 p) {
        Vec2 n{(p.x - r.x) / r.width, (p.y - r.y) / r.height};
        return Vertex{m.Apply(p), {uv.x + n.x * uv.width, uv.y + n.y * uv.height}, c};
    };
    auto base = static_cast<uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back(vertex(centre));
    for (float s : steps) mesh.vertices.push_back(vertex(edgePoint(s)));
    // Joins the centre to each pair of neighbouring edge points. A full sweep has 6 steps (both
    // ends and 4 corners) and so 5 triangles.
    for (uint32_t i = 1; i + 1 < mesh.vertices.size() - base; ++i)
        for (uint32_t k : {0u, i, i + 1}) mesh.indices.push_back(base + k);
}

}  // namespace pb
