#pragma once
// Spreads its children down its height with equal free space around each:
// the free height is cut into one share per child, half above and half
// below it. Children are expected anchored at the top with centred pivots.
// Objects carrying a CustomVerticalLayoutGroupElement (at any depth) are
// laid out by their index; without any, the direct children in order.

#include <vector>

#include "engine/runtime/Component.h"

namespace engine::ui {
class RectTransform;
}

namespace tesselka {

class CustomVerticalLayoutGroup : public engine::Component {
public:
    void ForceUpdate() { Process(); }
    void ContextMenuForceUpdate() { Process(); }
    void Process();

    void Start() override;
    void Update() override;

private:
    float OwnHeight();

    std::vector<engine::ui::RectTransform*> m_childs;
    float m_rectHeight = 0.0f;
};

}  // namespace tesselka
