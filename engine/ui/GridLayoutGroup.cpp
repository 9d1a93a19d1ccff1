/*
 * Reports the space a grid of equal cells needs, then places the children in it. The horizontal
 * calculation runs first, the vertical one reads the resulting width to count rows in flexible
 * mode, and SetCellsAlongAxis sizes children on axis 0 and positions them on axis 1. Column and
 * row counts are worked out again at placement, from the final rectangle.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Mathf.h"

namespace pb {

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int n = count(), k = std::max(1, constraintCount);
    int minColumns, preferredColumns;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = k;
    } else if (constraint == Constraint::FixedRowCount) {
        // The small subtraction keeps rounding noise from adding a column: 6 children in 3 rows
        // give 2, and 7 give 3.
        minColumns = preferredColumns = Mathf::CeilToInt(n / static_cast<float>(k) - 0.001f);
    } else {
        minColumns = 1;
        // Prefers a roughly square grid: 10 children ask for 4 columns.
        preferredColumns = Mathf::CeilToInt(std::sqrt(static_cast<float>(n)));
    }
    // Each cell brings one spacing and the last is taken off again: 3 cells of 100 with spacing 10
    // need 330 - 10 = 320, plus padding.
    SetLayoutInputForAxis(padding.horizontal() + (cellSize.x + spacing.x) * minColumns - spacing.x,
                          padding.horizontal() + (cellSize.x + spacing.x) * preferredColumns - spacing.x, -1,
                          0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int n = count(), k = std::max(1, constraintCount);
    int minRows;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = Mathf::CeilToInt(n / static_cast<float>(k) - 0.001f);
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = k;
    } else {
        float width = rectTransform().rect().width;
        // One spacing is added because the last column has none after it: 320 wide without padding
        // gives 330 / 110 = 3 columns.
        int columns = std::max(1, Mathf::FloorToInt((width - padding.horizontal() + spacing.x + 0.001f) /
                                                    (cellSize.x + spacing.x)));
        minRows = Mathf::CeilToInt(n / static_cast<float>(columns));
    }
    float space = padding.vertical() + (cellSize.y + spacing.y) * minRows - spacing.y;
    SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    auto& kids = rectChildren();
    int n = count();
    if (axis == 0) {
        // Sizes first; positions wait for the vertical pass, when both axes are known.
        for (RectTransform* c : kids) {
            if (c->anchorMin() != Vec2{0, 1} || c->anchorMax() != Vec2{0, 1}) c->SetAnchors({0, 1}, {0, 1});
            if (c->sizeDelta() != cellSize) c->SetSizeDelta(cellSize);
        }
        return;
    }
    if (n == 0) return;
    Rect r = rectTransform().rect();
    int k = std::max(1, constraintCount);
    int cellsX = 1, cellsY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellsX = k;
        if (n > cellsX) cellsY = n / cellsX + (n % cellsX > 0 ? 1 : 0);
    } else if (constraint == Constraint::FixedRowCount) {
        cellsY = k;
        if (n > cellsY) cellsX = n / cellsY + (n % cellsY > 0 ? 1 : 0);
    } else {
        // A step of zero or less would never fill the width, so the count is unbounded and no
        // division takes place.
        cellsX = cellSize.x + spacing.x <= 0
                     ? INT_MAX
                     : std::max(1, Mathf::FloorToInt((r.width - padding.horizontal() + spacing.x + 0.001f) /
                                                     (cellSize.x + spacing.x)));
        cellsY = cellSize.y + spacing.y <= 0
                     ? INT_MAX
                     : std::max(1, Mathf::FloorToInt((r.height - padding.vertical() + spacing.y + 0.001f) /
                                                     (cellSize.y + spacing.y)));
    }
    // Splits the enum value: the remainder means right, the quotient means lower. LowerLeft is 2,
    // giving 0 and 1.
    int cornerX = static_cast<int>(startCorner) % 2, cornerY = static_cast<int>(startCorner) / 2;
    int perMain, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        perMain = cellsX;
        // Counts only occupied cells, so 2 children in a 5-column grid are aligned as a block 2
        // wide. The early return on n == 0 keeps the clamp bounds in order.
        actualX = std::clamp(cellsX, 1, n);
        actualY = std::clamp(cellsY, 1, Mathf::CeilToInt(n / static_cast<float>(perMain)));
    } else {
        perMain = cellsY;
        actualY = std::clamp(cellsY, 1, n);
        actualX = std::clamp(cellsX, 1, Mathf::CeilToInt(n / static_cast<float>(perMain)));
    }
    Vec2 required{actualX * cellSize.x + (actualX - 1) * spacing.x,
                  actualY * cellSize.y + (actualY - 1) * spacing.y};
    Vec2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        int px = startAxis == Axis::Horizontal ? i % perMain : i / perMain;
        int py = startAxis == Axis::Horizontal ? i / perMain : i % perMain;
        // Mirrored within the occupied cells: with 3 columns, column 0 becomes 2.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        SetChildAlongAxis(*kids[i], 0, start.x + (cellSize.x + spacing.x) * px, cellSize.x);
        SetChildAlongAxis(*kids[i], 1, start.y + (cellSize.y + spacing.y) * py, cellSize.y);
    }
}

}  // namespace pb
