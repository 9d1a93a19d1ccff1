// Lays out its children in cells of cellSize with spacing, filling rows (startAxis Horizontal)
// or columns from startCorner. The constraint fixes the number of columns or rows; Flexible
// fits as many columns as the width allows.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace pb {

class GridLayoutGroup : public LayoutGroup {
    PB_COMPONENT(GridLayoutGroup)
  public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

  private:
    void SetCellsAlongAxis(int axis);
    int count() { return static_cast<int>(rectChildren().size()); }
};

}  // namespace pb
