// The layout pass over a UI subtree: horizontal sizes of every LayoutSource bottom-up, then
// every LayoutController top-down (self controllers of a node before its groups), then the
// same for vertical, so heights can depend on the widths just set (wrapped text).
#pragma once

#include "engine/ui/RectTransform.h"

namespace pb {

struct LayoutRebuilder {
    static void Rebuild(RectTransform& root);
    // The same, now, for the subtree of `rect` (the canvas update runs it for whole canvases).
    static void ForceRebuildLayoutImmediate(RectTransform& rect) { Rebuild(rect); }
};

}  // namespace pb
