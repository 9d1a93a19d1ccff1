/*
 * Builds the triangles of a shape from the inside out. Contour gives the outline already placed in
 * bone space; Build fans it from a centre point, then calls Ring for the outline, if there is one,
 * and again for the soft edge. Both rings share one set of normals, which point outwards only for
 * a counter-clockwise loop, so Contour uses SignedArea to enforce that direction.
 */
#include "engine/anim/ShapeMesher.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"

namespace pb {
namespace {

// Shoelace sum, positive for a counter-clockwise loop: the square (0,0), (1,0), (1,1), (0,1) adds
// 0 + 1 + 1 + 0 and returns 1; reversed it returns -1.
float SignedArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec2& u = p[i];
        const Vec2& v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a / 2;
}

// Outward miter directions of a counter-clockwise contour, lengthened at corners (capped) so the
// ring keeps its width.
std::vector<Vec2> Normals(const std::vector<Vec2>& p) {
    size_t n = p.size();
    std::vector<Vec2> out(n);
    for (size_t i = 0; i < n; ++i) {
        Vec2 prev = p[(i + n - 1) % n], cur = p[i], next = p[(i + 1) % n];
        Vec2 e1 = (cur - prev).Normalized(), e2 = (next - cur).Normalized();
        // A quarter turn clockwise points out of the loop: the bottom edge (1, 0) gives (0, -1).
        Vec2 n1{e1.y, -e1.x}, n2{e2.y, -e2.x};
        Vec2 m = (n1 + n2).Normalized();
        // The two normals cancel where the contour doubles back on itself, so one of them stands
        // in.
        if (m.SqrMagnitude() == 0) m = n2;
        float cosHalf = Vec2::Dot(m, n2);
        // A square corner has cosHalf 0.707 and a miter of length 1.414. The 0.5 stops the length
        // at 2, so sharp points do not grow long spikes.
        out[i] = m * (1 / std::max(cosHalf, 0.5f));
    }
    return out;
}

// A band outside a loop of vertices already in the mesh (one per normal, from `first` on): adds
// the outer loop, offset along the normals, and the triangles between. Returns the index of the
// first outer vertex.
uint32_t Ring(ShapeMesh& mesh, uint32_t first, const std::vector<Vec2>& normals, float width,
              Color outerColor) {
    uint32_t n = uint32_t(normals.size());
    uint32_t outer = uint32_t(mesh.positions.size());
    for (uint32_t i = 0; i < n; ++i) {
        mesh.positions.push_back(mesh.positions[first + i] + normals[i] * width);
        mesh.colors.push_back(outerColor);
    }
    for (uint32_t i = 0; i < n; ++i) {
        uint32_t j = (i + 1) % n;
        uint32_t a = first + i, b = outer + i, c = first + j, d = outer + j;
        mesh.indices.insert(mesh.indices.end(), {a, b, d, a, d, c});
    }
    return outer;
}

}  // namespace

std::vector<Vec2> ShapeMesher::Contour(const ShapeAttachment& s) {
    std::vector<Vec2> pts;
    float w = std::fabs(s.size.x) / 2, h = std::fabs(s.size.y) / 2;
    switch (s.kind) {
        case ShapeKind::Ellipse: {
            float perimeter = Mathf::Pi * (w + h);  // close enough for choosing a segment count
            // A 1 x 1 circle has a perimeter of 3.14, and 3.14 / 0.08 rounds up to 40 segments.
            int n = std::clamp(int(std::ceil(perimeter / kSegmentLength)), kMinEllipseSegments,
                               kMaxEllipseSegments);
            for (int i = 0; i < n; ++i) {
                float t = 2 * Mathf::Pi * i / n;
                pts.push_back({std::cos(t) * w, std::sin(t) * h});
            }
            break;
        }
        case ShapeKind::RoundedRect: {
            float r = std::clamp(s.cornerRadius, 0.0f, std::min(w, h));
            // Listed counter-clockwise from the top right, so the arc of corner c starts at c * 90
            // degrees.
            const Vec2 centres[4] = {{w - r, h - r}, {-w + r, h - r}, {-w + r, -h + r}, {w - r, -h + r}};
            int n = std::clamp(int(std::ceil(Mathf::Pi / 2 * r / kSegmentLength)), kMinCornerSegments,
                               kMaxCornerSegments);
            for (int c = 0; c < 4; ++c) {
                if (r <= 0) {
                    pts.push_back(centres[c]);
                    continue;
                }
                for (int i = 0; i <= n; ++i) {
                    float t = Mathf::Pi / 2 * (c + float(i) / n);
                    pts.push_back(centres[c] + Vec2{std::cos(t), std::sin(t)} * r);
                }
            }
            break;
        }
        case ShapeKind::Polygon:
            pts = s.points;
            break;
    }
    if (pts.size() < 3) return {};
    // The size is already in the points, so the scale stays 1.
    Affine2D m = Affine2D::TRS(s.offset, s.rotation, {1, 1});
    for (Vec2& p : pts) p = m.Apply(p);
    // Only polygon points can arrive clockwise; the other kinds are generated counter-clockwise.
    if (SignedArea(pts) < 0) std::reverse(pts.begin(), pts.end());
    return pts;
}

void ShapeMesher::Build(ShapeAttachment& s) {
    s.mesh = {};
    std::vector<Vec2> contour = Contour(s);
    if (contour.empty()) return;
    ShapeMesh& mesh = s.mesh;

    // The fan's hub is the average of the vertices. It has to see the whole contour, or triangles
    // would spill outside the shape.
    Vec2 centre;
    for (Vec2 p : contour) centre += p;
    centre = centre / float(contour.size());
    mesh.positions.push_back(centre);
    mesh.colors.push_back(s.fill);
    for (Vec2 p : contour) {
        mesh.positions.push_back(p);
        mesh.colors.push_back(s.fill);
    }
    uint32_t n = uint32_t(contour.size());
    // Vertex 0 is the hub and 1 to n the contour. With n = 4 the last triangle is 0, 4, 1, which
    // closes the loop.
    for (uint32_t i = 0; i < n; ++i) mesh.indices.insert(mesh.indices.end(), {0, 1 + i, 1 + (i + 1) % n});

    std::vector<Vec2> normals = Normals(contour);
    uint32_t edge = 1;  // the fill's outline vertices: the feather starts there without an outline
    Color edgeColor = s.fill;
    if (s.outlineWidth > 0 && s.outline.a > 0) {
        // The outline needs its own inner loop (another colour at the same positions).
        uint32_t inner = uint32_t(mesh.positions.size());
        for (Vec2 p : contour) {
            mesh.positions.push_back(p);
            mesh.colors.push_back(s.outline);
        }
        edge = Ring(mesh, inner, normals, s.outlineWidth, s.outline);
        edgeColor = s.outline;
    }
    // The edge colour is kept and only its alpha drops to 0, so the rim fades without changing
    // hue.
    Ring(mesh, edge, normals, kFeather, edgeColor.WithAlpha(0));
}

}  // namespace pb
