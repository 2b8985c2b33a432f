#pragma once
// Masks everything drawn below it by the alpha of the graphic on the same
// object (an image's sprite texture or a raw image's texture, stretched
// over the graphic's rectangle): fragments show where that alpha is above
// zero. Switched off (disabled), it masks nothing. The graphic itself is
// drawn unless told not to. Pointer hits outside its rectangle are stopped.
// Only the innermost enabled mask applies to a graphic.

#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

class Mask : public UiBehaviour {
public:
    Mask() : UiBehaviour(kRoleMask) {}

    bool ShowMaskGraphic() const { return m_showMaskGraphic; }
    void SetShowMaskGraphic(bool show) {
        m_showMaskGraphic = show;
        MarkUiChanged();
    }
    void OnEnable() override { MarkUiChanged(); }
    void OnDisable() override { MarkUiChanged(); }

private:
    bool m_showMaskGraphic = true;
};

}  // namespace engine::ui
