#pragma once
// Sizes the object from the canvas's short side: its width is the short
// side less a margin on each side; its height the canvas height, its own,
// or the short side plus an extra height (a second extra height on
// tablet-format screens).

#include "engine/runtime/Component.h"

namespace engine::ui {
class RectTransform;
}

namespace tesselka {

class ScreenSizer : public engine::Component {
public:
    float m_extends = 0.0f;  // margin on each side
    bool m_onlyWidth = false;
    bool m_heightDependsOnWidth = false;
    float m_extraHeight = 0.0f;
    float m_extraHeight3x4 = -1.0f;  // -1: none

    void Awake() override;

private:
    engine::ui::RectTransform* m_canvas = nullptr;
};

}  // namespace tesselka
