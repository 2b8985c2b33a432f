#pragma once
// Gives an object its place in a CustomVerticalLayoutGroup by index rather
// than by sibling order.

#include "engine/runtime/Component.h"

namespace tesselka {

class CustomVerticalLayoutGroupElement : public engine::Component {
public:
    int m_siblingIndex = 0;  // set in the scene

    int SiblingIndex() const { return m_siblingIndex; }

    // The object moves behind its siblings.
    void Awake() override;
};

}  // namespace tesselka
