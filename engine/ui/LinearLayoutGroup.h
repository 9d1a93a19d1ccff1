// Shared by VerticalLayoutGroup and HorizontalLayoutGroup: children one after another along the
// main axis with `spacing` between them. With childControl*, the group sets the children's
// sizes from their layout sizes (min, preferred, then flexible space); with childForceExpand*
// every child takes a share of the spare space.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace pb {

class LinearLayoutGroup : public LayoutGroup {
  public:
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;

  protected:
    explicit LinearLayoutGroup(bool vertical) : vertical_(vertical) {}
    LinearLayoutGroup(const LinearLayoutGroup& o) = default;
    void CalcAlongAxis(int axis);
    void SetChildrenAlongAxis(int axis);

  private:
    void ChildSizes(RectTransform& child, int axis, float& min, float& preferred, float& flexible) const;
    bool vertical_;
};

}  // namespace pb
