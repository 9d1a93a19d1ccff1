// Reads the layout sizes of a node from its enabled LayoutSource components.
#pragma once

#include "engine/ui/RectTransform.h"

namespace pb {

class LayoutSource;

struct LayoutUtility {
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);  // never below the minimum
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    static float GetMinHeight(const RectTransform& rect) { return GetMinSize(rect, 1); }
    static float GetPreferredWidth(const RectTransform& rect) { return GetPreferredSize(rect, 0); }
    static float GetPreferredHeight(const RectTransform& rect) { return GetPreferredSize(rect, 1); }
    // True when a LayoutElement asks to be left out of layout groups.
    static bool IgnoresLayout(const RectTransform& rect);
};

}  // namespace pb
