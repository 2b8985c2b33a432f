#pragma once
// Sets the rectangle's width to its height (and the layout element's
// preferred and minimum width with it) on the first frame, then follows
// one later change of the height and stops.

#include "engine/runtime/Component.h"

namespace engine::ui {
class RectTransform;
}

namespace tesselka {

class WidthDependsOnHeight : public engine::Component {
public:
    void UpdateWidth();

    void Start() override;
    void Update() override;

private:
    engine::ui::RectTransform* m_rectTransform = nullptr;
    float m_height = -1.0f;
};

}  // namespace tesselka
