/*
 * Picks fingers 0 and 1 out of the frame's touches and measures the distance between them; unless
 * both are down, the former distances are left standing.
 */
#include "src/workbook2d/MultiTouchModule.h"

#include <algorithm>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/Input.h"

namespace tesselka {

void MultiTouchModule::Update() {
    std::vector<engine::Touch> fingers;
    for (const engine::Touch& touch : engine::Input::touches())
        if (touch.fingerId == 0 || touch.fingerId == 1) fingers.push_back(touch);
    std::sort(fingers.begin(), fingers.end(),
              [](const engine::Touch& a, const engine::Touch& b) { return a.fingerId < b.fingerId; });
    m_twoFingers = fingers.size() == 2;
    if (!m_twoFingers) return;
    const engine::Touch& a = fingers[0];
    const engine::Touch& b = fingers[1];
    // Fingers now at x 100 and 300 that moved by -10 and 10 were at 110 and 290: 180 before, 200
    // now.
    m_previousDistance = glm::distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
    m_currentDistance = glm::distance(a.position, b.position);
}

}  // namespace tesselka
