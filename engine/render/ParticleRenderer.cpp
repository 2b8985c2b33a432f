/*
 * Simulates particles in world space and turns the living ones into a single mesh of camera-facing
 * squares. Update feeds the frame time to Simulate, which moves, ages and removes particles before
 * emitting new ones through Emit and MakeParticle. DrawMesh rebuilds the whole mesh from the
 * current list on each call.
 */
#include "engine/render/ParticleRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"

namespace engine {

namespace {
const std::shared_ptr<Material>& DefaultMaterial() {
    static const std::shared_ptr<Material> material = std::make_shared<Material>("Custom/StandardVertex");
    return material;
}
}  // namespace

ParticleRenderer::ParticleRenderer() { SetSharedMaterial(DefaultMaterial()); }

void ParticleRenderer::OnEnable() {
    Renderer::OnEnable();
    if (m_main.playOnEnable) Play();
}

void ParticleRenderer::Play() {
    m_playing = true;
    // Restarts the clock but keeps living particles, which still count against maxParticles when
    // the burst is emitted.
    m_time = 0.0f;
    m_emitCarry = 0.0f;
    Emit(m_main.burstCount);
}

void ParticleRenderer::Stop(bool clear) {
    m_playing = false;
    if (clear) m_particles.clear();
}

WorldParticle ParticleRenderer::MakeParticle() {
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    glm::vec3 direction{0.0f};
    // A direction uniform on the sphere (rejection keeps it even).
    for (int tries = 0; tries < 16; ++tries) {
        direction = {unit(m_random), unit(m_random), unit(m_random)};
        const float length = glm::length(direction);
        // Points outside the unit ball would favour the cube's corners, and a point near zero has
        // no usable direction. About half the tries pass; if all 16 fail, the direction is
        // straight up.
        if (length > 1e-3f && length <= 1.0f) {
            direction /= length;
            break;
        }
        direction = {0.0f, 1.0f, 0.0f};
    }
    WorldParticle p;
    p.position = transform().Position();
    p.velocity = direction * m_main.startSpeed;
    p.startColor = m_main.startColor;
    p.startSize = m_main.startSize;
    // The floor keeps DrawMesh from dividing by zero when it fades the colour.
    p.startLifetime = p.remainingLifetime = std::max(m_main.startLifetime, 1e-3f);
    return p;
}

void ParticleRenderer::Emit(int count) {
    for (int i = 0; i < count && static_cast<int>(m_particles.size()) < m_main.maxParticles; ++i)
        m_particles.push_back(MakeParticle());
}

int ParticleRenderer::GetParticles(std::vector<WorldParticle>& out) const {
    out = m_particles;
    return static_cast<int>(out.size());
}

void ParticleRenderer::SetParticles(std::span<const WorldParticle> particles) {
    // A negative maximum is raised to 0 first, as the cast would turn it into a huge limit.
    const std::size_t count = std::min(particles.size(), static_cast<std::size_t>(std::max(m_main.maxParticles, 0)));
    m_particles.assign(particles.begin(), particles.begin() + static_cast<std::ptrdiff_t>(count));
}

void ParticleRenderer::Simulate(float dt) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0.0f)) return;
    for (WorldParticle& p : m_particles) {
        p.velocity.y -= m_main.gravity * dt;
        p.position += p.velocity * dt;
        p.remainingLifetime -= dt;
    }
    // Done before emitting, so the dead make room under maxParticles, and before the playing test,
    // so particles still age after Stop.
    std::erase_if(m_particles, [](const WorldParticle& p) { return p.remainingLifetime <= 0.0f; });
    if (!m_playing) return;
    m_time += dt;
    if (m_time >= m_main.duration) {
        m_playing = false;
        return;
    }
    m_emitCarry += m_main.emissionRate * dt;
    // The fraction is carried over: at 25 a second and steps of 0.1, the first step emits 2 and
    // keeps 0.5, the next reaches 3.0 and emits 3.
    const int whole = static_cast<int>(m_emitCarry);
    m_emitCarry -= static_cast<float>(whole);
    Emit(whole);
}

void ParticleRenderer::Update() { Simulate(Time::deltaTime()); }

const Mesh* ParticleRenderer::DrawMesh() const {
    if (m_particles.empty()) return nullptr;
    if (!m_mesh) m_mesh = std::make_shared<Mesh>("Particles");
    // Squares facing the main camera, built in the object's space.
    glm::vec3 right{1.0f, 0.0f, 0.0f}, up{0.0f, 1.0f, 0.0f};
    if (const Camera* camera = Camera::main()) {
        right = camera->transform().Right();
        up = camera->transform().Up();
    }
    // Drawing applies the object's world matrix again; the inverse cancels it, so particles stay
    // put when the object moves.
    const glm::mat4 toLocal = glm::inverse(WorldMatrix());
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec2> uvs;
    std::vector<Color> colors;
    std::vector<int> triangles;
    vertices.reserve(m_particles.size() * 4);
    uvs.reserve(m_particles.size() * 4);
    colors.reserve(m_particles.size() * 4);
    triangles.reserve(m_particles.size() * 6);
    for (const WorldParticle& p : m_particles) {
        const float h = p.startSize * 0.5f;
        Color c = p.startColor;
        // With 0.15 of 0.6 seconds left, alpha is a quarter of its start. The clamp covers records
        // from SetParticles whose remaining time exceeds their start lifetime.
        c.a *= std::clamp(p.remainingLifetime / p.startLifetime, 0.0f, 1.0f);
        const int base = static_cast<int>(vertices.size());
        for (const glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(-1, 1), glm::vec2(1, 1)}) {
            const glm::vec3 world = p.position + right * (corner.x * h) + up * (corner.y * h);
            vertices.push_back(glm::vec3(toLocal * glm::vec4(world, 1.0f)));
            uvs.push_back((corner + 1.0f) * 0.5f);
            colors.push_back(c);
        }
        triangles.insert(triangles.end(), {base, base + 3, base + 1, base + 2, base + 3, base});
    }
    m_mesh->SetVertices(std::move(vertices));
    m_mesh->SetUVs(std::move(uvs));
    m_mesh->SetColors(std::move(colors));
    m_mesh->SetTriangles(std::move(triangles));
    return m_mesh.get();
}

}  // namespace engine
