/*
 * Moves a content rectangle inside a view in response to drags, wheel input and its own momentum.
 * The handlers and LateUpdate first refresh the cached bounds, then ask CalculateOffset how far a
 * proposed position overshoots, and write the result through SetContentAnchoredPosition. Bounds
 * are kept in the view's local space. While a drag is active it owns the position and LateUpdate
 * only measures velocity; afterwards LateUpdate glides or springs the content and reports changes.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransformUtility.h"

namespace pb {

namespace {
float& At(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
}  // namespace

RectTransform& ScrollView::viewRect() const {
    if (RectTransform* v = viewport.Get()) return *v;
    return node()->UseTransform<RectTransform>();
}

// Takes the corners through world space, so the content's own scale and rotation count. The result
// is the axis-aligned box around them, or zero bounds without content.
ScrollView::Bounds ScrollView::ContentBounds() const {
    RectTransform* c = content.Get();
    if (!c) return {};
    Vec3 corners[4];
    c->GetWorldCorners(corners);
    Affine2D toView = viewRect().worldMatrix().Inverse();
    Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (Vec3& w : corners) {
        Vec2 p = toView.Apply(w.xy());
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

void ScrollView::UpdateBounds() {
    Rect vr = viewRect().rect();
    viewBounds_ = {vr.min(), vr.max()};
    contentBounds_ = ContentBounds();
    RectTransform* c = content.Get();
    if (!c) return;
    // Content smaller than the view counts as view-sized, placed by the content's pivot.
    Vec2 size = contentBounds_.size(), centre = (contentBounds_.min + contentBounds_.max) * 0.5f;
    Vec2 excess = viewBounds_.size() - size;
    Vec2 pivot = c->pivot();
    for (int a = 0; a < 2; ++a)
        if (At(excess, a) > 0) {
            // Grows the box away from the pivot. In a view from -50 to 50, content from 10 to 50
            // with pivot 1 has centre 30 and excess 60; the centre moves to 0, so the content
            // rests at the top with no overshoot.
            At(centre, a) -= At(excess, a) * (At(pivot, a) - 0.5f);
            At(size, a) = At(viewBounds_.size(), a);
        }
    contentBounds_ = {centre - size * 0.5f, centre + size * 0.5f};
}

// Returns the correction that closes a gap between content and view edge after moving by delta,
// and zero for a locked axis. For a view of 0 to 100 and content of -100 to 100, a delta of 120
// puts the lower edge at 20 and gives -20. It reads the cached bounds, so UpdateBounds must have
// run since the content last moved.
Vec2 ScrollView::CalculateOffset(Vec2 delta) const {
    Vec2 offset{};
    if (movementType == MovementType::Unrestricted) return offset;
    Vec2 min = contentBounds_.min + delta, max = contentBounds_.max + delta;
    for (int a = 0; a < 2; ++a) {
        if (!(a == 0 ? horizontal : vertical)) continue;
        float maxOffset = At(viewBounds_.max, a) - At(max, a);
        float minOffset = At(viewBounds_.min, a) - At(min, a);
        if (minOffset < -0.001f)
            At(offset, a) = minOffset;
        else if (maxOffset > 0.001f)
            At(offset, a) = maxOffset;
    }
    return offset;
}

float ScrollView::RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    // Grows ever more slowly with the pull and stays below viewSize: 100 over in a view of 100
    // shows about 35.5.
    return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

void ScrollView::SetContentAnchoredPosition(Vec2 p) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vec2 cur = c->anchoredPosition();
    // A locked axis keeps its current value whatever the caller computed.
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (p != cur) {
        c->SetAnchoredPosition(p);
        UpdateBounds();
    }
}

void ScrollView::OnEnable() {
    UpdateBounds();
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    if (RectTransform* c = content.Get()) prevPosition_ = c->anchoredPosition();
}

void ScrollView::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollView::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    // A press stops content that is still gliding, even if no drag follows.
    velocity_ = {};
}

void ScrollView::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content) return;
    UpdateBounds();
    pointerStartLocal_ = {};
    RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, pointerStartLocal_);
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollView::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content)
        return;
    Vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, local)) return;
    UpdateBounds();
    // Worked out from the start of the drag, not from the last frame, so earlier edge corrections
    // don't add up and the content stays tied to the pointer.
    Vec2 position = contentStartPosition_ + (local - pointerStartLocal_);
    Vec2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    // The offset has put the content back on the edge; this lets part of the pull through again.
    // An offset of -100 in a view of 100 leaves it about 35.5 past the edge.
    if (movementType == MovementType::Elastic)
        for (int a = 0; a < 2; ++a)
            if (At(offset, a) != 0) At(position, a) -= RubberDelta(At(offset, a), At(viewBounds_.size(), a));
    SetContentAnchoredPosition(position);
}

void ScrollView::OnEndDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    dragging_ = false;
}

void ScrollView::OnScroll(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content) return;
    UpdateBounds();
    Vec2 delta = e.scrollDelta;
    delta.y *= -1;  // wheel up shows what is above: the content moves down
    if (vertical && !horizontal) {
        // With one free axis, the stronger wheel direction drives it, so a sideways wheel also
        // scrolls a vertical list.
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vec2 position = content->anchoredPosition() + delta * scrollSensitivity;
    // Elastic content may overshoot here; LateUpdate then springs it back.
    if (movementType == MovementType::Clamped)
        position += CalculateOffset(position - content->anchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollView::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    UpdateBounds();
    float dt = Time::unscaledDeltaTime();
    Vec2 offset = CalculateOffset({});
    if (dt > 0) {
        if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{})) {
            Vec2 position = c->anchoredPosition();
            for (int a = 0; a < 2; ++a) {
                if (movementType == MovementType::Elastic && At(offset, a) != 0) {
                    float speed = At(velocity_, a);
                    float from = At(c->anchoredPosition(), a);
                    // The target is the edge itself. SmoothDamp starts from the current velocity,
                    // so a fling runs on into the spring.
                    At(position, a) =
                        Mathf::SmoothDamp(from, from + At(offset, a), speed, elasticity, Mathf::Infinity, dt);
                    if (std::fabs(speed) < 1) speed = 0;
                    At(velocity_, a) = speed;
                } else if (inertia) {
                    // The power of dt makes the loss independent of frame rate: at rate 0.135,
                    // 1000 units per second fall to 135 after one second, however many frames that
                    // takes.
                    At(velocity_, a) *= std::pow(decelerationRate, dt);
                    if (std::fabs(At(velocity_, a)) < 1) At(velocity_, a) = 0;
                    At(position, a) += At(velocity_, a) * dt;
                } else {
                    At(velocity_, a) = 0;
                }
            }
            if (movementType == MovementType::Clamped)
                position += CalculateOffset(position - c->anchoredPosition());
            SetContentAnchoredPosition(position);
        }
        if (dragging_ && inertia) {
            // Must run before prevPosition_ is overwritten below, or the measured movement would
            // be zero. Blending by dt * 10 evens out jerky input: a frame of 0.02 s takes a fifth
            // of the new value.
            Vec2 measured = (c->anchoredPosition() - prevPosition_) / dt;
            velocity_ = Mathf::Lerp(velocity_, measured, dt * 10);
        }
    }
    if (viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ ||
        c->anchoredPosition() != prevPosition_) {
        // Also fires when only the bounds changed, such as after the content grew. OnEnable
        // records the starting values, so enabling alone does not count as a change.
        onValueChanged.Invoke(normalizedPosition());
        prevViewBounds_ = viewBounds_;
        prevContentBounds_ = contentBounds_;
        prevPosition_ = c->anchoredPosition();
    }
}

float ScrollView::horizontalNormalizedPosition() const {
    // Refreshes the cached bounds even though the method is const, so the answer holds between
    // frames.
    const_cast<ScrollView*>(this)->UpdateBounds();
    float hidden = contentBounds_.size().x - viewBounds_.size().x;
    // With nothing hidden there is no range to divide by, so the result is one end or the other.
    if (hidden <= 0.001f) return viewBounds_.min.x > contentBounds_.min.x ? 1.0f : 0.0f;
    return (viewBounds_.min.x - contentBounds_.min.x) / hidden;
}

float ScrollView::verticalNormalizedPosition() const {
    const_cast<ScrollView*>(this)->UpdateBounds();
    float hidden = contentBounds_.size().y - viewBounds_.size().y;
    if (hidden <= 0.001f) return viewBounds_.min.y > contentBounds_.min.y ? 1.0f : 0.0f;
    return (viewBounds_.min.y - contentBounds_.min.y) / hidden;
}

void ScrollView::SetNormalizedPosition(Vec2 p) {
    SetNormalizedAxis(p.x, 0);
    SetNormalizedAxis(p.y, 1);
}

void ScrollView::SetNormalizedAxis(float value, int axis) {
    RectTransform* c = content.Get();
    if (!c) return;
    UpdateBounds();
    float hidden = At(contentBounds_.size(), axis) - At(viewBounds_.size(), axis);
    // Places the content's lower edge so that the wanted share of the hidden part lies before the
    // view: view minimum 0, 100 hidden and value 0.5 give -50.
    float contentMin = At(viewBounds_.min, axis) - value * hidden;
    Vec2 pos = c->anchoredPosition();
    float target = At(pos, axis) + contentMin - At(contentBounds_.min, axis);
    if (std::fabs(At(pos, axis) - target) > 0.01f) {
        At(pos, axis) = target;
        c->SetAnchoredPosition(pos);
        // Remaining momentum would carry the content away from the position just set.
        At(velocity_, axis) = 0;
        UpdateBounds();
    }
}

}  // namespace pb
