#pragma once
// On a tablet-format screen the text on the same object takes m_fontSize_3x4.

#include "engine/runtime/Component.h"

namespace tesselka {

class ScreenFontSize : public engine::Component {
public:
    int m_fontSize_3x4 = 100;

    void Awake() override;
};

}  // namespace tesselka
