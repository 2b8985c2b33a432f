#pragma once
// Keeps its own rectangle at an aspect ratio (width over height): the
// width follows the height, the height the width, or the rectangle fits
// inside or envelops its parent's.

#include "engine/ui/SelfFitter.h"

namespace engine::ui {

class AspectRatioFitter : public SelfFitter {
public:
    enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

    AspectMode GetAspectMode() const { return m_mode; }
    void SetAspectMode(AspectMode mode);
    float AspectRatio() const { return m_aspectRatio; }
    void SetAspectRatio(float ratio);

    void SetLayoutHorizontal() override { UpdateRect(); }
    void SetLayoutVertical() override {}

protected:
    void Refit() override;

private:
    void UpdateRect();

    AspectMode m_mode = AspectMode::None;
    float m_aspectRatio = 1.0f;
};

}  // namespace engine::ui
