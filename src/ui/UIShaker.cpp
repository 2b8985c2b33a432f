/*
 * Jiggles a rotation in cycles: Shake records the origin and refills the intensity, each running
 * Update spends some of it, and once it is used up Update calls Shake again.
 */
#include "src/ui/UIShaker.h"

#include "engine/runtime/Transform.h"

namespace tesselka {

void UIShaker::Start() { Shake(); }

void UIShaker::Shake() {
    originRotation = transform().LocalRotation();
    temp_shake_intensity = shake_intensity;
}

void UIShaker::Update() {
    if (!running) return;
    if (temp_shake_intensity > 0.0f) {
        // With the defaults, 0.4 falling by 0.002 lasts about 200 frames; the first nudge is at
        // most 0.2 * 0.4 = 0.08 per component.
        std::uniform_real_distribution<float> nudge(-temp_shake_intensity, temp_shake_intensity);
        const float r1 = nudge(m_random);
        const float r2 = nudge(m_random);
        const float r3 = nudge(m_random);
        const float r4 = nudge(m_random);
        transform().SetLocalRotation(glm::quat(originRotation.w + 0.2f * r4, originRotation.x + 0.2f * r1,
                                               originRotation.y + 0.2f * r2, originRotation.z + 0.2f * r3));
        temp_shake_intensity -= shake_decay;
    }
    if (temp_shake_intensity <= 0.0f) Shake();
}

void UIShaker::Pause() {
    running = false;
    // The Shake in Resume takes its origin from here, not from the rotation before the pause.
    transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    temp_shake_intensity = 0.0f;
}

void UIShaker::Resume() {
    running = true;
    Shake();
}

}  // namespace tesselka
