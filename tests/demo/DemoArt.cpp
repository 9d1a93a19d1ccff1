/*
 * Builds triangle meshes for the demo's shapes and adds them to the caller's DrawList. Circles,
 * rounded rectangles and stars are first traced as counter-clockwise outlines and passed to
 * AddShape, which adds the body and then its feathered rim as two items. An arc builds its own
 * strip of quads and uses two circles as its ends. Curves are cut into segments by their size in
 * screen pixels, so the brush's pixel size decides both the detail and the width of the rim. The
 * soft disc is the one texture made here, and it is shared while somebody holds it.
 */
#include "tests/demo/DemoArt.h"

#include <algorithm>
#include <cmath>

namespace pb::demo {

namespace {

constexpr float kPi = 3.14159265f;

Vec2 OnCircle(Vec2 c, float r, float degrees) {
    float a = degrees * kPi / 180;
    return {c.x + r * std::cos(a), c.y + r * std::sin(a)};
}

// Segments for a smooth curve of this radius (in pixels).
int Segments(float radiusPixels, float degrees) {
    // A full circle of radius 100 pixels gets 100 * 0.8 = 80 segments, and a 90 degree corner of
    // radius 35 gets 7. The clamp keeps tiny curves at 3 and huge ones at 256.
    return std::clamp(int(radiusPixels * degrees / 360.0f * 0.8f), 3, 256);
}

void Submit(DrawList& list, DrawMesh mesh, const Brush& brush) {
    DrawItem item;
    item.space = brush.space;
    item.sortingOrder = brush.sortingOrder;
    item.shape = std::move(mesh);
    list.Add(std::move(item));
}

}  // namespace

std::shared_ptr<Texture> SoftDisc() {
    // The cache holds a weak pointer, so it does not keep the texture alive: callers share one
    // copy while any of them holds it, and the next call after the last release builds it again.
    static std::weak_ptr<Texture> cached;
    if (auto t = cached.lock()) return t;
    constexpr int kSize = 256;
    auto tex = std::make_shared<Texture>("soft-disc", kSize, kSize);
    auto& px = tex->EditPixels();
    const float r = kSize / 2.0f;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Measured from the texel's centre, hence the 0.5. With r = 128, alpha is 1 up to
            // distance 126, 0.5 at 127 and 0 from 128 on, so the disc fills the texture's width
            // and its corners stay clear.
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            float a = std::clamp(r - d, 0.0f, 2.0f) / 2.0f;  // 2-texel soft edge
            px[size_t(y) * kSize + x] = Texture::Pack(Color(1, 1, 1, a));
        }
    cached = tex;
    return tex;
}

void AddShape(DrawList& list, const std::vector<Vec2>& outline, Color color, const Brush& brush) {
    const size_t n = outline.size();
    // Fewer than three points enclose no area. Leaving here also keeps the average below from
    // dividing by zero for an empty outline.
    if (n < 3) return;
    Vec2 centre;
    for (Vec2 p : outline) centre += p;
    centre = centre / float(n);
    // Vertex 0: centre; 1..n: outline; n+1..2n: the rim, pushed out along the corner normals.
    DrawMesh mesh;
    mesh.vertices.push_back({centre, {}, color});
    for (Vec2 p : outline) mesh.vertices.push_back({p, {}, color});
    const Color clear = color.WithAlpha(0);
    for (size_t i = 0; i < n; ++i) {
        Vec2 prev = outline[(i + n - 1) % n], p = outline[i], next = outline[(i + 1) % n];
        Vec2 e1 = (p - prev).Normalized(), e2 = (next - p).Normalized();
        // Adding the normals of the two edges gives the direction halfway between them. At the
        // lower right corner of a square the edges (1, 0) and (0, 1) give (0, -1) and (1, 0), so
        // the rim vertex moves down and right. A clockwise outline would push the rim inwards.
        Vec2 normal = (Vec2{e1.y, -e1.x} + Vec2{e2.y, -e2.x}).Normalized();  // outward for CCW outlines
        mesh.vertices.push_back({p + normal * brush.pixel * 1.2f, {}, clear});
    }
    // The body and the rim are separate items: an opaque body draws without blending (fast).
    DrawMesh rim;
    // Copied while the array still holds centre, outline and rim, so the indices below can use the
    // numbering given above. The body's array is cut down only at the end.
    rim.vertices = mesh.vertices;
    for (uint32_t i = 0; i < n; ++i) {
        uint32_t a = 1 + i, b = 1 + (i + 1) % uint32_t(n);
        uint32_t ra = a + uint32_t(n), rb = b + uint32_t(n);
        // Two triangles fill the quad between an outline edge and its pushed-out copy. The modulo
        // closes the ring: with n = 4 the last edge has a = 4, b = 1, ra = 8 and rb = 5.
        rim.indices.insert(rim.indices.end(), {a, ra, rb, a, rb, b});
    }
    // Software rasterisers walk each triangle's bounding box, so long thin fan triangles of a
    // big circle cost far more than its area. Convex shapes are cut into a zig-zag strip from
    // their top instead (thin horizontal slices); others (stars) use a fan from the centre.
    bool convex = true;
    for (size_t i = 0; i < n && convex; ++i) {
        Vec2 a = outline[i], b = outline[(i + 1) % n], c = outline[(i + 2) % n];
        // The cross product of two successive edges is negative at a right turn, which a convex
        // counter-clockwise outline never makes. The small tolerance lets straight runs and
        // rounding noise pass; the notches of a star fail.
        convex = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x) >= -1e-6f;
    }
    if (convex) {
        size_t top = 0;
        for (size_t i = 1; i < n; ++i)
            if (outline[i].y > outline[top].y) top = i;
        // Maps a number of steps from the top point to a vertex index, wrapping round the outline
        // and adding 1 to skip the centre.
        auto at = [&](size_t k) { return uint32_t(1 + (top + k) % n); };
        size_t l = 1, r = n - 1;  // steps from the top going one way and the other
        uint32_t prevL = at(0), prevR = at(0);
        // Each side steps down in turn, and every new point forms a triangle with the latest point
        // of both sides. With n = 5 the points are taken in the order 1, 4, 2, 3. The first
        // triangle has no area, since both sides start at the top, and the other three cover the
        // shape.
        while (l <= r) {
            uint32_t nl = at(l++);
            mesh.indices.insert(mesh.indices.end(), {prevL, nl, prevR});
            prevL = nl;
            // With an even n the points run out after a left step: n = 4 takes 1, 3, 2 and leaves
            // here. Going on would visit a point twice.
            if (l > r) break;
            uint32_t nr = at(r--);
            mesh.indices.insert(mesh.indices.end(), {prevL, nr, prevR});
            prevR = nr;
        }
    } else {
        for (uint32_t i = 0; i < n; ++i)
            mesh.indices.insert(mesh.indices.end(), {0, 1 + i, 1 + (i + 1) % uint32_t(n)});
    }
    // Body indices reach n at most, so the rim's vertices can be dropped.
    mesh.vertices.resize(n + 1);
    Submit(list, std::move(mesh), brush);
    Submit(list, std::move(rim), brush);
}

