#pragma once
// Gives the layout element on the same object sizes from the canvas's
// short side less a margin on each side.

#include "engine/runtime/Component.h"

namespace engine::ui {
class RectTransform;
}

namespace tesselka {

class ScreenLayoutElement : public engine::Component {
public:
    float m_extends = 0.0f;
    bool m_onlyWidth = false;
    bool m_heightDependsOnWidth = false;
    float m_extraHeight = 0.0f;

    void Awake() override;

private:
    engine::ui::RectTransform* m_canvas = nullptr;
};

}  // namespace tesselka
