#pragma once
// Sets the rectangle's height from its width (equal, or half of the width
// less 20), and the layout element's preferred and minimum height with it;
// on the first frame and once more on the next.

#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"

namespace engine::ui {
class RectTransform;
}

namespace tesselka {

class HeightDependsOnWidth : public engine::Component {
public:
    enum class DependType { WidthMinus20Div2 = 0, Equal = 1 };

    DependType m_dependType = DependType::Equal;

    void UpdateHeight();

    void Start() override;
    void Update() override;

private:
    engine::Routine UpdateNextFrame();

    engine::ui::RectTransform* m_rectTransform = nullptr;
    float m_width = -1.0f;
};

}  // namespace tesselka
