/*
 * Simulates particles on the CPU and draws each as a quad in the rectangle's units. Update passes
 * the frame time to Simulate, which ages and moves the particles, then emits new ones while
 * playing. Changes to the particles mark the vertices dirty, and OnPopulateMesh rebuilds the quads
 * from the current list.
 */
#include "engine/ui/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Time.h"

namespace engine::ui {

ParticleSystem::ParticleSystem() { SetRaycastTarget(false); }

void ParticleSystem::Awake() {
    Graphic::Awake();
    if (m_main.playOnAwake) Play();
}

void ParticleSystem::SetTexture(std::shared_ptr<Texture2D> texture) {
    m_texture = std::move(texture);
    SetVerticesDirty();
}

// Time and emission carry restart only from a stopped state, so calling this while playing doesn't
// disturb the cycle.
void ParticleSystem::Play() {
    if (!m_playing) {
        m_time = 0;
        m_emitCarry = 0;
    }
    m_playing = true;
}

// Without clear, the living particles stay and Simulate keeps moving them until they expire.
void ParticleSystem::Stop(bool clear) {
    m_playing = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    if (m_particles.empty()) return;
    m_particles.clear();
    SetVerticesDirty();
}

// Picks a direction evenly around the full circle in the xy plane, so each particle leaves at
// exactly startSpeed.
Particle ParticleSystem::MakeParticle() {
    std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);
    const float a = angle(m_random);
    Particle p;
    p.velocity = glm::vec3(std::cos(a), std::sin(a), 0.0f) * m_main.startSpeed;
    p.startColor = m_main.startColor;
    p.startSize = m_main.startSize;
    p.startLifetime = m_main.startLifetime;
    p.remainingLifetime = m_main.startLifetime;
    return p;
}

void ParticleSystem::Emit(int count) {
    // With maxParticles 100 and 95 alive, a request for 10 adds 5. A negative request, or a list
    // already over the limit, adds none.
    const int room = std::max(0, m_main.maxParticles - static_cast<int>(m_particles.size()));
    count = std::clamp(count, 0, room);
    for (int i = 0; i < count; ++i) m_particles.push_back(MakeParticle());
    if (count > 0) SetVerticesDirty();
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    out.assign(m_particles.begin(), m_particles.end());
    return static_cast<int>(out.size());
}

void ParticleSystem::SetParticles(std::span<const Particle> particles) {
    const std::size_t count = std::min(particles.size(), static_cast<std::size_t>(std::max(m_main.maxParticles, 0)));
    m_particles.assign(particles.begin(), particles.begin() + static_cast<std::ptrdiff_t>(count));
    SetVerticesDirty();
}

// Velocity is updated before position, so gravity acts within the same step. Emission comes last,
// so new particles are first aged and moved in the next step.
void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    const bool had = !m_particles.empty();
    for (Particle& p : m_particles) {
        p.remainingLifetime -= dt;
        p.velocity.y -= m_main.gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(m_particles, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });
    if (m_playing) {
        m_time += dt;
        m_emitCarry += m_emissionRate * dt;
        // The fraction carries over: at a rate of 10 and steps of 0.25, the first gives 2.5, emits
        // 2 and keeps 0.5, and the next emits 3. Particles refused by the limit are not owed
        // later.
        const int count = static_cast<int>(m_emitCarry);
        m_emitCarry -= static_cast<float>(count);
        Emit(count);
        if (m_time >= m_main.duration) {
            if (m_main.loop) {
                // Keeps the overshoot, so 5.1 in a cycle of 5 continues at about 0.1. The lower
                // bound avoids a remainder by zero.
                m_time = std::fmod(m_time, std::max(m_main.duration, 1e-3f));
            } else {
                m_playing = false;
            }
        }
    }
    // The earlier state counts too: when the last particle expires, the mesh must still be rebuilt
    // to remove its quad.
    if (had || !m_particles.empty()) SetVerticesDirty();
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::OnPopulateMesh(UiMesh& mesh, const Rect&, float) {
    const Color tint = GetColor();
    for (const Particle& p : m_particles) {
        const float half = p.startSize * 0.5f;
        const glm::vec2 c{p.position.x, p.position.y};
        mesh.AddQuad(c - half, c + half, {0, 0}, {1, 1}, MultiplyColor(p.startColor, tint).ToBytes());
    }
}

}  // namespace engine::ui
