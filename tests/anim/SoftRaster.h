// A small software rasterizer for draw lists, so tests can look at what a frame shows: coloured
// triangles with alpha blending, world items through an orthographic view like the main
// camera's, screen items scaled from the 1920 x 1080 screen. Row 0 is the bottom row.
#pragma once

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/DrawList.h"

namespace pb::test {

// Keeps a grid of colours that starts as the background and is painted over by each Draw call.
// Triangles blend in the order they are given, so the caller passes items already sorted back to
// front. Drawing, sampling and projection share one mapping, ToPixels, so a world point read with
// AtWorld lands where a mesh vertex at that point was drawn.
class SoftRaster {
  public:
    SoftRaster(int width, int height, Color background, float orthographicSize = 5, Vec2 centre = {})
        : w_(width),
          h_(height),
          ortho_(orthographicSize),
          centre_(centre),
          px_(size_t(width) * height, background) {}

    int width() const { return w_; }
    int height() const { return h_; }
    // Both coordinates must lie inside the raster; AtWorld clamps before it calls this.
    Color At(int x, int y) const { return px_[size_t(y) * w_ + x]; }
    Color AtWorld(Vec2 p) const {
        Vec2 s = ToPixels(p, DrawSpace::World);
        // A point outside the view reads the nearest edge pixel.
        return At(std::clamp(int(s.x), 0, w_ - 1), std::clamp(int(s.y), 0, h_ - 1));
    }

    Vec2 ToPixels(Vec2 p, DrawSpace space) const {
        if (space == DrawSpace::Screen) return {p.x * w_ / 1920.0f, p.y * h_ / 1080.0f};
        // The orthographic size is half the visible height: 270 rows with size 2.5 give 54 pixels
        // per unit.
        float ppu = h_ / (2 * ortho_);
        return {(p.x - centre_.x) * ppu + w_ / 2.0f, (p.y - centre_.y) * ppu + h_ / 2.0f};
    }

    void Draw(const std::vector<const DrawItem*>& items) {
        // Items whose shape is not a mesh are skipped.
        for (const DrawItem* item : items)
            if (auto* mesh = std::get_if<DrawMesh>(&item->shape)) Draw(*mesh, item->space);
    }

    void Draw(const DrawMesh& m, DrawSpace space) {
        // Written as i + 2 < size so that an empty list, or one or two left-over indices, draws
        // nothing.
        for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
            const Vertex& a = m.vertices[m.indices[i]];
            const Vertex& b = m.vertices[m.indices[i + 1]];
            const Vertex& c = m.vertices[m.indices[i + 2]];
            Triangle(ToPixels(a.position, space), ToPixels(b.position, space), ToPixels(c.position, space),
                     a.color, b.color, c.color);
        }
    }

    bool WritePng(const std::string& path) const {
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) return false;
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        if (setjmp(png_jmpbuf(png))) {
            png_destroy_write_struct(&png, &info);
            std::fclose(f);
            return false;
        }
        png_init_io(png, f);
        png_set_IHDR(png, info, w_, h_, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        std::vector<png_byte> row(size_t(w_) * 3);
        for (int y = h_ - 1; y >= 0; --y) {  // PNG rows run top to bottom
            for (int x = 0; x < w_; ++x) {
                Color c = At(x, y);
                // Clamping comes first because blended colours may leave 0 to 1; 0.5 becomes 128.
                row[x * 3] = png_byte(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255));
                row[x * 3 + 1] = png_byte(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255));
                row[x * 3 + 2] = png_byte(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255));
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
        png_destroy_write_struct(&png, &info);
        // Closing flushes what is still buffered, so a failed last write also returns false.
        return std::fclose(f) == 0;
    }

  private:
    // Twice the signed area of a, b, p: positive when p is to the left of the line from a to b.
    static float Edge(Vec2 a, Vec2 b, Vec2 p) {
        return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    }

    void Triangle(Vec2 a, Vec2 b, Vec2 c, Color ca, Color cb, Color cc) {
        float area = Edge(a, b, c);
        // A triangle with no area covers nothing and would divide by zero below.
        if (std::fabs(area) < 1e-9f) return;
        // The bounding box is cut to the raster; a triangle wholly outside leaves an empty range.
        int x0 = std::max(0, int(std::floor(std::min({a.x, b.x, c.x}))));
        int x1 = std::min(w_ - 1, int(std::ceil(std::max({a.x, b.x, c.x}))));
        int y0 = std::max(0, int(std::floor(std::min({a.y, b.y, c.y}))));
        int y1 = std::min(h_ - 1, int(std::ceil(std::max({a.y, b.y, c.y}))));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                Vec2 p{x + 0.5f, y + 0.5f};
                // Dividing by the signed area makes the weights positive inside for either
                // winding, and they add up to 1.
                float wa = Edge(b, c, p) / area, wb = Edge(c, a, p) / area, wc = Edge(a, b, p) / area;
                if (wa < 0 || wb < 0 || wc < 0) continue;
                Color s = ca * wa + cb * wb + cc * wc;
                Color& d = px_[size_t(y) * w_ + x];
                float al = std::clamp(s.a, 0.0f, 1.0f);
                d = {s.r * al + d.r * (1 - al), s.g * al + d.g * (1 - al), s.b * al + d.b * (1 - al), 1};
            }
        }
    }

    int w_, h_;
    float ortho_;
    Vec2 centre_;
    std::vector<Color> px_;
};

}  // namespace pb::test
