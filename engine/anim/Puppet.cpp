/*
 * Poses a skeleton over time and turns it into one triangle mesh in world space. Enabling
 * registers the puppet with the AnimationSystem; Tick advances the animation state and applies it
 * to the skeleton, and Draw reads the resulting bone matrices and slot colours without changing
 * them. SetSkeletonData sets and clears the skeleton and its state together, so a null test of one
 * covers the other.
 */
#include "engine/anim/Puppet.h"

#include <algorithm>
#include <map>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/core/WorldDrawSystem.h"
#include "engine/ui/RectTransform.h"

namespace pb {

Puppet::Puppet(const Puppet& o)
    : Component(o),
      startingAnimation(o.startingAnimation),
      startingLoop(o.startingLoop),
      color(o.color),
      fitToRect(o.fitToRect),
      rectUnitHeight(o.rectUnitHeight),
      renderer_(o.renderer_),
      started_(o.started_) {
    if (!o.skeleton_) return;
    SetSkeletonData(o.skeleton_->dataPtr());
    for (int t = 0; t < o.state_->trackCount(); ++t) {
        TrackEntryPtr src = o.state_->GetCurrent(t);
        // Empty animations and entries still waiting out a delay are not carried over, only what
        // is playing now.
        if (!src || src->isEmptyAnimation() || src->delay() > 0) continue;
        if (TrackEntryPtr e = state_->SetAnimation(t, &src->animation(), src->loop())) {
            e->SetTrackTime(src->trackTime());
            e->SetTimeScale(src->timeScale());
        }
    }
    state_->SetTimeScale(o.state_->timeScale());
    // Poses the copy at once, so it can be drawn before its first Tick.
    state_->Apply(*skeleton_);
}

void Puppet::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
    if (!data) {
        skeleton_.reset();
        state_.reset();
        return;
    }
    // `data` is moved from on the next line, so the skeleton has to be made first.
    skeleton_ = std::make_shared<Skeleton>(data);
    state_ = std::make_shared<AnimationState>(std::move(data));
    started_ = false;
}

bool Puppet::LoadSkeleton(const std::string& path) {
    // A file is read once while any puppet still shows it (main thread only, like all loading).
    static std::map<std::string, std::weak_ptr<const SkeletonData>> cache;
    // The weak pointer keeps nothing alive: once the last user drops the data, lock() gives null
    // and the file is read again. The lookup also creates an entry for a new path, which the
    // failure branch erases.
    std::shared_ptr<const SkeletonData> data = cache[path].lock();
    if (!data) {
        SkeletonLoadResult r = SkeletonJson::Load(path);
        if (!r) {
            cache.erase(path);
            Log::Error(r.error);
            return false;
        }
        data = std::move(r.data);
        cache[path] = data;
    }
    SetSkeletonData(std::move(data));
    return true;
}

void Puppet::OnEnable() {
    AnimationSystem::Get().Add(this);
    WorldDrawSystem::Install(Engine::Current());
}

void Puppet::OnDisable() {
    // The engine may already be gone at this point; then there is nothing to unregister from.
    if (Engine* e = Engine::CurrentOrNull()) e->Service<AnimationSystem>().Remove(this);
}

void Puppet::Tick(float deltaTime) {
    if (!state_) return;
    // Marked before the lookup, so a missing name is warned about once per skeleton and not every
    // frame.
    if (!started_) {
        started_ = true;
        if (!startingAnimation.empty() && !state_->GetCurrent(0)) {
            if (!state_->SetAnimation(0, startingAnimation, startingLoop))
                Log::Warning("Puppet '" + name() + "': starting animation '" + startingAnimation +
                             "' not found");
        }
    }
    // Handlers raised by Update may replace the skeleton: keep this one alive through Apply.
    auto state = state_;
    auto skeleton = skeleton_;
    state->Update(deltaTime);
    // If a handler set another skeleton, the old one is not posed any more; the new one gets its
    // turn at the next Tick.
    if (state_ == state) state->Apply(*skeleton);
}

Affine2D Puppet::RootMatrix(const Affine2D& world) const {
    auto* rt = fitToRect && rectUnitHeight > 0 ? dynamic_cast<RectTransform*>(&node()->transform()) : nullptr;
    if (!rt) return world;
    Rect r = rt->rect();
    Vec2 foot = world.Apply({r.x + r.width / 2, r.y});
    // The rectangle's height is measured in the world, so the node's own scale counts: 200 units
    // high with rectUnitHeight 4 gives a scale of 50.
    float s = world.ApplyVector({0, r.height}).Magnitude() / rectUnitHeight;
    return Affine2D::TRS(foot, rt->rotation(), {s, s});
}

void Puppet::Draw(DrawList& list) const {
    DrawContext ctx{list, transform().worldMatrix()};
    Draw(ctx);
}

void Puppet::Draw(DrawContext& ctx) const {
    if (!skeleton_ || !renderer_.enabled || color.a * ctx.alpha <= 0) return;
    Affine2D root = RootMatrix(ctx.world);
    Color tintAll = color;
    tintAll.a *= ctx.alpha;
    DrawMesh mesh;
    const SkeletonData& data = skeleton_->data();
    const auto& bones = skeleton_->bones();
    const auto& slots = skeleton_->slots();
    // This pass only sizes the buffers. It ignores tint, so slots that turn out transparent may
    // reserve more than is used.
    size_t vertices = 0, indices = 0;
    for (size_t i = 0; i < slots.size(); ++i) {
        int a = slots[i].attachment;
        if (a < 0 || size_t(a) >= data.slots[i].attachments.size()) continue;
        vertices += data.slots[i].attachments[a].mesh.positions.size();
        indices += data.slots[i].attachments[a].mesh.indices.size();
    }
    mesh.vertices.reserve(vertices);
    mesh.indices.reserve(indices);
    for (size_t i = 0; i < slots.size(); ++i) {
        const Slot& slot = slots[i];
        const SlotData& sd = data.slots[i];
        if (slot.attachment < 0 || size_t(slot.attachment) >= sd.attachments.size()) continue;
        Color tint = slot.color * tintAll;
        if (tint.a <= 0) continue;
        const ShapeMesh& m = sd.attachments[slot.attachment].mesh;
        // Applied right to left: bone space to skeleton space, then to the world.
        Affine2D world = root * bones[sd.bone].world;
        // Indices of a shape count from 0, so they are shifted past the vertices already there:
        // after 81 vertices, index 0 becomes 81.
        uint32_t base = uint32_t(mesh.vertices.size());
        for (size_t v = 0; v < m.positions.size(); ++v)
            mesh.vertices.push_back({world.Apply(m.positions[v]), {}, m.colors[v] * tint});
        for (uint32_t idx : m.indices) mesh.indices.push_back(base + idx);
    }
    if (mesh.indices.empty()) return;
    DrawItem item;
    item.sortingLayer = renderer_.sortingLayer;
    item.sortingOrder = renderer_.sortingOrder;
    item.shape = std::move(mesh);
    ctx.Add(std::move(item));
}

bool Puppet::GetBounds(Rect& out) const {
    DrawList list;
    Draw(list);
    if (list.items().empty()) return false;
    // Draw adds at most one item, and it holds a DrawMesh, so the front item is the whole puppet.
    const auto& mesh = std::get<DrawMesh>(list.items().front().shape);
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const Vertex& v : mesh.vertices) {
        if (v.color.a <= 0) continue;  // the transparent rim of the soft edge
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
    }
    out = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    return true;
}

}  // namespace pb
