#pragma once
// Particles in the world: a burst or a stream emitted from the object's
// position in random directions with a start speed, colour, size and
// lifetime, moved by their velocity (and gravity) each frame and removed
// when their lifetime runs out. Each is drawn as a square facing the main
// camera, in its start colour faded out over its life, with the
// "Custom/StandardVertex" material (alpha-blended, both faces) unless given
// another. The particle records can be read and written.

#include <memory>
#include <random>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

struct WorldParticle {
    glm::vec3 position{0.0f};  // world
    glm::vec3 velocity{0.0f};  // world units per second
    Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
    float startSize = 1.0f;  // the square's side, world units
    float remainingLifetime = 1.0f;
    float startLifetime = 1.0f;
};

class ParticleRenderer : public Renderer {
public:
    struct MainModule {
        float startLifetime = 0.6f;
        float startSpeed = 2.0f;
        float startSize = 0.3f;
        Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
        int maxParticles = 200;
        // Particles emitted at once by Play.
        int burstCount = 12;
        // Particles a second while playing, after the burst.
        float emissionRate = 0.0f;
        // How long Play keeps emitting, seconds.
        float duration = 0.2f;
        float gravity = 0.0f;  // world units per second², along -y
        bool playOnEnable = false;
    };

    ParticleRenderer();

    MainModule& Main() { return m_main; }
    const MainModule& Main() const { return m_main; }

    // Emits the burst at the object's position and keeps emitting for the duration.
    void Play();
    void Stop(bool clear = false);
    void Clear() { m_particles.clear(); }
    void Emit(int count);
    bool IsPlaying() const { return m_playing; }
    bool IsAlive() const { return m_playing || !m_particles.empty(); }
    int ParticleCount() const { return static_cast<int>(m_particles.size()); }

    int GetParticles(std::vector<WorldParticle>& out) const;
    void SetParticles(std::span<const WorldParticle> particles);

    // Moves the simulation on by dt seconds (the frame does this itself).
    void Simulate(float dt);

    void OnEnable() override;
    void Update() override;
    const Mesh* DrawMesh() const override;

private:
    WorldParticle MakeParticle();

    MainModule m_main;
    std::vector<WorldParticle> m_particles;
    bool m_playing = false;
    float m_time = 0.0f;
    float m_emitCarry = 0.0f;
    std::minstd_rand m_random{24681u};
    mutable std::shared_ptr<Mesh> m_mesh;
};

}  // namespace engine
