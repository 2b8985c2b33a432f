#pragma once
// A row of dots that swell from 0.3 to full size and shrink back one after
// another; each dot runs a sixth of half a cycle behind the one before.

#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

namespace engine::ui {
class RectTransform;
}

namespace tesselka {

class ImageWaiter : public engine::Component {
public:
    // Set in the scene or template.
    float m_time = 1.0f;  // half the cycle, seconds
    std::vector<engine::Ref<engine::ui::RectTransform>> m_indicators;  // the dots, in order

    float Timer() const { return m_timer; }

    void Update() override;

private:
    float m_timer = 0.0f;  // running clock of the cycle
    bool m_warned = false;
};

}  // namespace tesselka
