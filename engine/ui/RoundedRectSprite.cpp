/*
 * Draws rounded rectangles pixel by pixel from a signed distance and keeps each finished sprite in
 * a cache shared by all callers. Arguments are clamped before the key is built, so requests that
 * would draw the same shape meet in one entry. One mutex covers lookup, drawing and insertion, so
 * two threads cannot build the same sprite twice. Entries are not evicted, so each new set of
 * parameters adds to memory.
 */
#include "engine/ui/RoundedRectSprite.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

#include "engine/core/Log.h"

namespace pb {

namespace {

using Key = std::tuple<int, int, float, uint32_t, float>;
std::mutex gMutex;
std::map<Key, std::shared_ptr<const Sprite>>& Cache() {
    static std::map<Key, std::shared_ptr<const Sprite>> cache;
    return cache;
}

// Signed distance from p (relative to the centre) to a rounded box of half size h, radius r.
float RoundedBoxDistance(float px, float py, float hx, float hy, float r) {
    // Negative inside, positive outside. For half size 10 and radius 4, the point (12, 0) gives qx
    // = 6 and qy = -6, hence 6 - 4 = 2.
    float qx = std::fabs(px) - (hx - r), qy = std::fabs(py) - (hy - r);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

}  // namespace

std::shared_ptr<const Sprite> RoundedRectSprite::Get(int width, int height, float radius, Color color,
                                                     float outline) {
    constexpr int kMaxSide = 4096;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        Log::Error("RoundedRectSprite: size " + std::to_string(width) + "x" + std::to_string(height) +
                   " is outside 1.." + std::to_string(kMaxSide));
        width = std::clamp(width, 1, kMaxSide);
        height = std::clamp(height, 1, kMaxSide);
    }
    float r = std::clamp(radius, 0.0f, std::min(width, height) / 2.0f);
    Key key{width, height, r, Texture::Pack(color), std::max(outline, 0.0f)};
    std::lock_guard lock(gMutex);
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    auto tex = std::make_shared<Texture>("RoundedRect", width, height);
    auto& px = tex->EditPixels();
    float hx = width / 2.0f, hy = height / 2.0f;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float d = RoundedBoxDistance(x + 0.5f - hx, y + 0.5f - hy, hx, hy, r);
            // Adds an inner boundary. With outline 3, d = -1 stays -1 and is filled, while d = -5
            // becomes 2 and is transparent.
            if (outline > 0) d = std::max(d, -d - outline);
            // One pixel of soft edge, centred on the shape's boundary.
            float a = std::clamp(0.5f - d, 0.0f, 1.0f);
            px[size_t(y) * width + x] = Texture::Pack(color.WithAlpha(color.a * a));
        }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "RoundedRect";
    sprite->texture = tex;
    sprite->rect = {0, 0, static_cast<float>(width), static_cast<float>(height)};
    // Rounded up so that the whole curve lies within the borders.
    float b = std::ceil(r);
    for (float& e : sprite->border) e = b;
    cache.emplace(key, sprite);
    return sprite;
}

size_t RoundedRectSprite::cacheSize() {
    std::lock_guard lock(gMutex);
    return Cache().size();
}

}  // namespace pb
