// Particles in the world: a burst from the object's position that moves,
// fades and dies with its lifetime, within the particle budget, drawn as
// squares facing the main camera.

#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/runtime/GameObject.h"
#include "tests/support/TestRuntime.h"

namespace {

using engine::GameObject;
using engine::ParticleRenderer;
using engine::WorldParticle;

class WorldParticles : public testsupport::RuntimeTest {};

TEST_F(WorldParticles, ABurstLeavesThePositionFadesAndDies) {
    GameObject* object = GameObject::Create("burst");
    object->transform().SetPosition({1, 2, 3});
    auto* system = object->AddComponent<ParticleRenderer>();
    system->Main().burstCount = 5;
    system->Main().startSpeed = 2.0f;
    system->Main().startLifetime = 0.5f;
    system->Main().startColor = {1, 0, 0, 1};
    // The burst is emitted by Play itself, before any Simulate, so the particles can be checked
    // exactly where they start.
    system->Play();
    std::vector<WorldParticle> particles;
    ASSERT_EQ(system->GetParticles(particles), 5);
    for (const WorldParticle& p : particles) {
        EXPECT_EQ(p.position, glm::vec3(1, 2, 3));
        // The direction is left open; only the speed is fixed by startSpeed.
        EXPECT_NEAR(glm::length(p.velocity), 2.0f, 1e-4f);
        EXPECT_EQ(p.startColor, (engine::Color{1, 0, 0, 1}));
    }
    system->Simulate(0.25f);
    // Fetches the particles again, because the records in the vector are copies from before the
    // step and would still show the start position.
    system->GetParticles(particles);
    // Speed 2 for 0.25 seconds covers 0.5 units, whatever the direction.
    for (const WorldParticle& p : particles) EXPECT_NEAR(glm::length(p.position - glm::vec3(1, 2, 3)), 0.5f, 1e-4f);
    // Half their life gone: half their alpha.
    const engine::Mesh* mesh = system->DrawMesh();
    ASSERT_NE(mesh, nullptr);
    // Five particles with four corners each.
    EXPECT_EQ(mesh->VertexCount(), 20);
    EXPECT_NEAR(mesh->Colors().front().a, 0.5f, 1e-4f);
    // The total age is 0.25 + 0.3 = 0.55, past the lifetime of 0.5, so every particle is gone and
    // there is no mesh to draw.
    system->Simulate(0.3f);
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_FALSE(system->IsAlive());
    EXPECT_EQ(system->DrawMesh(), nullptr);
}

// The limit of 3 holds on both ways in: a burst of 10 is cut short, and so is a list of 7 records
// set from outside.
TEST_F(WorldParticles, TheBudgetCapsEmissionAndRecords) {
    auto* system = GameObject::Create("capped")->AddComponent<ParticleRenderer>();
    system->Main().maxParticles = 3;
    system->Main().burstCount = 10;
    system->Play();
    EXPECT_EQ(system->ParticleCount(), 3);
    const std::vector<WorldParticle> many(7);
    system->SetParticles(many);
    EXPECT_EQ(system->ParticleCount(), 3);
}

TEST_F(WorldParticles, SquaresFaceTheMainCamera) {
    GameObject* eye = GameObject::Create("eye");
    // The squares turn toward the main camera, which is found by this tag; without it the expected
    // orientation would have no basis.
    eye->SetTag("MainCamera");
    eye->transform().SetLocalEulerAngles({0, 90, 0});  // looking along +x
    eye->AddComponent<engine::Camera>();
    GameObject* object = GameObject::Create("burst");
    object->transform().SetPosition({5, 0, 0});
    auto* system = object->AddComponent<ParticleRenderer>();
    // A single particle, not yet simulated, keeps every vertex on one square around the object's
    // origin.
    system->Main().burstCount = 1;
    system->Main().startSize = 2.0f;
    system->Play();
    const engine::Mesh* mesh = system->DrawMesh();
    ASSERT_NE(mesh, nullptr);
    // In the object's space, around its origin, flat across x (the view axis).
    for (const glm::vec3& v : mesh->Vertices()) {
        // The object stands at x = 5, so 0 here shows that vertices are relative to it and not in
        // world space. Size 2 puts the corners 1 away from the centre in y and z.
        EXPECT_NEAR(v.x, 0.0f, 1e-4f);
        EXPECT_NEAR(std::abs(v.y), 1.0f, 1e-4f);
        EXPECT_NEAR(std::abs(v.z), 1.0f, 1e-4f);
    }
}

}  // namespace
