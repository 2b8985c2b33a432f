// The paint particle: a burst in the painted colour at the main camera's
// ray origin under the pointer, both its systems tinted, back in the pool
// after 1 s and reused from there.

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Screen.h"
#include "src/workbook3d/PaintParticles.h"
#include "tests/support/TestRuntime.h"

namespace {

using engine::Color;
using tesselka::PaintParticles;

class PaintParticlesTest : public testsupport::RuntimeTest {
protected:
    PaintParticlesTest() {
        engine::Screen::SetSize(540, 960);
        engine::GameObject* eye = engine::GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        camera = eye->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(10.0f);
        camera->SetNearClipPlane(-50.0f);
    }
    static Color StartColor(engine::GameObject& object) {
        return object.GetComponent<engine::ParticleRenderer>()->Main().startColor;
    }
    engine::Camera* camera = nullptr;
};

TEST_F(PaintParticlesTest, BurstsAtThePointerInThePaintedColourAndReturnsToThePool) {
    PaintParticles* particles = PaintParticles::Instance();
    const Color red{0.9f, 0.2f, 0.1f, 1};
    particles->PlayAtPointer(red);
    ASSERT_EQ(particles->Pool().size(), 1u);
    engine::GameObject& first = *particles->Pool()[0].Get();
    EXPECT_TRUE(first.ActiveSelf());
    const glm::vec3 origin = camera->ScreenPointToRay(engine::Input::mousePosition()).origin;
    EXPECT_NEAR(glm::length(first.transform().Position() - origin), 0.0f, 1e-4f);
    EXPECT_EQ(StartColor(first), red);
    ASSERT_EQ(first.transform().Children().size(), 1u);
    engine::GameObject& sparks = first.transform().Children()[0]->gameObject();
    EXPECT_EQ(sparks.Name(), "2-2");
    EXPECT_EQ(StartColor(sparks), red);
    EXPECT_GT(first.GetComponent<engine::ParticleRenderer>()->ParticleCount(), 0);

    // A second burst while the first shows takes a second object.
    const Color blue{0.1f, 0.2f, 0.9f, 1};
    particles->Play({1, 2, 3}, blue);
    ASSERT_EQ(particles->Pool().size(), 2u);
    Frames(59);
    EXPECT_TRUE(first.ActiveSelf());
    Frames(3);
    EXPECT_FALSE(first.ActiveSelf());
    EXPECT_FALSE(particles->Pool()[1]->ActiveSelf());
    // Back from the pool, in the new colour.
    particles->Play({0, 0, 0}, blue);
    EXPECT_EQ(particles->Pool().size(), 2u);
    EXPECT_TRUE(first.ActiveSelf());
    EXPECT_EQ(StartColor(first), blue);
}

TEST_F(PaintParticlesTest, ThePoolStopsGrowingAtItsLimit) {
    PaintParticles* particles = PaintParticles::Instance();
    for (int i = 0; i < PaintParticles::kMaxPooled + 5; ++i) particles->Play({0, 0, 0}, {1, 1, 1, 1});
    EXPECT_EQ(static_cast<int>(particles->Pool().size()), PaintParticles::kMaxPooled);
}

}  // namespace
