// Lays out its children left to right (see LinearLayoutGroup).
#pragma once

#include "engine/ui/LinearLayoutGroup.h"

namespace pb {

class HorizontalLayoutGroup : public LinearLayoutGroup {
    PB_COMPONENT(HorizontalLayoutGroup)
  public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
    void CalculateLayoutInputHorizontal() override {
        // The base step runs here and not in the vertical calculation, so whatever it sets up is
        // in place there only if the horizontal calculation has run first.
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1); }
};

}  // namespace pb
