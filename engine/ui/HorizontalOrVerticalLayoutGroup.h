#pragma once
// Children in a row (horizontal) or a column (vertical), in sibling order,
// with spacing between them. A group that controls its children's size
// gives each its minimum, then its preferred size as room allows, then a
// share of what is left by flexibility (forced expansion counts as a
// flexibility of at least 1); across the other axis each child fills the
// group or keeps its size, placed by the child alignment.

#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return m_spacing; }
    void SetSpacing(float spacing) { SetProperty(m_spacing, spacing); }
    bool ChildForceExpandWidth() const { return m_forceExpandWidth; }
    void SetChildForceExpandWidth(bool value) { SetProperty(m_forceExpandWidth, value); }
    bool ChildForceExpandHeight() const { return m_forceExpandHeight; }
    void SetChildForceExpandHeight(bool value) { SetProperty(m_forceExpandHeight, value); }
    bool ChildControlWidth() const { return m_controlWidth; }
    void SetChildControlWidth(bool value) { SetProperty(m_controlWidth, value); }
    bool ChildControlHeight() const { return m_controlHeight; }
    void SetChildControlHeight(bool value) { SetProperty(m_controlHeight, value); }
    bool ChildScaleWidth() const { return m_scaleWidth; }
    void SetChildScaleWidth(bool value) { SetProperty(m_scaleWidth, value); }
    bool ChildScaleHeight() const { return m_scaleHeight; }
    void SetChildScaleHeight(bool value) { SetProperty(m_scaleHeight, value); }

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(RectTransform& child, int axis, bool controlSize, bool forceExpand, float& min, float& preferred,
                       float& flexible) const;

    float m_spacing = 0.0f;
    bool m_forceExpandWidth = true;
    bool m_forceExpandHeight = true;
    bool m_controlWidth = true;
    bool m_controlHeight = true;
    bool m_scaleWidth = false;
    bool m_scaleHeight = false;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, false);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, true);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

}  // namespace engine::ui
