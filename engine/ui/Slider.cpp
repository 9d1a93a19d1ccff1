/*
 * Turns presses and drags into a value, and the value into anchors. A left press or drag goes to
 * UpdateDrag, which maps the pointer to a fraction for SetNormalizedValue; that ends in Set, which
 * clamps, stores, moves the fill and handle, and then notifies.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/SceneNode.h"
#include "engine/ui/RectTransformUtility.h"

namespace pb {

float Slider::Clamp(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero, so it reads as 0.
    if (Mathf::Approximately(minValue, maxValue)) return 0;
    return Mathf::InverseLerp(minValue, maxValue, value_);
}

void Slider::SetNormalizedValue(float n) {
    SetValue(Mathf::Lerp(minValue, maxValue, n));
}

void Slider::Set(float v, bool notify) {
    float c = Clamp(v);
    // Compared after clamping, so dragging on past an end neither moves the anchors nor notifies
    // again.
    if (c == value_) return;
    value_ = c;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int a = axis();
    auto with = [a](Vec2 v, float x) {
        (a == 0 ? v.x : v.y) = x;
        return v;
    };
    if (RectTransform* f = fillRect.Get()) {
        Vec2 lo = f->anchorMin(), hi = f->anchorMax();
        // At n = 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed; anchors on the other
        // axis are kept.
        if (reversed())
            f->SetAnchors(with(lo, 1 - n), with(hi, 1));
        else
            f->SetAnchors(with(lo, 0), with(hi, n));
    }
    if (RectTransform* h = handleRect.Get()) {
        float p = reversed() ? 1 - n : n;
        h->SetAnchors(with(h->anchorMin(), p), with(h->anchorMax(), p));
    }
}

void Slider::UpdateDrag(const PointerEventData& e) {
    // The area the value maps onto: the handle's parent, else the fill's, else the slider.
    const RectTransform* area = &node()->UseTransform<RectTransform>();
    if (RectTransform* h = handleRect.Get(); h && h->node()->parent())
        area = &h->node()->parent()->UseTransform<RectTransform>();
    else if (RectTransform* f = fillRect.Get(); f && f->node()->parent())
        area = &f->node()->parent()->UseTransform<RectTransform>();
    Vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, e.position, local)) return;
    Rect r = area->rect();
    float size = axis() == 0 ? r.width : r.height;
    if (size <= 0) return;
    // With r.x = -100, width 200 and local.x = -50, t is 0.25, passed on as 0.75 when reversed. A
    // pointer beyond the area is held at 0 or 1.
    float t = Mathf::Clamp01(axis() == 0 ? (local.x - r.x) / size : (local.y - r.y) / size);
    SetNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable() && e.button == PointerEventData::InputButton::Left) UpdateDrag(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) {
    e.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& e) {
    // Asked again on each drag event, so a slider that stops being interactable in mid-drag stops
    // following the pointer.
    if (IsInteractable() && e.button == PointerEventData::InputButton::Left) UpdateDrag(e);
}

}  // namespace pb
