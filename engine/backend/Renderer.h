// Draws an engine's DrawList with SDL2's renderer, into a window or into a software surface
// that needs no display (headless runs, screenshots, tests).
//
// Items are drawn in DrawList::Sorted() order: world items through the main camera, screen items
// in screen pixels (origin lower left), each inside its clip rectangle. A world text has its
// rectangle in world units and its font size in screen pixels. Meshes go through
// SDL_RenderGeometry; text through SDL2_ttf (FontLibrary), one cached texture per laid-out text
// and colour. Core Textures are uploaded once and again whenever their version changes.
//
// A window renderer draws into a 16:9 target texture and shows it letterboxed in the window;
// the target is also what screenshots read. Create renderers on the main thread.
//
// Reuse between frames. Every item's content (shape, vertices, colours, texture and its version,
// text, clip) is hashed. A frame whose items, background and camera all equal the last one's is
// not drawn again (a window shows what it showed). Otherwise the frame starts from a snapshot of
// the drawing after the longest run of leading items that has stayed the same for a few frames
// (backdrops and scenery, which draw first), and draws only the items after it. The snapshot is
// the exact pixels those items left over the background, so reused frames are identical to
// frames drawn in full. Where the last frame's pixels are still there, only the area that
// changed is drawn again: the boxes, this frame's and the last one's, of the items between the
// unchanged leading and trailing runs; inside it the snapshot (or the background) is put back
// and every item that touches it is drawn clipped to it. Clipping leaves the pixels of
// triangles and unscaled copies as they were, but moves a scaled copy's samples, so the area
// grows to hold every scaled copy it touches whole. Snapshots are taken in frames drawn in full.
// Consecutive meshes with the same texture, blending and clip go to SDL in one call, in their
// order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/DrawList.h"
#include "engine/core/Event.h"

struct SDL_Color;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Window;

namespace pb {

class Engine;
class FontLibrary;
class TextMetrics;

class Renderer {
  public:
    // An offscreen surface of width x height pixels. Null (and an error in the log) on failure.
    static std::unique_ptr<Renderer> CreateSoftware(int width, int height);
    // Draws into `window` (owned by the caller and must outlive the renderer).
    static std::unique_ptr<Renderer> CreateForWindow(SDL_Window* window, bool vsync);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Drawing area in pixels (for a window: its letterboxed 16:9 part).
    int width() const { return width_; }
    int height() const { return height_; }
    // Where the drawing area sits in the window's output, in output pixels, y down.
    struct Viewport {
        int x = 0, y = 0, width = 0, height = 0;
    };
    const Viewport& viewport() const { return viewport_; }
    // True when presenting waits for the display's refresh.
    bool vsync() const { return vsync_; }

    // Presents `engine`'s DrawList in every Phase::Present (then clears it), keeps the engine's
    // Screen size equal to the drawing area and installs SdlTextMetrics. The engine must outlive
    // the attachment (Detach, or destroy the renderer first).
    void Attach(Engine& engine);
    void Detach();

    // Recomputes the letterboxed area after the window changed size.
    void UpdateWindowSize();

    // Draws one list over `background` and shows it (a window presents; a surface keeps it).
    void Render(const DrawList& list, Color background);

    // The last frame drawn: width() * height() pixels, bytes R, G, B, A, rows top to bottom.
    bool ReadPixels(std::vector<uint32_t>& out);
    // One pixel of the last frame, (0, 0) = lower left, packed like Texture::Pack; 0 outside.
    uint32_t PixelAt(int x, int y);
    // Writes the last frame as a PNG (atomically). False, with an error in the log, on failure.
    bool SaveScreenshot(const std::string& path);

    // Forgets what earlier frames drew: the next Render draws every item (after the window was
    // exposed, its targets were reset, or to measure full drawing).
    void Invalidate();
    // The next Render shows its frame even when it repeats the last one (the window was exposed).
    void ShowAgain() {
        showAgain_ = true;
        windowFresh_ = false;
    }

    // Thread CPU seconds the last Render took (for frame statistics).
    double lastRenderSeconds() const { return lastRenderSeconds_; }
    // Frames drawn (at least in part) and frames that were the same as the one before and not
    // drawn again, since the renderer was made.
    uint64_t framesDrawn() const { return framesDrawn_; }
    uint64_t framesReused() const { return framesReused_; }
    // Of the last Render: the items it drew and those the snapshot stood in for.
    size_t lastItemsDrawn() const { return lastItemsDrawn_; }
    size_t lastItemsFromSnapshot() const { return lastItemsFromSnapshot_; }
    // SDL geometry calls of the last Render (consecutive meshes share one).
    size_t lastGeometryCalls() const { return lastGeometryCalls_; }
    // Pixels the last Render drew again (the whole target for a frame drawn in full, 0 for a repeat).
    size_t lastPixelsDrawn() const { return lastPixelsDrawn_; }

