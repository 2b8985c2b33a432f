#pragma once
// Keeps its own rectangle at an aspect ratio (width over height): the
// width follows the height, the height the width, or the rectangle fits
// inside or envelops its parent's.

#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

class UiSystem;

class AspectRatioFitter : public UiBehaviour, public ILayoutSelfController {
public:
    enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

    AspectRatioFitter() : UiBehaviour(kRoleLayoutController) {}

    AspectMode GetAspectMode() const { return m_mode; }
    void SetAspectMode(AspectMode mode);
    float AspectRatio() const { return m_aspectRatio; }
    void SetAspectRatio(float ratio);

    void SetLayoutHorizontal() override { UpdateRect(); }
    void SetLayoutVertical() override {}

    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateRect();

    AspectMode m_mode = AspectMode::None;
    float m_aspectRatio = 1.0f;
    UiSystem* m_system = nullptr;
};

}  // namespace engine::ui
