#pragma once
// A burst of particles that opens in a ring and fades, played `loops`
// times on the first activation and once on each later one.

#include <vector>

#include "engine/runtime/Component.h"
#include "engine/ui/ParticleSystem.h"

namespace tesselka {

class RadialParticlesScript : public engine::Component {
public:
    int numParticles = 8;
    float maxRadius = 2.0f;
    float processLifetime = 1.0f;  // seconds per burst
    float particleSize = 1.0f;
    int loops = 3;
    bool deactivateOnComplete = true;

    // Restarts the burst from the centre and shows the object.
    void Reset(bool deactivateGO);
    // Places the ring at `radius` and fades the particles with their lifetime.
    void UpdateParticles(float radius);

    float currDegrees = 0.0f;
    float curveRate = 0.0f;  // degrees per second
    float currRadius = 0.0f;
    int currLoop = 0;

    void Start() override;
    void Update() override;

private:
    void Push();

    std::vector<engine::ui::Particle> particles;
    engine::ui::ParticleSystem* m_system = nullptr;
};

}  // namespace tesselka