    // A box of whole pixels in SDL's coordinates (top row 0), x0/y0 inside, x1/y1 past the end.
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
        size_t area() const { return empty() ? 0 : size_t(x1 - x0) * size_t(y1 - y0); }
    };
    size_t textCacheSize() const { return texts_.size(); }
    size_t textureCacheSize() const { return textures_.size(); }
    std::shared_ptr<FontLibrary> fonts() const { return fonts_; }

  private:
    Renderer() = default;
    bool Init(SDL_Renderer* renderer);

    struct CachedTexture {
        std::weak_ptr<Texture> source;
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        uint64_t lastUsed = 0;
    };
    struct CachedText {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        uint64_t lastUsed = 0;
    };

    // Meshes waiting to go to SDL in one call: same texture, blending and clip.
    struct Batch {
        SDL_Texture* texture = nullptr;
        bool opaque = false;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    // What Render keeps of each item: its content hash, the box it can touch, and whether
    // drawing it clipped still leaves its pixels as they were.
    struct ItemInfo {
        uint64_t hash = 0;
        Box box;
        bool clipExact = true;
    };
    struct Snapshot {
        SDL_Texture* texture = nullptr;  // window: a copy of the target
        std::vector<uint8_t> pixels;     // software: a copy of the surface
        size_t items = 0;                // leading items it holds
        uint64_t hash = 0;               // of the frame key and those items
        bool valid = false;
    };

    void DrawMeshItem(const DrawMesh& mesh, bool world);
    void FlushBatch();
    void SetClip(const DrawItem& item, const Box* area);
    ItemInfo Describe(const DrawItem& item);
    bool PlaceText(const DrawText& text, bool world, CachedText*& laid, SDL_Rect& dst);
    bool IsCopy(const DrawMesh& mesh, bool world) const;
    void FillBackground(Color background, const Box* area);
    uint64_t FrameKey(Color background) const;
    static uint64_t HashItem(const DrawItem& item);
    void TakeSnapshot(size_t items, uint64_t hash);
    bool RestoreSnapshot(const Box* area);
    void Show();
    void DrawTextItem(const DrawText& text, bool world);
    bool DrawQuadAsCopy(const DrawMesh& mesh, SDL_Texture* texture, bool world);
    SDL_Texture* Upload(const std::shared_ptr<Texture>& texture);
    CachedText* LayoutText(const DrawText& text, int pixelSize, float wrapWidth, SDL_Color color);
    void DropOldestText();
    Vec2 ToSdl(Vec2 p, bool world) const;
    void Evict();

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // software target
    SDL_Renderer* sdl_ = nullptr;
    SDL_Texture* target_ = nullptr;  // window: the 16:9 drawing area
    int width_ = 0, height_ = 0;
    Viewport viewport_;
    Vec2 worldScale_{1, 1}, worldOffset_{0, 0};  // world units -> screen pixels, this frame
    uint64_t frame_ = 0;
    double lastRenderSeconds_ = 0;
    uint64_t framesDrawn_ = 0, framesReused_ = 0;
    size_t lastItemsDrawn_ = 0, lastItemsFromSnapshot_ = 0, lastGeometryCalls_ = 0, lastPixelsDrawn_ = 0;
    bool warnedBadMesh_ = false;

    Batch batch_;
    std::vector<SDL_Vertex> scratch_;
    bool clipSet_ = false;
    bool showAgain_ = false;
    bool softwareWindow_ = false;  // SDL's software renderer draws into the window's own surface
    bool windowFresh_ = false;     // that surface holds the last frame shown, whole
    std::vector<SDL_Rect> shownRects_;
    int clip_[4] = {0, 0, 0, 0};
    // Reuse: the last frame's key, item hashes and how far its leading items had stayed the same.
    uint64_t lastKey_ = 0, epoch_ = 1;
    bool haveLast_ = false;
    std::vector<ItemInfo> lastInfo_, info_;
    std::vector<Box> areas_;  // this frame's areas to draw again, disjoint
    std::vector<uint64_t> prefix_;
    size_t lastStable_ = 0;
    Snapshot snapshot_;
    bool vsync_ = false;

    std::shared_ptr<FontLibrary> fonts_;
    std::shared_ptr<TextMetrics> metrics_;
    std::unordered_map<const Texture*, CachedTexture> textures_;
    std::unordered_map<std::string, CachedText> texts_;

    Engine* engine_ = nullptr;
    ListenerToken presentToken_ = 0;
};

}  // namespace pb
