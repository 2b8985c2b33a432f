#pragma once
// Sizes its own rectangle to the minimum or preferred size its layout
// elements ask for, along either axis.

#include "engine/ui/SelfFitter.h"

namespace engine::ui {

class ContentSizeFitter : public SelfFitter {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode HorizontalFit() const { return m_horizontalFit; }
    void SetHorizontalFit(FitMode mode);
    FitMode VerticalFit() const { return m_verticalFit; }
    void SetVerticalFit(FitMode mode);

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

protected:
    void Refit() override;

private:
    void Fit(int axis);
    void SetDirty();

    FitMode m_horizontalFit = FitMode::Unconstrained;
    FitMode m_verticalFit = FitMode::Unconstrained;
};

}  // namespace engine::ui
