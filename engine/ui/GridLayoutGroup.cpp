/*
 * Measures and places children in a grid of equal cells. The two calculation methods turn the
 * child count and the constraint into column and row counts, and report the room those need.
 * SetCellsAlongAxis then applies the result: the horizontal pass sets cell sizes, and the vertical
 * pass works out both coordinates, since they depend on the group's width and height together. A
 * flexible grid derives its rows from the current width, so the width must be settled before the
 * vertical calculation runs.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine::ui {

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(RectChildren().size());
    int minColumns = 0;
    int preferredColumns = 0;
    if (m_constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = m_constraintCount;
    } else if (m_constraint == Constraint::FixedRowCount) {
        // Rounds up so that a partly filled column counts: 7 children in 3 rows give 2.33, so 3
        // columns. Taking off 0.001 stops a rounding error just above a whole number from adding
        // an empty column.
        minColumns = preferredColumns =
            static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(m_constraintCount) - 0.001f));
    } else {
        minColumns = 1;
        // Prefers a roughly square grid: 10 children have a root of 3.16, so 4 columns.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    const float padding = static_cast<float>(Padding().Horizontal());
    // n cells have n - 1 gaps, so one spacing comes off. Three cells of 100 with spacing 10 and no
    // padding need 330 - 10 = 320.
    SetLayoutInputForAxis(padding + (m_cellSize.x + m_spacing.x) * static_cast<float>(minColumns) - m_spacing.x,
                          padding + (m_cellSize.x + m_spacing.x) * static_cast<float>(preferredColumns) - m_spacing.x,
                          -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(RectChildren().size());
    int minRows = 0;
    if (m_constraint == Constraint::FixedColumnCount) {
        minRows = static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(m_constraintCount) - 0.001f));
    } else if (m_constraint == Constraint::FixedRowCount) {
        minRows = m_constraintCount;
    } else {
        const RectTransform* self = GetRectTransform();
        const float width = self ? self->GetRect().width : 0.0f;
        // Adding one spacing to the width makes up for the last cell having no gap after it: width
        // 320 without padding, cells of 100 and spacing 10 give 330 / 110 = 3 columns. The 0.001
        // keeps a column that fits exactly from being lost to rounding, and a group narrower than
        // one cell still gets one column.
        const int columns = std::max(1, static_cast<int>(std::floor(
                                            (width - static_cast<float>(Padding().Horizontal()) + m_spacing.x + 0.001f) /
                                            (m_cellSize.x + m_spacing.x))));
        minRows = static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(columns)));
    }
    const float space =
        static_cast<float>(Padding().Vertical()) + (m_cellSize.y + m_spacing.y) * static_cast<float>(minRows) - m_spacing.y;
    SetLayoutInputForAxis(space, space, -1.0f, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = RectChildren();
    const int count = static_cast<int>(children.size());
    if (axis == 0) {
        // Sizes first; positions come with the vertical pass.
        for (RectTransform* child : children) child->SetLayoutValues({0, 1}, {0, 1}, m_cellSize, child->AnchoredPosition());
        return;
    }
    const RectTransform* self = GetRectTransform();
    if (!self || count == 0) return;
    const glm::vec2 size = self->GetRect().Size();
    int cellsX = 1;
    int cellsY = 1;
    if (m_constraint == Constraint::FixedColumnCount) {
        cellsX = m_constraintCount;
        // Integer division rounded up: 7 children in 3 columns need 2 full rows plus 1 for the
        // remainder.
        if (count > cellsX) cellsY = count / cellsX + (count % cellsX > 0 ? 1 : 0);
    } else if (m_constraint == Constraint::FixedRowCount) {
        cellsY = m_constraintCount;
        if (count > cellsY) cellsX = count / cellsY + (count % cellsY > 0 ? 1 : 0);
    } else {
        // A step of zero or less has no meaningful quotient, so the count becomes unbounded here
        // and the clamps below bring it down to what the children use.
        cellsX = m_cellSize.x + m_spacing.x <= 0
                     ? INT_MAX
                     : std::max(1, static_cast<int>(std::floor((size.x - static_cast<float>(Padding().Horizontal()) +
                                                                 m_spacing.x + 0.001f) /
                                                                (m_cellSize.x + m_spacing.x))));
        cellsY = m_cellSize.y + m_spacing.y <= 0
                     ? INT_MAX
                     : std::max(1, static_cast<int>(std::floor((size.y - static_cast<float>(Padding().Vertical()) +
                                                                 m_spacing.y + 0.001f) /
                                                                (m_cellSize.y + m_spacing.y))));
    }
    // Relies on the order of the Corner values: the remainder is 1 for the right corners and the
    // quotient is 1 for the lower ones. Reordering the enum would change the fill direction.
    const int cornerX = static_cast<int>(m_startCorner) % 2;
    const int cornerY = static_cast<int>(m_startCorner) / 2;
    int perMainAxis, actualX, actualY;
    if (m_startAxis == Axis::Horizontal) {
        perMainAxis = cellsX;
        // Counts the columns and rows really occupied, so that alignment moves the visible block:
        // 3 children with room for 5 columns occupy 3. The early return on an empty group
        // guarantees a count of at least 1, which keeps the clamp bounds in order.
        actualX = std::clamp(cellsX, 1, count);
        actualY = std::clamp(cellsY, 1, static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(perMainAxis))));
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, count);
        actualX = std::clamp(cellsX, 1, static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(perMainAxis))));
    }
    const glm::vec2 required{static_cast<float>(actualX) * m_cellSize.x + static_cast<float>(actualX - 1) * m_spacing.x,
                             static_cast<float>(actualY) * m_cellSize.y + static_cast<float>(actualY - 1) * m_spacing.y};
    const glm::vec2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        int x, y;
        if (m_startAxis == Axis::Horizontal) {
            // With 3 cells per row, child 4 lands in column 1 of row 1.
            x = i % perMainAxis;
            y = i / perMainAxis;
        } else {
            x = i / perMainAxis;
            y = i % perMainAxis;
        }
        // Mirrors within the occupied cells, so with 3 columns the first child goes to column 2.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        RectTransform& child = *children[static_cast<std::size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (m_cellSize.x + m_spacing.x) * static_cast<float>(x), m_cellSize.x);
        SetChildAlongAxis(child, 1, start.y + (m_cellSize.y + m_spacing.y) * static_cast<float>(y), m_cellSize.y);
    }
}

}  // namespace engine::ui
