/*
 * Drives the canvases through the frame and flattens their node trees into one list in drawing
 * order. Install hooks the Input and Render phases; both update root rectangles and layout first,
 * so events and drawing work on current geometry. For drawing, Render calls Collect, which walks
 * each root canvas, passing matrix, alpha, raycast blocking and clip down the tree. Canvases with
 * their own sorting are set aside by the walk and queued as separate batches, which Collect
 * finally sorts.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/SceneNode.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

namespace pb {

UiSystem& UiSystem::Install(Engine& engine) {
    UiSystem& ui = engine.Service<UiSystem>();
    // Later calls return here, so the phase handlers are added once per engine.
    if (ui.installed_) return ui;
    ui.installed_ = true;
    InputState::Install(engine);  // registered first, so BeginFrame runs before the events
    EventSystem& events = engine.Service<EventSystem>();
    engine.AddPhaseHandler(Phase::Input, [&ui, &events] {
        ui.UpdateCanvases();
        events.Process();
    });
    // The canvases are updated a second time because pointer events and other work since the Input
    // phase may have changed the tree.
    engine.AddPhaseHandler(Phase::Render, [&ui, &engine] {
        ui.UpdateCanvases();
        ui.Render(engine.Service<DrawList>());
    });
    return ui;
}

// Adding a canvas twice keeps its first place, and that place decides ties in SortedRoots.
void UiSystem::Register(Canvas* canvas) {
    for (auto& h : canvases_)
        if (h.Get() == canvas) return;
    canvases_.emplace_back(canvas);
}

void UiSystem::Unregister(Canvas* canvas) {
    // Handles whose canvas is gone are dropped in the same sweep.
    std::erase_if(canvases_, [canvas](const Handle<Canvas>& h) { return !h || h.Get() == canvas; });
}

std::vector<Canvas*> UiSystem::SortedRoots() const {
    std::vector<Canvas*> roots;
    for (auto& h : canvases_)
        if (Canvas* c = h.Get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
    std::stable_sort(roots.begin(), roots.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

void UiSystem::UpdateCanvases() {
    // Camera-space canvases place themselves too, nested ones included (before the layout).
    for (auto& h : canvases_)
        if (Canvas* c = h.Get();
            c && c->isActiveAndEnabled() && c->renderMode == Canvas::RenderMode::CameraSpace)
            c->UpdateRootRect();
    for (Canvas* c : SortedRoots()) {
        // The root rectangle comes before the rebuild because the layout below it depends on its
        // size.
        c->UpdateRootRect();
        if (layoutControllers_ > 0) LayoutRebuilder::Rebuild(c->rectTransform());
    }
}

namespace {

// The walk works in screen pixels: below a world root (a camera-space canvas) world values are
// camera units, which the main camera maps to the screen.
struct WalkState {
    Affine2D parentWorld;  // of the node's parent, to screen pixels
    Affine2D fromWorld;    // the node's world to screen pixels
    float alpha = 1;
    bool blocks = true;
    // While this is false, clip holds no meaning and the first mask replaces it instead of
    // intersecting.
    bool clipped = false;
    Rect clip{};
};

// A subtree still to be walked. The state is the one its node was entered with, so a nested canvas
// keeps the alpha and clip of its ancestors though it is walked later.
struct Batch {
    Canvas* canvas;
    SceneNode* node;
    WalkState state;
    const Canvas* root;  // whose sortWithWorld and sortingLayer apply
};

// Rectangles that don't meet give zero size, not a negative one: 0..100 and 150..200 on x give
// width 0, which Render skips.
Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The axis-aligned box around the four transformed corners. For a rotated rectangle it is larger
// than the shape: a square of side 100 turned by 45 degrees gives a box about 141 wide.
Rect BoundsOf(const Affine2D& m, Rect r) {
    Vec2 c[4] = {m.Apply(r.min()), m.Apply({r.x + r.width, r.y}), m.Apply(r.max()),
                 m.Apply({r.x, r.y + r.height})};
    Vec2 lo = c[0], hi = c[0];
    for (Vec2 p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// What the walk needs to know of a component, worked out once per concrete type (the walk asks
// of every component on every frame).
enum class Kind { Other, Graphic, Drawable, Group, Mask, Scroll, Canvas };

Kind KindOf(Component* c) {
    static std::unordered_map<const std::type_info*, Kind> kinds;
    const std::type_info* type = &typeid(*c);
    auto it = kinds.find(type);
    if (it != kinds.end()) return it->second;
    // The first match wins, so the order matters: a Graphic is a Drawable too and must be tested
    // before it, or it would lose its graphic pointer and with it its role as a raycast target.
    Kind k = dynamic_cast<Graphic*>(c)       ? Kind::Graphic
             : dynamic_cast<CanvasGroup*>(c) ? Kind::Group
             : dynamic_cast<RectMask*>(c)    ? Kind::Mask
             : dynamic_cast<ScrollView*>(c)  ? Kind::Scroll
             : dynamic_cast<Canvas*>(c)      ? Kind::Canvas
             : dynamic_cast<Drawable*>(c)    ? Kind::Drawable
                                             : Kind::Other;
    kinds.emplace(type, k);
    return k;
}

// A scroll view's viewport clips its content (the scroll view's own node when it has none).
bool IsViewportOf(const ScrollView* sv, const SceneNode* n) {
    if (!sv->enabled()) return false;
    return sv->viewport ? sv->viewport.node() == n : sv->node() == n;
}

// Appends the drawables of n and then those of its children, so children land on top. The state is
// passed by value, which keeps one sibling's alpha and clip from leaking into the next.
void Walk(SceneNode* n, Canvas* canvas, const Canvas* root, WalkState s, bool batchRoot,
          std::vector<UiDrawEntry>& out, std::vector<Batch>& deferred) {
    if (!n->activeInHierarchy()) return;
    bool clips = false;
    const WalkState entry = s;
    size_t firstGraphic = out.size();
    const Transform& t = n->transform();
    if (t.isWorldRoot()) s.fromWorld = Camera::WorldToScreenMatrix();
    Affine2D world = (t.isWorldRoot() ? s.fromWorld : s.parentWorld) * t.localMatrix();
    for (auto& up : n->components()) {
        Component* c = up.get();
        switch (KindOf(c)) {
            case Kind::Group: {
                auto* g = static_cast<CanvasGroup*>(c);
                if (!g->enabled()) break;
                // With a parent alpha of 0.5 and an own alpha of 0.8 the result is 0.4, or 0.8
                // when parent groups are ignored. Clipping is inherited either way.
                if (g->ignoreParentGroups) {
                    s.alpha = g->alpha;
                    s.blocks = g->blocksRaycasts;
                } else {
                    s.alpha *= g->alpha;
                    s.blocks = s.blocks && g->blocksRaycasts;
                }
                break;
            }
            case Kind::Mask:
                clips = clips || c->enabled();
                break;
            case Kind::Scroll:
                clips = clips || IsViewportOf(static_cast<ScrollView*>(c), n);
                break;
            case Kind::Canvas:
                // batchRoot is true when Collect starts a walk at this node; without that test a
                // set-aside canvas would be set aside again without end.
                if (!batchRoot && c->enabled() && static_cast<Canvas*>(c)->overrideSorting) {
                    // Drops what earlier components of this node already added, since the whole
                    // node is walked again as its own batch.
                    out.resize(firstGraphic);
                    deferred.push_back({static_cast<Canvas*>(c), n, entry, root});
                    return;
                }
                break;
            case Kind::Graphic:
                if (c->enabled())
                    out.push_back({static_cast<Graphic*>(c), static_cast<Graphic*>(c), {}, canvas});
                break;
            case Kind::Drawable:
                // Drawable is reached by a dynamic_cast across the class hierarchy, as the
                // component is known here just as a Component.
                if (c->enabled()) out.push_back({dynamic_cast<Drawable*>(c), nullptr, {}, canvas});
                break;
            case Kind::Other:
                break;
        }
    }
    // A scroll view may name a child node as its viewport, so the parent's components are looked
    // at too.
    if (!clips && n->parent())
        for (auto& up : n->parent()->components())
            if (KindOf(up.get()) == Kind::Scroll)
                clips = clips || IsViewportOf(static_cast<ScrollView*>(up.get()), n);
    if (clips) {
        Rect r{};
        // A node without a RectTransform leaves r empty, which clips away its whole subtree.
        if (auto* rt = dynamic_cast<RectTransform*>(&n->transform())) r = BoundsOf(world, rt->rect());
        s.clip = s.clipped ? Intersect(s.clip, r) : r;
        s.clipped = true;
    }
    // Group alpha and clipping apply to the node's own drawables too.
    for (size_t i = firstGraphic; i < out.size(); ++i) {
        // Filled in after the component loop because a group or mask may stand after the drawable
        // in the component list.
        out[i].world = world;
        out[i].fromWorld = s.fromWorld;
        out[i].alpha = s.alpha;
        out[i].blocksRaycasts = s.blocks;
        out[i].clipped = s.clipped;
        out[i].clip = s.clip;
    }
    s.parentWorld = world;
    for (int i = 0; i < n->childCount(); ++i) Walk(n->GetChild(i), canvas, root, s, false, out, deferred);
}

}  // namespace

void UiSystem::Collect(std::vector<UiDrawEntry>& out) const {
    out.clear();
    // Nested canvases that override sorting come out of the walk as batches of their own; the
    // batches are then put in drawing order: those that sort with the world first (they draw
    // under every other canvas), each group by its sorting, keeping discovery order among equals.
    struct Range {
        bool world;
        int layer, order;
        size_t begin, end;
        // World batches compare by layer, then order; the others by order alone. A world batch of
        // order 5 still comes before another of order -1.
        bool operator<(const Range& o) const {
            if (world != o.world) return world;
            if (world && layer != o.layer) return layer < o.layer;
            return order < o.order;
        }
    };
    std::vector<Batch> todo;
    for (Canvas* c : SortedRoots()) {
        WalkState root;
        if (Transform* p = c->transform().worldParent()) root.parentWorld = p->worldMatrix();
        todo.push_back({c, c->node(), root, c});
    }
    std::vector<Range> ranges;
    bool sorted = true;
    for (size_t i = 0; i < todo.size(); ++i) {
        Batch b = todo[i];
        std::vector<Batch> deferred;
        size_t begin = out.size();
        Walk(b.node, b.canvas, b.root, b.state, true, out, deferred);
        Range r{b.root->sortWithWorld, b.root->sortingLayer, b.canvas->sortingOrder, begin, out.size()};
        // Ids start at 1, leaving 0 for entries that don't sort with the world.
        if (r.world)
            for (size_t e = begin; e < out.size(); ++e) out[e].batch = {uint32_t(i + 1), r.layer, r.order};
        ranges.push_back(r);
        // Comparing neighbours is enough to prove the order, and it saves the sort and the copy
        // when batches are already in place.
        if (ranges.size() > 1 && ranges.back() < ranges[ranges.size() - 2]) sorted = false;
        todo.insert(todo.end(), deferred.begin(), deferred.end());
    }
    if (sorted) return;
    // Stable, so a nested canvas with the same order as its root, found later, draws over it; with
    // a lower order it draws under it.
    std::stable_sort(ranges.begin(), ranges.end());
    std::vector<UiDrawEntry> ordered;
    ordered.reserve(out.size());
    for (const Range& r : ranges) ordered.insert(ordered.end(), out.begin() + r.begin, out.begin() + r.end);
    out.swap(ordered);
}

void UiSystem::Render(DrawList& list) const {
    std::vector<UiDrawEntry>& entries = scratch_;
    Collect(entries);
    for (const UiDrawEntry& e : entries) {
        if (e.clipped && (e.clip.width <= 0 || e.clip.height <= 0)) continue;
        DrawContext ctx{list, e.world, e.alpha, e.clipped, e.clip, DrawSpace::Screen, e.fromWorld, true};
        ctx.batch = e.batch.id;
        ctx.sortingLayer = e.batch.layer;
        ctx.sortingOrder = e.batch.order;
        e.drawable->Draw(ctx);
    }
}

}  // namespace pb
