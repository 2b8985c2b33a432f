/*
 * Plays an opening ring: Start prepares the particles and the rate, Reset puts them back at the
 * centre, and Update turns an angle running from 0 to 90 degrees into a radius and pushes the
 * placed particles to the particle system. Passing 90 degrees ends a burst and uses up one loop.
 * Reset leaves currLoop alone, so once the loops are spent a further Reset plays a single burst.
 */
#include "src/ui/RadialParticlesScript.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"

namespace tesselka {

namespace {
const engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
}

void RadialParticlesScript::Start() {
    m_system = gameObject().GetComponent<engine::ui::ParticleSystem>();
    particles.assign(static_cast<std::size_t>(std::max(numParticles, 0)), engine::ui::Particle{});
    curveRate = processLifetime > 0.0f ? 90.0f / processLifetime : 0.0f;
    currLoop = loops;
    // Reset activates the object, so hiding it has to come after; the first burst waits until
    // something activates the object.
    Reset(deactivateOnComplete);
    gameObject().SetActive(false);
}

void RadialParticlesScript::Reset(bool deactivateGO) {
    deactivateOnComplete = deactivateGO;
    currDegrees = 0.0f;
    currRadius = 0.0f;
    const float z = transform().Position().z;
    for (engine::ui::Particle& particle : particles) {
        particle.position = {0.0f, 0.0f, z};
        particle.startColor = kWhite;
        particle.startSize = particleSize;
        particle.remainingLifetime = processLifetime;
        particle.startLifetime = processLifetime;
    }
    Push();
    gameObject().SetActive(true);
}

void RadialParticlesScript::Update() {
    // A lifetime of zero would never open the ring; treat it as a burst over.
    currDegrees = curveRate > 0.0f ? currDegrees + curveRate * engine::Time::deltaTime() : 91.0f;
    const float radians = currDegrees * std::numbers::pi_v<float> / 180.0f;
    // The factor 1.5 makes the ring reach full size at about 42 degrees and hold it: with
    // maxRadius 2, 30 degrees gives 1.5. The inner max keeps the clamp's bounds in order for a
    // negative maxRadius.
    const float radius = std::clamp(std::sin(radians) * maxRadius * 1.5f, 0.0f, std::max(maxRadius, 0.0f));
    currRadius = radius;
    UpdateParticles(radius);
    if (currDegrees <= 90.0f) return;
    --currLoop;
    if (currLoop > 0) {
        Reset(deactivateOnComplete);
    } else if (deactivateOnComplete) {
        gameObject().SetActive(false);
    } else {
        SetEnabled(false);
    }
}

void RadialParticlesScript::UpdateParticles(float radius) {
    const std::size_t n = particles.size();
    const float z = transform().Position().z;
    const float dt = engine::Time::deltaTime();
    for (std::size_t i = 0; i < n; ++i) {
        engine::ui::Particle& particle = particles[i];
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
        particle.position = {std::cos(angle) * radius, std::sin(angle) * radius, z};
        // Opaque for the first half of the lifetime, then the remaining share, so alpha drops from
        // 1 to just under 0.5 and fades on towards 0.
        const float alpha = particle.remainingLifetime >= processLifetime * 0.5f || processLifetime <= 0.0f
                                ? 1.0f
                                : particle.remainingLifetime / processLifetime;
        particle.startColor = {1.0f, 1.0f, 1.0f, alpha};
        particle.startSize = particleSize;
        particle.remainingLifetime -= dt;
    }
    Push();
}

void RadialParticlesScript::Push() {
    if (m_system) m_system->SetParticles(particles);
}

}  // namespace tesselka