void AddCircle(DrawList& list, Vec2 c, float radius, Color color, const Brush& brush) {
    int n = std::max(12, Segments(radius / brush.pixel, 360));
    std::vector<Vec2> outline;
    // Stops before 360 degrees, because AddShape joins the last point to the first itself.
    for (int i = 0; i < n; ++i) outline.push_back(OnCircle(c, radius, 360.0f * i / n));
    AddShape(list, outline, color, brush);
}

void AddRoundedRect(DrawList& list, Rect r, float radius, Color color, const Brush& brush) {
    // At half the shorter side the corners meet and the shape becomes a pill; a larger radius
    // would make them overlap.
    radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) / 2);
    int n = std::max(2, Segments(radius / brush.pixel, 90));
    const Vec2 corners[4] = {{r.x + r.width - radius, r.y + radius},
                             {r.x + r.width - radius, r.y + r.height - radius},
                             {r.x + radius, r.y + r.height - radius},
                             {r.x + radius, r.y + radius}};
    std::vector<Vec2> outline;
    // Corner k sweeps from -90 + 90k degrees through a quarter turn, starting at the lower right,
    // so the outline runs counter-clockwise. Both ends of each sweep are included, and the
    // straight sides arise where one corner's last point joins the next one's first.
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i <= n; ++i)
            outline.push_back(OnCircle(corners[k], radius, -90 + 90 * k + 90.0f * i / n));
    AddShape(list, outline, color, brush);
}

void AddStar(DrawList& list, Vec2 c, float radius, float turnDegrees, Color color, const Brush& brush) {
    std::vector<Vec2> outline;
    // Even points are the tips and odd ones the notches, 36 degrees apart. With no turn the first
    // tip points straight up, at 90 degrees.
    for (int i = 0; i < 10; ++i)
        outline.push_back(OnCircle(c, i % 2 ? radius * 0.48f : radius, 90 + turnDegrees + i * 36));
    AddShape(list, outline, color, brush);
}

void AddArc(DrawList& list, Vec2 c, float radius, float thickness, float from, float to, Color color,
            const Brush& brush) {
    int n = std::max(4, Segments(radius / brush.pixel, std::abs(to - from)));
    DrawMesh mesh;
    // n segments need n + 1 pairs of vertices, the inner edge at even indices and the outer at odd
    // ones. Segment 0 therefore uses 0, 1, 3 and 0, 3, 2.
    for (int i = 0; i <= n; ++i) {
        float a = from + (to - from) * i / n;
        mesh.vertices.push_back({OnCircle(c, radius - thickness / 2, a), {}, color});
        mesh.vertices.push_back({OnCircle(c, radius + thickness / 2, a), {}, color});
    }
    for (uint32_t i = 0; i < uint32_t(n); ++i) {
        uint32_t a = 2 * i;
        mesh.indices.insert(mesh.indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
    Submit(list, std::move(mesh), brush);
    // Round caps.
    AddCircle(list, OnCircle(c, radius, from), thickness / 2, color, brush);
    AddCircle(list, OnCircle(c, radius, to), thickness / 2, color, brush);
}

// Takes no Brush, so the item keeps DrawItem's default space and sorting order.
void AddText(DrawList& list, const std::string& text, Rect rect, float fontSize, Color color, bool bold) {
    DrawText t;
    t.text = text;
    t.rect = rect;
    t.fontSize = fontSize;
    t.color = color;
    t.bold = bold;
    t.wrap = false;
    DrawItem item;
    item.shape = std::move(t);
    list.Add(std::move(item));
}

}  // namespace pb::demo
