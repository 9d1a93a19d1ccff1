// An RGBA8 image in memory (procedural art is drawn into these). Rows run bottom to top, so
// pixel (0, 0) is the lower-left corner like every other coordinate of the engine. `version`
// changes whenever the pixels change, so renderers know when to upload again; `id` is unique for
// the run, so a texture made where a destroyed one lived is not taken for it.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"

namespace pb {

class Texture {
  public:
    Texture(std::string name, int width, int height)
        : name_(std::move(name)), width_(width), height_(height), pixels_(size_t(width) * height, 0) {}
    // A copy is a texture of its own (its own id).
    Texture(const Texture& o) : name_(o.name_), width_(o.width_), height_(o.height_), pixels_(o.pixels_) {}
    Texture& operator=(const Texture& o) {
        if (this != &o) {
            name_ = o.name_;
            width_ = o.width_;
            height_ = o.height_;
            pixels_ = o.pixels_;
            id_ = NextId();
            version_ = 1;
        }
        return *this;
    }

    const std::string& name() const { return name_; }
    uint64_t id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }
    uint64_t version() const { return version_; }

    // 0xAABBGGRR little-endian, i.e. bytes R, G, B, A in memory.
    const std::vector<uint32_t>& pixels() const { return pixels_; }
    std::vector<uint32_t>& EditPixels() {
        ++version_;
        return pixels_;
    }
    uint32_t GetPixel(int x, int y) const { return pixels_[size_t(y) * width_ + x]; }
    void SetPixel(int x, int y, uint32_t rgba) {
        pixels_[size_t(y) * width_ + x] = rgba;
        ++version_;
    }
    static uint32_t Pack(Color c) {
        auto ch = [](float v) { return static_cast<uint32_t>((v < 0 ? 0 : v > 1 ? 1 : v) * 255.0f + 0.5f); };
        return ch(c.r) | ch(c.g) << 8 | ch(c.b) << 16 | ch(c.a) << 24;
    }
    static Color Unpack(uint32_t p) {
        return {(p & 0xff) / 255.0f, ((p >> 8) & 0xff) / 255.0f, ((p >> 16) & 0xff) / 255.0f,
                (p >> 24) / 255.0f};
    }

  private:
    static uint64_t NextId() {
        static std::atomic<uint64_t> next{1};
        return next++;
    }

    uint64_t id_ = NextId();
    std::string name_;
    int width_, height_;
    std::vector<uint32_t> pixels_;
    uint64_t version_ = 1;
};

// A region of a texture with a pivot, a size in world units and optional nine-slice borders.
struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect rect;               // in texture pixels
    Vec2 pivot{0.5f, 0.5f};  // normalised within rect
    float pixelsPerUnit = 100;
    float border[4] = {0, 0, 0, 0};  // left, bottom, right, top, in pixels (nine-slice)

    Vec2 size() const { return rect.size(); }
};

}  // namespace pb
