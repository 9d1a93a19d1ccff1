#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <climits>
#include <functional>

#include "engine/core/SceneNode.h"
#include "engine/ui/ComponentCast.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutSource.h"

namespace pb {

// Priority rises only when a source has an opinion. If priority 0 reports 50 and priority 1
// reports -1, the result is 50; if priority 1 reports 30, it is 30. On equal priority the larger
// value wins. The rect must be attached to a node.
static float Property(const RectTransform& rect, const std::function<float(const LayoutSource&)>& get,
                      float fallback) {
    float value = fallback;
    int best = INT_MIN;
    for (auto& c : rect.node()->components()) {
        auto* src = ComponentCast<LayoutSource>(c.get());
        if (!src || !c->isActiveAndEnabled()) continue;
        int p = src->LayoutPriority();
        float v = get(*src);
        if (p < best || v < 0) continue;
        if (p > best) {
            value = v;
            best = p;
        } else if (v > value) {
            value = v;
        }
    }
    return value;
}

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Property(
                           rect, [](const LayoutSource& s) { return s.MinWidth(); }, 0)
                     : Property(
                           rect, [](const LayoutSource& s) { return s.MinHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    float p = axis == 0 ? Property(
                              rect, [](const LayoutSource& s) { return s.PreferredWidth(); }, 0)
                        : Property(
                              rect, [](const LayoutSource& s) { return s.PreferredHeight(); }, 0);
    return std::max(p, GetMinSize(rect, axis));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Property(
                           rect, [](const LayoutSource& s) { return s.FlexibleWidth(); }, 0)
                     : Property(
                           rect, [](const LayoutSource& s) { return s.FlexibleHeight(); }, 0);
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    for (auto* e : rect.node()->GetComponents<LayoutElement>())
        if (e->isActiveAndEnabled() && e->ignoreLayout) return true;
    return false;
}

}  // namespace pb
