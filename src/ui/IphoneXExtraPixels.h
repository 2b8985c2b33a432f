#pragma once
// A spacer for a screen notch at the top (or bottom) edge: one frame after
// creation it takes the notch's height in canvas units, and collapses to
// nothing when the platform reports no notch.

#include <glm/glm.hpp>

#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"

namespace engine::ui {
class LayoutElement;
class RectTransform;
}  // namespace engine::ui

namespace tesselka {

class IphoneXExtraPixels : public engine::Component {
public:
    engine::Ref<engine::ui::RectTransform> m_canvas;  // set in the scene
    bool m_bottom = false;                            // the spacer sits at the bottom edge

    float Height() const { return m_height; }

    void Awake() override;

private:
    engine::Routine Measure();
    void UpdateVisibility();

    float m_pixels = 0.0f;
    glm::vec2 m_sizeDelta{0.0f, 0.0f};
    float m_height = 0.0f;
    engine::Ref<engine::ui::LayoutElement> m_layoutElement;
};

}  // namespace tesselka
