#include "engine/ui/LayoutGroup.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneNode.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/UiSystem.h"

namespace pb {

void LayoutGroup::OnEnable() {
    UiSystem::Install(Engine::Current()).AddLayoutController(1);
}
void LayoutGroup::OnDisable() {
    UiSystem::Install(Engine::Current()).AddLayoutController(-1);
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    children_.clear();
    for (int i = 0; i < node()->childCount(); ++i) {
        SceneNode* c = node()->GetChild(i);
        if (!c->activeInHierarchy()) continue;
        auto* rt = dynamic_cast<RectTransform*>(&c->transform());
        if (rt && !LayoutUtility::IgnoresLayout(*rt)) children_.push_back(rt);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    // Reads the enum value as a 3 by 3 grid: the remainder is the column, the quotient the row.
    // Value 5 gives 1 on x and 0.5 on y.
    int a = static_cast<int>(childAlignment);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredWithoutPadding) const {
    float required = requiredWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    float available = axis == 0 ? rectTransform().rect().width : rectTransform().rect().height;
    // Width 200, padding 10 each side and content 100, centred: surplus 80, start 10 + 40 = 50. A
    // negative surplus moves the start back, so centred content overflows both sides.
    float surplus = available - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) const {
    float size = axis == 0 ? child.sizeDelta().x : child.sizeDelta().y;
    SetChildAlongAxis(child, axis, pos, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) const {
    // Positions run from the upper-left corner: right along x, down along y.
    if (child.anchorMin() != Vec2{0, 1} || child.anchorMax() != Vec2{0, 1}) child.SetAnchors({0, 1}, {0, 1});
    Vec2 sd = child.sizeDelta(), ap = child.anchoredPosition();
    Vec2 pv = child.pivot();
    if (axis == 0) {
        sd.x = size;
        ap.x = pos + size * pv.x;
    } else {
        sd.y = size;
        // Parent y runs up while `pos` runs down, hence the signs: pos 10, size 40, pivot 0.5
        // gives -30.
        ap.y = -pos - size * (1 - pv.y);
    }
    if (sd != child.sizeDelta()) child.SetSizeDelta(sd);
    if (ap != child.anchoredPosition()) child.SetAnchoredPosition(ap);
}

}  // namespace pb
