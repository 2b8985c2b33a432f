#pragma once
// Particles: emitted with a start speed in a random direction, a start
// colour, size and lifetime, moved by their velocity each frame and
// removed when their lifetime runs out. The particle records can be read
// and written. Inside a canvas the particles are drawn as quads (in the
// object's space, canvas units), textured when a texture is set.

#include <memory>
#include <random>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Graphic.h"

namespace engine::ui {

struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
    float startSize = 1.0f;
    float remainingLifetime = 1.0f;
    float startLifetime = 1.0f;
};

class ParticleSystem : public Graphic {
public:
    struct MainModule {
        float duration = 5.0f;
        bool loop = true;
        float startLifetime = 5.0f;
        float startSpeed = 5.0f;
        float startSize = 1.0f;
        Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
        int maxParticles = 1000;
        bool playOnAwake = true;
        float gravity = 0.0f;  // canvas units per second², downwards
    };

    ParticleSystem();

    MainModule& Main() { return m_main; }
    float EmissionRate() const { return m_emissionRate; }
    void SetEmissionRate(float perSecond) { m_emissionRate = perSecond < 0 ? 0 : perSecond; }
    const std::shared_ptr<Texture2D>& GetTexture() const { return m_texture; }
    void SetTexture(std::shared_ptr<Texture2D> texture);

    void Play();
    // Stops emitting; existing particles live on unless cleared.
    void Stop(bool clear = false);
    void Clear();
    void Emit(int count);
    bool IsPlaying() const { return m_playing; }
    bool IsSystemAlive() const { return m_playing || !m_particles.empty(); }
    int ParticleCount() const { return static_cast<int>(m_particles.size()); }
    float SystemTime() const { return m_time; }

    // Copies the live particles into `out`; returns their count.
    int GetParticles(std::vector<Particle>& out) const;
    // Replaces the live particles (at most the maximum count).
    void SetParticles(std::span<const Particle> particles);

    // Moves the simulation on by dt seconds (the frame does this itself).
    void Simulate(float dt);

    void Awake() override;
    void Update() override;
    const Texture2D* MainTexture() const override { return m_texture.get(); }

protected:
    void OnPopulateMesh(UiMesh& mesh, const Rect& rect, float pixelScale) override;

private:
    Particle MakeParticle();

    MainModule m_main;
    float m_emissionRate = 10.0f;
    std::shared_ptr<Texture2D> m_texture;
    std::vector<Particle> m_particles;
    bool m_playing = false;
    float m_time = 0;
    float m_emitCarry = 0;
    std::minstd_rand m_random{12345u};
};

}  // namespace engine::ui
