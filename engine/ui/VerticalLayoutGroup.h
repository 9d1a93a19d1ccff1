// Lays out its children top to bottom (see LinearLayoutGroup).
#pragma once

#include "engine/ui/LinearLayoutGroup.h"

namespace pb {

// Forwards each layout call to the shared linear code with its axis, 0 for horizontal and 1 for
// vertical.
class VerticalLayoutGroup : public LinearLayoutGroup {
    PB_COMPONENT(VerticalLayoutGroup)
  public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
    void CalculateLayoutInputHorizontal() override {
        // This base step runs in the horizontal calculation alone; the vertical one goes straight
        // to CalcAlongAxis.
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1); }
};

}  // namespace pb
