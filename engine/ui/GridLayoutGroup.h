#pragma once
// Children in a grid of equal cells, filled row by row or column by column
// from a start corner, with a fixed column or row count or as many as fit.

#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    glm::vec2 CellSize() const { return m_cellSize; }
    void SetCellSize(glm::vec2 size) { SetProperty(m_cellSize, size); }
    glm::vec2 Spacing() const { return m_spacing; }
    void SetSpacing(glm::vec2 spacing) { SetProperty(m_spacing, spacing); }
    Corner StartCorner() const { return m_startCorner; }
    void SetStartCorner(Corner corner) { SetProperty(m_startCorner, corner); }
    Axis StartAxis() const { return m_startAxis; }
    void SetStartAxis(Axis axis) { SetProperty(m_startAxis, axis); }
    Constraint GetConstraint() const { return m_constraint; }
    void SetConstraint(Constraint constraint) { SetProperty(m_constraint, constraint); }
    int ConstraintCount() const { return m_constraintCount; }
    void SetConstraintCount(int count) { SetProperty(m_constraintCount, count < 1 ? 1 : count); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

private:
    void SetCellsAlongAxis(int axis);

    glm::vec2 m_cellSize{100.0f, 100.0f};
    glm::vec2 m_spacing{0.0f};
    Corner m_startCorner = Corner::UpperLeft;
    Axis m_startAxis = Axis::Horizontal;
    Constraint m_constraint = Constraint::Flexible;
    int m_constraintCount = 2;
};

}  // namespace engine::ui
