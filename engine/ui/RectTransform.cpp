/*
 * Derives a rectangle's local position and size from its anchors, pivot, anchored position and
 * size delta. The setters store their layout values and end in Sync, which writes the local
 * position, caches the size and passes a change of size or pivot down to child rectangles. Reads
 * go the other way: a rectangle asks its parent's rect, which answers from the cached size. A
 * parent must therefore store its new size before its children sync.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/SceneNode.h"
#include "engine/ui/Canvas.h"

namespace pb {

// Marks a transform that Sync has never written. It must equal the initial value of syncedLocal_
// in the header, or OnTransformChanged would miss the first call.
static constexpr Vec2 kUnsynced{1e30f, 1e30f};

void RectTransform::SetAnchorMin(Vec2 v) {
    SetAnchors(v, anchorMax_);
}
void RectTransform::SetAnchorMax(Vec2 v) {
    SetAnchors(anchorMin_, v);
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    Sync();
}
void RectTransform::SetPivot(Vec2 v) {
    pivot_ = v;
    Sync();
}
void RectTransform::SetAnchoredPosition(Vec2 v) {
    anchoredPosition_ = v;
    Sync();
}
void RectTransform::SetSizeDelta(Vec2 v) {
    sizeDelta_ = v;
    Sync();
}

Vec2 RectTransform::offsetMin() const {
    return anchoredPosition_ - Vec2::Scale(sizeDelta_, pivot_);
}
Vec2 RectTransform::offsetMax() const {
    return anchoredPosition_ + Vec2::Scale(sizeDelta_, Vec2::One() - pivot_);
}

void RectTransform::SetOffsetMin(Vec2 v) {
    Vec2 d = v - offsetMin();
    sizeDelta_ -= d;
    anchoredPosition_ += Vec2::Scale(d, Vec2::One() - pivot_);
    Sync();
}

void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 d = v - offsetMax();
    sizeDelta_ += d;
    anchoredPosition_ += Vec2::Scale(d, pivot_);
    Sync();
}

Rect RectTransform::parentRect() const {
    if (auto* p = dynamic_cast<RectTransform*>(parent())) return p->rect();
    return {};
}

Rect RectTransform::rect() const {
    // Both sides negative means that no size is cached yet, so it is computed without being
    // stored.
    if (lastSize_.x < 0 && lastSize_.y < 0) return ComputeRect();
    return {-pivot_.x * lastSize_.x, -pivot_.y * lastSize_.y, lastSize_.x, lastSize_.y};
}

Rect RectTransform::ComputeRect() const {
    Rect pr = parentRect();
    Vec2 s = Vec2::Scale(pr.size(), anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vec2 RectTransform::anchorReference() const {
    Rect pr = parentRect();
    // The pivot picks the point between the anchors: with anchors 0.25 and 0.75 and pivot 0, a is
    // 0.25, which is x = -50 in a parent spanning -100 to 100.
    Vec2 a = anchorMin_ + Vec2::Scale(anchorMax_ - anchorMin_, pivot_);
    return pr.min() + Vec2::Scale(pr.size(), a);
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    int i = axis == RectAxis::Horizontal ? 0 : 1;
    Vec2 ps = parentRect().size();
    // Only the part that the anchors don't already span goes into sizeDelta: width 300 in a parent
    // 400 wide with anchors 0 and 1 stores -100.
    if (i == 0)
        sizeDelta_.x = size - ps.x * (anchorMax_.x - anchorMin_.x);
    else
        sizeDelta_.y = size - ps.y * (anchorMax_.y - anchorMin_.y);
    Sync();
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    bool vertical = edge == RectEdge::Top || edge == RectEdge::Bottom;
    bool far = edge == RectEdge::Top || edge == RectEdge::Right;
    float a = far ? 1.0f : 0.0f;
    if (vertical) {
        anchorMin_.y = anchorMax_.y = a;
        sizeDelta_.y = size;
        // The position refers to the pivot, so the part of the size between edge and pivot is
        // added to the inset. Inset 10, size 40 and pivot 0.5 give 30 from the near edge and -30
        // from the far one.
        anchoredPosition_.y = far ? -inset - size * (1 - pivot_.y) : inset + size * pivot_.y;
    } else {
        anchorMin_.x = anchorMax_.x = a;
        sizeDelta_.x = size;
        anchoredPosition_.x = far ? -inset - size * (1 - pivot_.x) : inset + size * pivot_.x;
    }
    Sync();
}

void RectTransform::GetLocalCorners(Vec3 out[4]) const {
    Rect r = rect();
    out[0] = {r.x, r.y};
    out[1] = {r.x, r.y + r.height};
    out[2] = {r.x + r.width, r.y + r.height};
    out[3] = {r.x + r.width, r.y};
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
    GetLocalCorners(out);
    Affine2D m = worldMatrix();
    float z = position().z;
    for (int i = 0; i < 4; ++i) {
        Vec2 w = m.Apply(out[i].xy());
        out[i] = {w.x, w.y, z};
    }
}

Canvas* RectTransform::canvas() const {
    return node_ ? node_->GetComponentInParent<Canvas>(true) : nullptr;
}

bool RectTransform::ScreenRect(Rect& out) const {
    Vec3 c[4];
    GetWorldCorners(c);
    Canvas* cv = canvas();
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (Vec3& p : c) {
        Vec2 s = cv ? cv->WorldToScreen(p) : p.xy();
        lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
        hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
    }
    out = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    return true;
}

Affine2D RectTransform::localMatrix() const {
    // Most UI is not rotated: skip the trigonometry.
    if (localRotation_ == 0) return {localScale_.x, 0, 0, localScale_.y, localPosition_.x, localPosition_.y};
    return Transform::localMatrix();
}

// Converts a local position set from outside into an anchored position before Sync runs, since
// Sync overwrites the local position from the anchored one.
void RectTransform::OnTransformChanged() {
    // A node that just took this transform keeps its local position as the anchored position.
    if (syncedLocal_ == kUnsynced)
        anchoredPosition_ = localPosition_.xy();
    else if (localPosition_.xy() != syncedLocal_)
        anchoredPosition_ = localPosition_.xy() - anchorReference();
    Sync();
}

void RectTransform::Sync() {
    Vec2 local = anchorReference() + anchoredPosition_;
    localPosition_.x = local.x;
    localPosition_.y = local.y;
    syncedLocal_ = local;
    Vec2 s = ComputeRect().size();
    // Children depend on this size and pivot but not on its position, so a plain move stops here.
    // The local position is already written by then.
    if (s == lastSize_ && pivot_ == lastPivot_) return;
    lastSize_ = s;
    lastPivot_ = pivot_;
    // Children hang off this rectangle: their local positions (and stretched sizes) follow it.
    if (!node_) return;
    for (int i = 0; i < node_->childCount(); ++i)
        if (auto* r = dynamic_cast<RectTransform*>(&node_->GetChild(i)->transform())) r->Sync();
}

}  // namespace pb
