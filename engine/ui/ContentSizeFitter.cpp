/*
 * Registers as one layout controller while enabled, and on each constrained axis sets the node's
 * rect to its own minimum or preferred layout size.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneNode.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/UiSystem.h"

namespace pb {

void ContentSizeFitter::OnEnable() {
    UiSystem::Install(Engine::Current()).AddLayoutController(1);
}
void ContentSizeFitter::OnDisable() {
    UiSystem::Install(Engine::Current()).AddLayoutController(-1);
}

void ContentSizeFitter::Fit(int axis) {
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (mode == FitMode::Unconstrained) return;
    RectTransform& rt = node()->UseTransform<RectTransform>();
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                          : LayoutUtility::GetPreferredSize(rt, axis);
    float now = axis == 0 ? rt.rect().width : rt.rect().height;
    // An exact compare: a rect that already has this size is not written again, so a settled
    // layout leaves the transform alone.
    if (size != now)
        rt.SetSizeWithCurrentAnchors(axis == 0 ? RectAxis::Horizontal : RectAxis::Vertical, size);
}

}  // namespace pb
