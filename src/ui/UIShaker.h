#pragma once
// A continuous jiggle: each frame the rotation is the cycle's starting
// rotation with every quaternion component nudged at random, the nudges
// shrinking to nothing over the cycle; then a new cycle starts.

#include <random>

#include <glm/gtc/quaternion.hpp>

#include "engine/runtime/Component.h"

namespace tesselka {

class UIShaker : public engine::Component {
public:
    bool running = true;
    float shake_intensity = 0.4f;
    float shake_decay = 0.002f;  // per frame

    void Shake();
    void Pause();
    void Resume();

    float temp_shake_intensity = 0.0f;
    glm::quat originRotation{1.0f, 0.0f, 0.0f, 0.0f};

    void Start() override;
    void Update() override;

private:
    std::mt19937 m_random{std::random_device{}()};
};

}  // namespace tesselka
