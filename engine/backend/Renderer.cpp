#include "engine/backend/Renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <ctime>

#include "engine/backend/FontLibrary.h"
#include "engine/backend/PngWriter.h"
#include "engine/backend/SdlTextMetrics.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"

namespace pb {

namespace {

// Limits laid-out text blocks in LayoutText as well as the drawing surface.
constexpr int kMaxSurfaceSide = 16384;
constexpr uint64_t kTextKeepFrames = 120;  // unused text textures are dropped after this
constexpr uint64_t kTextureKeepFrames = 600;
// When the cache is this full, LayoutText drops the least recently used entry before it adds one.
constexpr size_t kMaxCachedTexts = 512;
constexpr float kFarPixels = 1e6f;  // fading or counting texts make a new entry per frame
// Everything is drawn in SDL's native 32-bit format, whose blitters have fast paths; pixels are
// converted to bytes R, G, B, A only when read back.
constexpr Uint32 kDrawFormat = SDL_PIXELFORMAT_ARGB8888;
constexpr Color kNoCameraBackground = Color::Hex(0x8fd3ff);  // the camera's default sky

// CPU time of the calling thread only, so waiting for the display's refresh hardly counts, and
// work done on other threads or the GPU does not count at all.
double ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdlColor(Color c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

// Four corners in order around, as DrawList::Quad makes them.
bool IsQuad(const DrawMesh& m) {
    static const uint32_t kQuad[6] = {0, 1, 2, 0, 2, 3};
    // The four-iterator std::equal also compares lengths, so any index list that is not exactly
    // these six fails.
    return m.vertices.size() == 4 && std::equal(m.indices.begin(), m.indices.end(), kQuad, kQuad + 6);
}

// When neither IsLeft nor IsRight holds, callers treat the text as centred; IsUpper and IsLower
// work the same way vertically.
bool IsLeft(TextAlign a) {
    return a == TextAlign::UpperLeft || a == TextAlign::MiddleLeft || a == TextAlign::LowerLeft;
}
bool IsRight(TextAlign a) {
    return a == TextAlign::UpperRight || a == TextAlign::MiddleRight || a == TextAlign::LowerRight;
}
bool IsUpper(TextAlign a) {
    return a == TextAlign::UpperLeft || a == TextAlign::UpperCenter || a == TextAlign::UpperRight;
}
bool IsLower(TextAlign a) {
    return a == TextAlign::LowerLeft || a == TextAlign::LowerCenter || a == TextAlign::LowerRight;
}

}  // namespace

std::unique_ptr<Renderer> Renderer::CreateSoftware(int width, int height) {
    if (width < 1 || height < 1 || width > kMaxSurfaceSide || height > kMaxSurfaceSide) {
        Log::Error("Renderer: surface size " + std::to_string(width) + "x" + std::to_string(height) +
                   " is out of range (1.." + std::to_string(kMaxSurfaceSide) + ")");
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kDrawFormat);
    if (!surface) {
        Log::Error(std::string("Renderer: cannot create a surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    if (!sdl) {
        Log::Error(std::string("Renderer: cannot create the software renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    // From here the Renderer owns the surface, and its destructor frees it on a later failure; the
    // exits above have to free by hand.
    std::unique_ptr<Renderer> r(new Renderer());
    r->surface_ = surface;
    r->width_ = width;
    r->height_ = height;
    r->viewport_ = {0, 0, width, height};
    if (!r->Init(sdl)) return nullptr;
    return r;
}

namespace {

// True when the renderer draws through a GL driver that runs on the CPU (llvmpipe, softpipe,
// swrast). Clearing, copying and presenting the whole window each frame costs such a driver far
// more than SDL's own software renderer, which presents by X shared memory.
bool SoftwareGl(SDL_Renderer* sdl) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(sdl, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    if (!name) return false;
    std::string lower(reinterpret_cast<const char*>(name));
    for (char& c : lower) c = char(std::tolower((unsigned char)c));
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software"})
        if (lower.find(soft) != std::string::npos) return true;
    return false;
}

SDL_Renderer* CreateSoftwareForWindow(SDL_Window* window) {
    // The window's surface straight to the display, not emulated through a GL texture.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}

}  // namespace

std::unique_ptr<Renderer> Renderer::CreateForWindow(SDL_Window* window, bool vsync) {
    Uint32 flags =
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, flags);
    if (sdl && SoftwareGl(sdl)) {
        SDL_DestroyRenderer(sdl);
        sdl = CreateSoftwareForWindow(window);
        if (sdl)
            Log::Info("Renderer: the GL driver runs on the CPU; drawing with SDL's software renderer");
        else
            sdl = SDL_CreateRenderer(window, -1, flags);
    }
    if (!sdl) sdl = CreateSoftwareForWindow(window);
    if (!sdl) {
        Log::Error(std::string("Renderer: cannot create a renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<Renderer> r(new Renderer());
    r->window_ = window;
    SDL_RendererInfo info{};
    r->vsync_ = SDL_GetRendererInfo(sdl, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    r->softwareWindow_ = info.name && std::strcmp(info.name, "software") == 0;
    if (!r->Init(sdl)) return nullptr;
    r->UpdateWindowSize();
    if (!r->target_) return nullptr;
    return r;
}

// Takes ownership of the SDL renderer. Alpha blending set here is the standing draw state, which
// DrawMeshItem changes briefly and puts back.
bool Renderer::Init(SDL_Renderer* renderer) {
    sdl_ = renderer;
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    fonts_ = std::make_shared<FontLibrary>();
    metrics_ = std::make_shared<SdlTextMetrics>(fonts_);
    return true;
}

Renderer::~Renderer() {
    Detach();
    for (auto& [k, t] : textures_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    for (auto& [k, t] : texts_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    if (snapshot_.texture) SDL_DestroyTexture(snapshot_.texture);
    if (target_) SDL_DestroyTexture(target_);
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
}

void Renderer::Attach(Engine& engine) {
    // Attaching again, even to the same engine, must not leave two Present handlers behind.
    Detach();
    engine_ = &engine;
    // Set at once, so code that runs before the first Present already sees the right screen size.
    engine.Service<ScreenState>() = {width_, height_};
    presentToken_ = engine.AddPhaseHandler(Phase::Present, [this] {
        DrawList& list = engine_->Service<DrawList>();
        Camera* camera = Camera::main();
        Render(list, camera ? camera->backgroundColor : kNoCameraBackground);
        // Emptied after drawing; otherwise this frame's items would be drawn again in the next
        // one.
        list.Clear();
    });
    TextMetrics::Set(metrics_);
}

void Renderer::Detach() {
    // Does nothing when not attached, so the destructor and Attach can call it freely.
    if (!engine_) return;
    engine_->RemovePhaseHandler(Phase::Present, presentToken_);
    // Removes the metrics only if they are still this renderer's; another renderer may have
    // installed its own since.
    if (&TextMetrics::Get() == metrics_.get()) TextMetrics::Set(nullptr);
    engine_ = nullptr;
}

void Renderer::UpdateWindowSize() {
    if (!window_) return;
    int ow = 0, oh = 0;
    if (SDL_GetRendererOutputSize(sdl_, &ow, &oh) != 0 || ow < 1 || oh < 1) return;
    // The largest 16:9 area that fits, centred; the rest stays black.
    int w = ow, h = static_cast<int>(std::lround(ow * 9.0 / 16.0));
    if (h > oh) {
        h = oh;
        w = static_cast<int>(std::lround(oh * 16.0 / 9.0));
    }
    w = std::max(w, 1);
    h = std::max(h, 1);
    viewport_ = {(ow - w) / 2, (oh - h) / 2, w, h};
    windowFresh_ = false;
    if (!target_ || w != width_ || h != height_) {
        if (target_) SDL_DestroyTexture(target_);
        if (snapshot_.texture) SDL_DestroyTexture(snapshot_.texture);
        snapshot_.texture = nullptr;
        Invalidate();
        target_ = SDL_CreateTexture(sdl_, kDrawFormat, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!target_)
            Log::Error(std::string("Renderer: cannot create the drawing target: ") + SDL_GetError());
        width_ = w;
        height_ = h;
    }
    if (engine_) engine_->Service<ScreenState>() = {width_, height_};
}

// Converts to SDL's y-down pixels. Screen positions count y upward from the lower edge, so with a
// height of 720, y = 700 becomes 20. World positions go through the scale and offset that Render
// sets for the frame, so call this only after that step.
Vec2 Renderer::ToSdl(Vec2 p, bool world) const {
    Vec2 s = world ? Vec2{worldOffset_.x + worldScale_.x * p.x, worldOffset_.y + worldScale_.y * p.y} : p;
    return {s.x, float(height_) - s.y};
}

namespace {

// Hashing for frame reuse: a fast 64-bit mix, eight bytes at a time (not for adversaries).
class Hasher {
  public:
    explicit Hasher(uint64_t seed = 0x9e3779b97f4a7c15ull) : h_(seed) {}
    void Word(uint64_t w) {
        h_ ^= w * 0x9e3779b97f4a7c15ull;
        h_ = (h_ << 29 | h_ >> 35) * 0xbf58476d1ce4e5b9ull;
    }
    void Bytes(const void* data, size_t n) {
        const auto* p = static_cast<const uint8_t*>(data);
        for (; n >= 8; n -= 8, p += 8) {
            uint64_t w;
            std::memcpy(&w, p, 8);
            Word(w);
        }
        uint64_t tail = n;
        for (size_t i = 0; i < n; ++i) tail = tail << 8 | p[i];
        Word(tail);
    }
    void Float(float f) {
        uint32_t b;
        std::memcpy(&b, &f, 4);
        Word(b);
    }
    void Floats(std::initializer_list<float> fs) {
        for (float f : fs) Float(f);
    }
    uint64_t value() const { return h_ ^ h_ >> 31; }

  private:
    uint64_t h_;
};

using Box = Renderer::Box;

Box Intersect(Box a, Box b) {
    Box r{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
    return r.empty() ? Box{} : r;
}
Box Union(Box a, Box b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}
bool Overlaps(Box a, Box b) {
    return !Intersect(a, b).empty();
}
bool Contains(Box outer, Box inner) {
    return inner.empty() ||
           (inner.x0 >= outer.x0 && inner.y0 >= outer.y0 && inner.x1 <= outer.x1 && inner.y1 <= outer.y1);
}

// Adds `box` to a list of disjoint boxes, merging it with those it overlaps.
void AddArea(std::vector<Box>& areas, Box box) {
    if (box.empty()) return;
    for (size_t i = 0; i < areas.size();) {
        if (Overlaps(areas[i], box)) {
            box = Union(box, areas[i]);
            areas.erase(areas.begin() + long(i));
            i = 0;
        } else {
            ++i;
        }
    }
    areas.push_back(box);
}

bool EmptyClip(const DrawItem& item) {
    const Rect& c = item.clip;
    return item.clipped &&
           (std::ceil(c.x + c.width) <= std::floor(c.x) || std::ceil(c.y + c.height) <= std::floor(c.y));
}

}  // namespace

static_assert(sizeof(Vertex) == 8 * sizeof(float), "vertices are hashed as plain floats");

uint64_t Renderer::HashItem(const DrawItem& item) {
    Hasher h;
    h.Word(uint64_t(item.space) << 8 | uint64_t(item.clipped) << 4 | item.shape.index());
    if (item.clipped) h.Floats({item.clip.x, item.clip.y, item.clip.width, item.clip.height});
    if (const auto* mesh = std::get_if<DrawMesh>(&item.shape)) {
        if (const Texture* t = mesh->texture.get()) {
            h.Word(t->id());
            h.Word(t->version());
            h.Word(uint64_t(uint32_t(t->width())) << 32 | uint32_t(t->height()));
        }
        h.Word(mesh->vertices.size());
        h.Bytes(mesh->vertices.data(), mesh->vertices.size() * sizeof(Vertex));
        h.Bytes(mesh->indices.data(), mesh->indices.size() * sizeof(uint32_t));
    } else {
        const DrawText& t = std::get<DrawText>(item.shape);
        h.Bytes(t.text.data(), t.text.size());
        h.Floats({t.rect.x, t.rect.y, t.rect.width, t.rect.height, t.fontSize, t.color.r, t.color.g,
                  t.color.b, t.color.a});
        h.Word(uint64_t(t.align) << 2 | uint64_t(t.wrap) << 1 | uint64_t(t.bold));
    }
    return h.value();
}

uint64_t Renderer::FrameKey(Color background) const {
    // World items move with the camera, so its mapping is part of every frame's key.
    Hasher h(epoch_);
    SDL_Color bg = ToSdlColor(background);
    h.Word(uint64_t(bg.r) << 16 | uint64_t(bg.g) << 8 | bg.b);
    h.Word(uint64_t(uint32_t(width_)) << 32 | uint32_t(height_));
    h.Floats({worldScale_.x, worldScale_.y, worldOffset_.x, worldOffset_.y});
    return h.value();
}

// The item's clip rectangle in SDL's coordinates, as whole pixels.
static Box ClipBox(const DrawItem& item, int height) {
    const Rect& r = item.clip;
    const int x0 = static_cast<int>(std::floor(r.x)), x1 = static_cast<int>(std::ceil(r.x + r.width));
    const int y0 = static_cast<int>(std::floor(r.y)), y1 = static_cast<int>(std::ceil(r.y + r.height));
    return {x0, height - y1, x1, height - y0};
}

Renderer::ItemInfo Renderer::Describe(const DrawItem& item) {
    ItemInfo info;
    info.hash = HashItem(item);
    if (EmptyClip(item)) return info;
    const bool world = item.space == DrawSpace::World;
    Box box;
    if (const auto* mesh = std::get_if<DrawMesh>(&item.shape)) {
        float x0 = kFarPixels, y0 = kFarPixels, x1 = -kFarPixels, y1 = -kFarPixels;
        bool finite = true;
        for (const Vertex& v : mesh->vertices) {
            finite = finite && std::isfinite(v.position.x) && std::isfinite(v.position.y);
            Vec2 p = ToSdl(v.position, world);
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
        // A pixel of margin: rasterising and copies round to whole pixels.
        if (finite && !mesh->indices.empty() && x0 <= x1) {
            auto whole = [](float v, bool up) {
                v = std::clamp(v, -kFarPixels, kFarPixels);
                return static_cast<int>(up ? std::ceil(v) : std::floor(v));
            };
            box = {whole(x0, false) - 1, whole(y0, false) - 1, whole(x1, true) + 1, whole(y1, true) + 1};
        }
        info.clipExact = !IsCopy(*mesh, world);
    } else {
        CachedText* laid = nullptr;
        SDL_Rect dst{};
        if (PlaceText(std::get<DrawText>(item.shape), world, laid, dst))
            box = {dst.x, dst.y, dst.x + dst.w, dst.y + dst.h};
    }
    if (item.clipped) box = Intersect(box, ClipBox(item, height_));
    info.box = Intersect(box, {0, 0, width_, height_});
    return info;
}

void Renderer::Invalidate() {
    ++epoch_;
    snapshot_.valid = false;
    haveLast_ = false;
    lastStable_ = 0;
}

void Renderer::TakeSnapshot(size_t items, uint64_t hash) {
    FlushBatch();
    snapshot_.valid = false;
    if (surface_) {
        SDL_RenderFlush(sdl_);
        const size_t bytes = size_t(surface_->pitch) * size_t(surface_->h);
        snapshot_.pixels.resize(bytes);
        std::memcpy(snapshot_.pixels.data(), surface_->pixels, bytes);
    } else {
        if (!snapshot_.texture) {
            snapshot_.texture =
                SDL_CreateTexture(sdl_, kDrawFormat, SDL_TEXTUREACCESS_TARGET, width_, height_);
            if (!snapshot_.texture) return;
            SDL_SetTextureBlendMode(snapshot_.texture, SDL_BLENDMODE_NONE);
            SDL_SetTextureScaleMode(snapshot_.texture, SDL_ScaleModeNearest);
        }
        SDL_BlendMode mode = SDL_BLENDMODE_NONE;
        SDL_GetTextureBlendMode(target_, &mode);
        SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
        SDL_SetRenderTarget(sdl_, snapshot_.texture);
        SDL_RenderSetClipRect(sdl_, nullptr);
        SDL_RenderCopy(sdl_, target_, nullptr, nullptr);
        SDL_SetRenderTarget(sdl_, target_);
        SDL_SetTextureBlendMode(target_, mode);
        clipSet_ = false;
    }
    snapshot_.items = items;
    snapshot_.hash = hash;
    snapshot_.valid = true;
}

bool Renderer::RestoreSnapshot(const Box* area) {
    if (surface_) {
        SDL_RenderFlush(sdl_);
        const size_t pitch = size_t(surface_->pitch);
        if (snapshot_.pixels.size() != pitch * size_t(surface_->h)) return false;
        if (!area) {
            std::memcpy(surface_->pixels, snapshot_.pixels.data(), snapshot_.pixels.size());
            return true;
        }
        auto* dst = static_cast<uint8_t*>(surface_->pixels);
        const size_t x = size_t(area->x0) * 4, bytes = size_t(area->x1 - area->x0) * 4;
        for (int y = area->y0; y < area->y1; ++y)
            std::memcpy(dst + size_t(y) * pitch + x, snapshot_.pixels.data() + size_t(y) * pitch + x, bytes);
        return true;
    }
    if (!snapshot_.texture) return false;
    SDL_RenderSetClipRect(sdl_, nullptr);
    if (!area) return SDL_RenderCopy(sdl_, snapshot_.texture, nullptr, nullptr) == 0;
    SDL_Rect r{area->x0, area->y0, area->x1 - area->x0, area->y1 - area->y0};
    return SDL_RenderCopy(sdl_, snapshot_.texture, &r, &r) == 0;
}

void Renderer::FillBackground(Color background, const Box* area) {
    SDL_Color bg = ToSdlColor(background);
    SDL_SetRenderDrawColor(sdl_, bg.r, bg.g, bg.b, 255);
    if (!area) {
        SDL_RenderClear(sdl_);
        return;
    }
    // Opaque and unblended: the same pixels a clear leaves.
    SDL_Rect r{area->x0, area->y0, area->x1 - area->x0, area->y1 - area->y0};
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(sdl_, &r);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
}

void Renderer::Show() {
    if (target_ && softwareWindow_ && windowFresh_ && !areas_.empty()) {
        // The window's surface still holds the last frame: copy and send only what changed.
        size_t pixels = 0;
        for (const Box& a : areas_) pixels += a.area();
        if (pixels < size_t(width_) * size_t(height_)) {
            SDL_SetRenderTarget(sdl_, nullptr);
            SDL_RenderSetClipRect(sdl_, nullptr);
            std::vector<SDL_Rect>& rects = shownRects_;
            rects.clear();
            for (const Box& a : areas_) {
                SDL_Rect src{a.x0, a.y0, a.x1 - a.x0, a.y1 - a.y0};
                SDL_Rect dst{viewport_.x + a.x0, viewport_.y + a.y0, src.w, src.h};
                SDL_RenderCopy(sdl_, target_, &src, &dst);
                rects.push_back(dst);
            }
            SDL_RenderFlush(sdl_);
            if (SDL_UpdateWindowSurfaceRects(window_, rects.data(), int(rects.size())) == 0) return;
        }
    }
    if (target_) {
        SDL_SetRenderTarget(sdl_, nullptr);
        SDL_RenderSetClipRect(sdl_, nullptr);
        SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
        SDL_RenderClear(sdl_);
        SDL_Rect dst{viewport_.x, viewport_.y, viewport_.width, viewport_.height};
        SDL_RenderCopy(sdl_, target_, nullptr, &dst);
        SDL_RenderPresent(sdl_);
        windowFresh_ = softwareWindow_;
    } else {
        SDL_RenderFlush(sdl_);
    }
}

void Renderer::SetClip(const DrawItem& item, const Box* area) {
    const bool clip = item.clipped || area;
    Box c = item.clipped ? ClipBox(item, height_) : Box{0, 0, width_, height_};
    if (area) c = Intersect(c, *area);
    const int k[4] = {c.x0, c.y0, c.x1, c.y1};
    if (clipSet_ == clip && (!clip || std::equal(k, k + 4, clip_))) return;
    FlushBatch();
    clipSet_ = clip;
    std::copy(k, k + 4, clip_);
    if (clip) {
        SDL_Rect r{c.x0, c.y0, c.x1 - c.x0, c.y1 - c.y0};
        SDL_RenderSetClipRect(sdl_, &r);
    } else {
        SDL_RenderSetClipRect(sdl_, nullptr);
    }
}

void Renderer::Render(const DrawList& list, Color background) {
    double started = ThreadCpuSeconds();
    // The camera is orthographic and unrotated: world -> screen is a scale and an offset.
    if (Engine::CurrentOrNull()) {
        Vec3 p0 = Camera::WorldToScreen({0, 0, 0}), p1 = Camera::WorldToScreen({1, 1, 0});
        worldOffset_ = p0.xy();
        worldScale_ = (p1 - p0).xy();
    } else {
        worldScale_ = {height_ / 10.0f, height_ / 10.0f};
        worldOffset_ = {width_ / 2.0f, height_ / 2.0f};
    }

    const std::vector<const DrawItem*>& items = list.Sorted();
    const size_t n = items.size();
    const uint64_t key = FrameKey(background);
    info_.resize(n);
    prefix_.resize(n + 1);
    prefix_[0] = key;
    for (size_t i = 0; i < n; ++i) {
        info_[i] = Describe(*items[i]);
        Hasher h(prefix_[i]);
        h.Word(info_[i].hash);
        prefix_[i + 1] = h.value();
    }
    // The runs of leading and trailing items that equal the last frame's.
    const bool continues = haveLast_ && key == lastKey_;
    const size_t m = lastInfo_.size();
    size_t same = 0, tail = 0;
    if (continues) {
        while (same < n && same < m && info_[same].hash == lastInfo_[same].hash) ++same;
        while (tail < n - same && tail < m - same && info_[n - 1 - tail].hash == lastInfo_[m - 1 - tail].hash)
            ++tail;
    }
    lastKey_ = key;
    haveLast_ = true;
    const Box whole{0, 0, width_, height_};
    const bool reuse = snapshot_.valid && snapshot_.items <= n &&
                       prefix_[snapshot_.items] == snapshot_.hash &&
                       (surface_ ? snapshot_.pixels.size() == size_t(surface_->pitch) * size_t(surface_->h)
                                 : snapshot_.texture != nullptr);
    // A new snapshot once more leading items have stayed the same over the last three frames.
    const size_t stable = std::min(same, lastStable_);
    lastStable_ = same;
    const bool newSnapshot = stable > (reuse ? snapshot_.items : 0);
    const size_t first = reuse ? snapshot_.items : 0;

    // A repeated frame is not drawn; elsewhere, where the target still holds the last frame,
    // only the changed area is drawn again.
    const bool repeated = continues && same == n && m == n;
    std::vector<Box>& areas = areas_;
    areas.clear();
    if (!repeated && !(continues && !newSnapshot)) {
        areas.push_back(whole);
    } else if (!repeated) {
        // With as many items as before, an item that equals the one at its place draws the same
        // pixels; otherwise everything between the unchanged runs counts as changed.
        for (size_t i = same; i < n - tail; ++i)
            if (n != m || info_[i].hash != lastInfo_[i].hash) AddArea(areas, info_[i].box);
        for (size_t i = same; i < m - tail; ++i)
            if (n != m || info_[i].hash != lastInfo_[i].hash) AddArea(areas, lastInfo_[i].box);
        // Scaled copies that an area touches go in it whole.
        for (bool grew = true; grew;) {
            grew = false;
            for (size_t i = first; i < n && !grew; ++i) {
                const Box& b = info_[i].box;
                if (info_[i].clipExact) continue;
                for (const Box& a : areas)
                    if (Overlaps(b, a) && !Contains(a, b)) {
                        AddArea(areas, b);
                        grew = true;
                        break;
                    }
            }
        }
    }
    size_t pixels = 0;
    for (const Box& a : areas) pixels += a.area();
    lastInfo_.swap(info_);
    const std::vector<ItemInfo>& info = lastInfo_;
    if (areas.empty()) {
        // Nothing visible changed: the target still holds exactly this frame.
        ++framesReused_;
        if (showAgain_) Show();
        showAgain_ = false;
        lastItemsDrawn_ = lastItemsFromSnapshot_ = lastGeometryCalls_ = lastPixelsDrawn_ = 0;
        lastRenderSeconds_ = ThreadCpuSeconds() - started;
        return;
    }
    const bool partial = pixels < whole.area();

    ++frame_;
    ++framesDrawn_;
    lastGeometryCalls_ = 0;
    if (target_) SDL_SetRenderTarget(sdl_, target_);
    const size_t snapAt = !partial && stable > first ? stable : SIZE_MAX;

    size_t drawn = 0;
    for (const Box& area : areas) {
        SDL_RenderSetClipRect(sdl_, nullptr);
        clipSet_ = false;
        std::fill(clip_, clip_ + 4, 0);
        const Box* clipTo = partial ? &area : nullptr;
        if (!(reuse && RestoreSnapshot(clipTo))) FillBackground(background, clipTo);
        for (size_t i = first; i < n; ++i) {
            if (i == snapAt) TakeSnapshot(i, prefix_[i]);
            const DrawItem* item = items[i];
            if (EmptyClip(*item)) continue;  // an empty viewport shows nothing
            if (partial && !Overlaps(info[i].box, area)) continue;
            SetClip(*item, clipTo);
            ++drawn;
            bool world = item->space == DrawSpace::World;
            if (auto* mesh = std::get_if<DrawMesh>(&item->shape)) {
                DrawMeshItem(*mesh, world);
            } else {
                FlushBatch();
                DrawTextItem(std::get<DrawText>(item->shape), world);
            }
        }
        FlushBatch();
    }
    if (snapAt == n) TakeSnapshot(n, prefix_[n]);
    FlushBatch();
    SDL_RenderSetClipRect(sdl_, nullptr);
    lastItemsFromSnapshot_ = first;
    lastItemsDrawn_ = drawn;
    lastPixelsDrawn_ = pixels;

    Show();
    showAgain_ = false;
    Evict();
    lastRenderSeconds_ = ThreadCpuSeconds() - started;
}

void Renderer::FlushBatch() {
    if (batch_.indices.empty()) return;
    // Opaque flat colour needs no blending; software rasterising then takes its fast path.
    if (batch_.opaque) SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(sdl_, batch_.texture, batch_.vertices.data(), int(batch_.vertices.size()),
                       batch_.indices.data(), int(batch_.indices.size()));
    if (batch_.opaque) SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    ++lastGeometryCalls_;
    batch_.vertices.clear();
    batch_.indices.clear();
}

void Renderer::DrawMeshItem(const DrawMesh& mesh, bool world) {
    if (mesh.indices.empty()) return;
    bool valid = mesh.indices.size() % 3 == 0;
    for (uint32_t i : mesh.indices) valid = valid && i < mesh.vertices.size();
    for (const Vertex& v : mesh.vertices)
        valid = valid && std::isfinite(v.position.x) && std::isfinite(v.position.y);
    if (!valid) {
        if (!warnedBadMesh_) Log::Warning("Renderer: skipped a mesh with bad triangle indices or positions");
        warnedBadMesh_ = true;
        return;
    }
    SDL_Texture* texture = Upload(mesh.texture);
    if (texture && IsQuad(mesh)) {
        // A copy draws at once, so what waits goes first.
        FlushBatch();
        if (DrawQuadAsCopy(mesh, texture, world)) return;
    }
    std::vector<SDL_Vertex>& verts = scratch_;
    verts.resize(mesh.vertices.size());
    for (size_t i = 0; i < verts.size(); ++i) {
        const Vertex& v = mesh.vertices[i];
        // Far-off corners are pulled in so the rasteriser's integer maths cannot overflow.
        Vec2 p = ToSdl(v.position, world);
        verts[i].position = {std::clamp(p.x, -kFarPixels, kFarPixels),
                             std::clamp(p.y, -kFarPixels, kFarPixels)};
        verts[i].color = ToSdlColor(v.color);
        verts[i].tex_coord = {v.uv.x, 1.0f - v.uv.y};  // textures are uploaded top row first
    }
    if (!texture) {
        // Opaque flat colour needs no blending, and software blending is slow: runs of opaque
        // triangles go without it (a blend at full alpha leaves the same pixels), in their order.
        auto solid = [&](size_t t) {
            return verts[mesh.indices[t]].color.a == 255 && verts[mesh.indices[t + 1]].color.a == 255 &&
                   verts[mesh.indices[t + 2]].color.a == 255;
        };
        for (size_t start = 0; start < mesh.indices.size();) {
            const bool opaque = solid(start);
            size_t end = start + 3;
            while (end < mesh.indices.size() && solid(end) == opaque) end += 3;
            if (batch_.texture || batch_.opaque != opaque) FlushBatch();
            batch_.texture = nullptr;
            batch_.opaque = opaque;
            const int base = int(batch_.vertices.size());
            batch_.vertices.insert(batch_.vertices.end(), verts.begin(), verts.end());
            for (size_t i = start; i < end; ++i) batch_.indices.push_back(base + int(mesh.indices[i]));
            start = end;
        }
        return;
    }
    if (batch_.texture != texture || batch_.opaque) FlushBatch();
    batch_.texture = texture;
    batch_.opaque = false;
    const int base = int(batch_.vertices.size());
    batch_.vertices.insert(batch_.vertices.end(), verts.begin(), verts.end());
    // SDL turns a textured two-triangle rectangle into a copy and then loses a quarter turn of
    // its texture; four triangles around the centre keep SDL from taking that shortcut.
    if (IsQuad(mesh)) {
        SDL_Vertex centre{};
        for (const SDL_Vertex& v : verts) {
            centre.position = {centre.position.x + v.position.x / 4, centre.position.y + v.position.y / 4};
            centre.tex_coord = {centre.tex_coord.x + v.tex_coord.x / 4,
                                centre.tex_coord.y + v.tex_coord.y / 4};
        }
        Color mix = Color::Clear();
        for (const Vertex& v : mesh.vertices) mix = mix + v.color * 0.25f;
        centre.color = ToSdlColor(mix);
        batch_.vertices.push_back(centre);
        for (int i : {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0}) batch_.indices.push_back(base + i);
        return;
    }
    for (uint32_t i : mesh.indices) batch_.indices.push_back(base + int(i));
}

bool Renderer::IsCopy(const DrawMesh& mesh, bool world) const {
    if (!mesh.texture || mesh.texture->width() < 1 || mesh.texture->height() < 1 || !IsQuad(mesh))
        return false;
    const Vertex* v = mesh.vertices.data();
    Vec2 p[4];
    for (int i = 0; i < 4; ++i) p[i] = ToSdl(v[i].position, world);
    bool aligned = p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x &&
                   v[0].uv.y == v[1].uv.y && v[1].uv.x == v[2].uv.x && v[2].uv.y == v[3].uv.y &&
                   v[3].uv.x == v[0].uv.x;
    return aligned && v[0].color == v[1].color && v[1].color == v[2].color && v[2].color == v[3].color;
}

bool Renderer::DrawQuadAsCopy(const DrawMesh& mesh, SDL_Texture* texture, bool world) {
    // An axis-aligned textured quad of one colour (sprites, images) is a plain copy, which
    // software rendering does several times faster than triangles.
    if (!IsCopy(mesh, world)) return false;
    const Vertex* v = mesh.vertices.data();
    Vec2 p[4];
    for (int i = 0; i < 4; ++i) p[i] = ToSdl(v[i].position, world);
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    // Corners 0 and 2 are opposite; a mirrored quad (flipX/flipY) swaps them and its uvs.
    float u0 = v[0].uv.x, u1 = v[2].uv.x, t0 = 1 - v[0].uv.y, t1 = 1 - v[2].uv.y;
    float x0 = p[0].x, x1 = p[2].x, y0 = p[0].y, y1 = p[2].y;
    int flip = SDL_FLIP_NONE;
    if ((x1 < x0) != (u1 < u0)) flip |= SDL_FLIP_HORIZONTAL;
    if ((y1 < y0) != (t1 < t0)) flip |= SDL_FLIP_VERTICAL;
    SDL_Rect src{int(std::lround(std::min(u0, u1) * tw)), int(std::lround(std::min(t0, t1) * th)),
                 int(std::lround(std::abs(u1 - u0) * tw)), int(std::lround(std::abs(t1 - t0) * th))};
    if (src.w < 1 || src.h < 1) return false;
    SDL_FRect dst{std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
    SDL_Color c = ToSdlColor(v[0].color);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_RenderCopyExF(sdl_, texture, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
}

// Returns an SDL texture owned by the cache, or null when there is nothing to draw with; callers
// must not destroy it. The cache holds only a weak reference, so it does not keep the core texture
// alive.
SDL_Texture* Renderer::Upload(const std::shared_ptr<Texture>& texture) {
    if (!texture || texture->width() < 1 || texture->height() < 1) return nullptr;
    CachedTexture& entry = textures_[texture.get()];
    // A different texture may have been made at the address of a destroyed one.
    if (entry.source.lock() != texture) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
        entry = {};
        entry.source = texture;
    }
    entry.lastUsed = frame_;
    int w = texture->width(), h = texture->height();
    if (!entry.texture) {
        // A new entry starts at version 0, so this relies on real versions being different from 0.
        // After a failure the entry holds the failed version, and creation is tried again only
        // once the texture changes.
        if (entry.version == texture->version()) return nullptr;  // failed before: one error, not one a frame
        entry.texture = SDL_CreateTexture(sdl_, kDrawFormat, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!entry.texture) {
            Log::Error("Renderer: cannot upload texture '" + texture->name() + "': " + SDL_GetError());
            entry.version = texture->version();
            return nullptr;
        }
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
        // Differs from the texture's version, which forces the pixel upload below.
        entry.version = 0;
    }
    if (entry.version != texture->version()) {
        // Core textures store rows bottom to top; SDL wants the top row first.
        const auto& px = texture->pixels();
        // Reverses the row order, then converts the format: with h = 4, output row 0 comes from
        // source row 3.
        std::vector<uint32_t> flipped(px.size()), native(px.size());
        for (int y = 0; y < h; ++y)
            std::copy_n(px.begin() + size_t(h - 1 - y) * w, w, flipped.begin() + size_t(y) * w);
        SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, flipped.data(), w * 4, kDrawFormat, native.data(),
                          w * 4);
        SDL_UpdateTexture(entry.texture, nullptr, native.data(), w * 4);
        entry.version = texture->version();
    }
    return entry.texture;
}

// Returns the cached block for this text, building it if needed; never null. When layout fails the
// entry stays with a null texture, so the work is not repeated while the text remains in use. The
// pointer is valid only until the entry is dropped, so use it before the next call.
Renderer::CachedText* Renderer::LayoutText(const DrawText& text, int pixelSize, float wrapWidth,
                                           SDL_Color color) {
    int horizontal = IsLeft(text.align) ? 0 : IsRight(text.align) ? 2 : 1;
    // Rounding down keeps lines inside the rectangle and lets widths of 100.2 and 100.7 share one
    // entry. DrawTextItem passes 0 when wrapping is off.
    int wrap = static_cast<int>(std::floor(wrapWidth));
    uint32_t rgba = uint32_t(color.r) << 24 | uint32_t(color.g) << 16 | uint32_t(color.b) << 8 | color.a;
    // Everything that changes the pixels is in the key; vertical alignment only moves the block,
    // so it is left out. The text comes last, so its content cannot be confused with the fields
    // before it. Size 24, regular, wrap 200, centred, opaque white "Hi" gives
    // "24r200:1:4294967295:Hi".
    std::string key = std::to_string(pixelSize) + (text.bold ? "b" : "r") + std::to_string(wrap) + ":" +
                      std::to_string(horizontal) + ":" + std::to_string(rgba) + ":" + text.text;
    auto it = texts_.find(key);
    if (it != texts_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    // Dropping before the insertion means the new entry can never be the one removed.
    if (texts_.size() >= kMaxCachedTexts) DropOldestText();
    CachedText& entry = texts_[key];
    entry.lastUsed = frame_;
    TTF_Font* font = fonts_->Get(pixelSize, text.bold);
    if (!font) return &entry;
    std::vector<std::string> lines = fonts_->Lines(text.text, pixelSize, text.bold, float(wrap));
    int lineHeight = fonts_->LineHeight(pixelSize, text.bold);
    int width = 0;
    for (const auto& l : lines) width = std::max(width, fonts_->LineWidth(l, pixelSize, text.bold));
    int height = lineHeight * int(lines.size());
    if (width < 1 || height < 1 || width > kMaxSurfaceSide || height > kMaxSurfaceSide) return &entry;

    // The colour is part of the texture: copying it untinted is several times faster in software.
    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kDrawFormat);
    if (!block) return &entry;
    SDL_FillRect(block, nullptr, 0);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        SDL_Surface* line = TTF_RenderUTF8_Blended(font, lines[i].c_str(), color);
        if (!line) continue;
        // Copies the glyphs' colour and alpha as they are; blending them onto the transparent
        // block would alter their soft edges.
        SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
        // Lines align within the widest one: in a block 100 wide, a 60 wide line starts at 0, 20
        // or 40 for left, centre or right.
        int x = horizontal == 0 ? 0 : horizontal == 2 ? width - line->w : (width - line->w) / 2;
        SDL_Rect dst{x, int(i) * lineHeight, line->w, line->h};
        SDL_BlitSurface(line, nullptr, block, &dst);
        SDL_FreeSurface(line);
    }
    entry.texture = SDL_CreateTextureFromSurface(sdl_, block);
    SDL_FreeSurface(block);
    if (entry.texture) {
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        entry.width = width;
        entry.height = height;
    }
    return &entry;
}

bool Renderer::PlaceText(const DrawText& text, bool world, CachedText*& laid, SDL_Rect& dst) {
    if (text.text.empty() || !fonts_->ok() || text.color.a <= 0) return false;
    Rect r = text.rect;
    if (world) {
        Vec2 lo{worldOffset_.x + worldScale_.x * r.x, worldOffset_.y + worldScale_.y * r.y};
        r = {lo.x, lo.y, r.width * worldScale_.x, r.height * worldScale_.y};
    }
    laid = LayoutText(text, FontLibrary::PixelSize(text.fontSize), text.wrap ? r.width : 0,
                      ToSdlColor(text.color));
    if (!laid->texture) return false;
    float w = float(laid->width), h = float(laid->height);
    float x = IsLeft(text.align) ? r.x : IsRight(text.align) ? r.x + r.width - w : r.x + (r.width - w) / 2;
    float bottom = IsUpper(text.align)   ? r.y + r.height - h
                   : IsLower(text.align) ? r.y
                                         : r.y + (r.height - h) / 2;
    // Whole pixels keep glyphs crisp.
    dst = {int(std::lround(x)), int(std::lround(height_ - bottom - h)), laid->width, laid->height};
    return true;
}

void Renderer::DrawTextItem(const DrawText& text, bool world) {
    CachedText* laid = nullptr;
    SDL_Rect dst{};
    if (PlaceText(text, world, laid, dst)) SDL_RenderCopy(sdl_, laid->texture, nullptr, &dst);
}

// Scans the whole cache, which its size limit keeps short. With an empty cache oldest equals
// end(), and nothing is erased.
void Renderer::DropOldestText() {
    auto oldest = texts_.begin();
    for (auto it = texts_.begin(); it != texts_.end(); ++it)
        if (it->second.lastUsed < oldest->second.lastUsed) oldest = it;
    if (oldest == texts_.end()) return;
    if (oldest->second.texture) SDL_DestroyTexture(oldest->second.texture);
    texts_.erase(oldest);
}

void Renderer::Evict() {
    // Sweeps only every 60th frame, so an unused text goes 121 to 180 frames after its last use.
    if (frame_ % 60 != 0) return;
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed > kTextKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        // An expired source means the core texture is gone and its address may be reused, so the
        // entry need not wait out its age.
        if (it->second.source.expired() || frame_ - it->second.lastUsed > kTextureKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

bool Renderer::ReadPixels(std::vector<uint32_t>& out) {
    // The buffer is sized and zeroed even when the read then fails.
    out.assign(size_t(width_) * height_, 0);
    if (surface_) {
        SDL_RenderFlush(sdl_);
        // The surface's pitch is passed separately because its rows may be padded, while the
        // output is tightly packed.
        return SDL_ConvertPixels(width_, height_, kDrawFormat, surface_->pixels, surface_->pitch,
                                 SDL_PIXELFORMAT_RGBA32, out.data(), width_ * 4) == 0;
    }
    if (!target_) return false;
    // Reads the target rather than the window output, so the bars are left out and the frame is
    // still there after presenting. The default target must be restored afterwards.
    SDL_SetRenderTarget(sdl_, target_);
    int rc = SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), width_ * 4);
    SDL_SetRenderTarget(sdl_, nullptr);
    if (rc != 0) Log::Error(std::string("Renderer: cannot read the frame: ") + SDL_GetError());
    return rc == 0;
}

uint32_t Renderer::PixelAt(int x, int y) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    // Callers count rows from the bottom: at a height of 720, y = 0 is memory row 719.
    int row = height_ - 1 - y;
    if (surface_) {
        SDL_RenderFlush(sdl_);
        uint32_t p = 0;
        const uint8_t* src =
            static_cast<uint8_t*>(surface_->pixels) + size_t(row) * surface_->pitch + size_t(x) * 4;
        SDL_ConvertPixels(1, 1, kDrawFormat, src, 4, SDL_PIXELFORMAT_RGBA32, &p, 4);
        return p;
    }
    uint32_t p = 0;
    SDL_Rect r{x, row, 1, 1};
    // Each call switches targets and waits for a read of one pixel; to examine many, ReadPixels
    // does it in one pass.
    SDL_SetRenderTarget(sdl_, target_);
    SDL_RenderReadPixels(sdl_, &r, SDL_PIXELFORMAT_RGBA32, &p, 4);
    SDL_SetRenderTarget(sdl_, nullptr);
    return p;
}

bool Renderer::SaveScreenshot(const std::string& path) {
    std::vector<uint32_t> pixels;
    if (!ReadPixels(pixels)) return false;
    return PngWriter::Write(path, width_, height_, pixels.data());
}

}  // namespace pb
