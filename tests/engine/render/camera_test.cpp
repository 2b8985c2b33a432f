/*
 * Checks camera projection, viewports, tag lookup and drawing order against values worked out by
 * hand. The fixture sets a 200 x 100 screen and places a camera at z = -10 unless a test says
 * otherwise, so depth 10 means the plane z = 0. Screen points hold pixels in x and y and the
 * distance along the view axis in z. Tests that need aspect 1 resize the screen before they make
 * their camera.
 */
#include <random>

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Screen.h"
#include "tests/support/TestRuntime.h"

namespace {

using engine::Camera;
using engine::GameObject;

constexpr float kEps = 1e-4f;

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = kEps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class Cameras : public testsupport::RuntimeTest {
protected:
    Cameras() { engine::Screen::SetSize(200, 100); }
    static Camera* Make(const char* name, glm::vec3 position = {0, 0, -10}) {
        auto* object = GameObject::Create(name);
        object->transform().SetPosition(position);
        return object->AddComponent<Camera>();
    }
};

TEST_F(Cameras, AnOrthographicCameraMapsTheScreenOntoItsView) {
    Camera* c = Make("c");
    c->SetOrthographic(true);
    c->SetOrthographicSize(1.0f);
    EXPECT_FLOAT_EQ(c->aspect(), 2.0f);
    // Size 1 is half the height, and aspect 2 makes half the width 2, so pixel (0, 0) is the
    // lower-left corner (-2, -1).
    ExpectNear(c->ScreenToWorldPoint({0, 0, 10}), {-2, -1, 0});
    ExpectNear(c->ScreenToWorldPoint({200, 100, 10}), {2, 1, 0});
    ExpectNear(c->ScreenToWorldPoint({100, 50, 4}), {0, 0, -6});
    // x = 1 is three quarters of the way from -2 to 2, so 150 of 200 pixels; depth is 3 - (-10) =
    // 13.
    ExpectNear(c->WorldToScreenPoint({1, 0.5f, 3}), {150, 75, 13});
    const engine::Ray ray = c->ScreenPointToRay(glm::vec2(150, 75));
    // The ray starts on the near plane, not at the camera's position.
    ExpectNear(ray.origin, {1, 0.5f, -10 + c->nearClipPlane()});
    ExpectNear(ray.direction, {0, 0, 1});

    // A viewport of the right half: its own aspect and its own pixels.
    c->SetRect({0.5f, 0, 0.5f, 1});
    EXPECT_EQ(c->pixelRect(), (engine::Rect{100, 0, 100, 100}));
    EXPECT_FLOAT_EQ(c->aspect(), 1.0f);
    ExpectNear(c->ScreenToWorldPoint({150, 50, 10}), {0, 0, 0});
    ExpectNear(c->ScreenToWorldPoint({100, 0, 10}), {-1, -1, 0});
    ExpectNear(c->WorldToViewportPoint({1, 1, 0}), {1, 1, 10});
    // A rectangle reaching past the screen is clamped to it.
    c->SetRect({0.75f, -0.5f, 1, 1});
    // x runs from 0.75 to 1.75 and is cut at 1, giving pixels 150 to 200; y runs from -0.5 to 0.5
    // and is cut at 0, giving 0 to 50.
    EXPECT_EQ(c->pixelRect(), (engine::Rect{150, 0, 50, 50}));
}

TEST_F(Cameras, APerspectiveCameraProjectsByDistance) {
    engine::Screen::SetSize(100, 100);
    Camera* c = Make("c", {0, 0, 0});
    c->SetFieldOfView(90.0f);
    ExpectNear(c->WorldToScreenPoint({0, 0, 5}), {50, 50, 5});
    ExpectNear(c->WorldToScreenPoint({5, 0, 5}), {100, 50, 5});   // tan 45 = 1
    ExpectNear(c->WorldToScreenPoint({0, -2, 2}), {50, 0, 2});
    // z is the depth along the view axis, not the length of the ray, so the corner at depth 3 is
    // (3, 3, 3).
    ExpectNear(c->ScreenToWorldPoint({100, 100, 3}), {3, 3, 3});
    const engine::Ray ray = c->ScreenPointToRay(glm::vec2(100, 50));
    ExpectNear(ray.direction, glm::normalize(glm::vec3(1, 0, 1)));
    ExpectNear(ray.origin, {c->nearClipPlane(), 0, c->nearClipPlane()});

    // Any point goes to the screen and back, from any pose.
    c->transform().SetPosition({3, -2, 7});
    c->transform().SetEulerAngles({20, -35, 10});
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> d(-5, 5);
    for (int i = 0; i < 50; ++i) {
        // Local z stays between 3 and 13, so each point lies in front of the camera, where the
        // projection can be undone. The fixed seed repeats the same points on each run.
        const glm::vec3 world = c->transform().TransformPoint({d(rng), d(rng), 8 + d(rng)});
        ExpectNear(c->ScreenToWorldPoint(c->WorldToScreenPoint(world)), world, 1e-3f);
    }
}

// Euler angles apply z, then x, then y; positive x looks down.
TEST_F(Cameras, TheCameraLooksAlongItsObjectsForwardAxis) {
    engine::Screen::SetSize(100, 100);
    Camera* c = Make("c", {0, 0, 0});
    c->transform().SetEulerAngles({0, 90, 0});
    ExpectNear(c->WorldToViewportPoint({5, 0, 0}), {0.5f, 0.5f, 5});
    c->transform().SetEulerAngles({90, 90, 0});
    // The pitch is applied before the yaw, so the camera already looks straight down and turning
    // about y leaves that direction alone.
    ExpectNear(c->WorldToViewportPoint({0, -5, 0}), {0.5f, 0.5f, 5});
    c->transform().SetEulerAngles({30, 0, 0});
    // A pitch of 30 degrees gives y = -sin 30 = -0.5; the bound leaves a little room for rounding.
    EXPECT_LT(c->ScreenPointToRay(glm::vec2(50, 50)).direction.y, -0.49f);
}

// The untagged camera is made first, so creation order alone cannot make it the main one. An
// inactive object and a disabled component both drop out of the search.
TEST_F(Cameras, TheMainCameraIsTheFirstEnabledOneTaggedSo) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* other = Make("other");
    Camera* first = Make("first");
    Camera* second = Make("second");
    first->gameObject().SetTag("MainCamera");
    second->gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), first);
    first->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), second);
    second->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    (void)other;
}

// The target camera has the highest depth and still comes first; the two cameras at depth 5 keep
// the order they were made in.
TEST_F(Cameras, CamerasDrawTargetsFirstThenByDepth) {
    Camera* late = Make("late");
    late->SetDepth(5);
    Camera* early = Make("early");
    early->SetDepth(-1);
    Camera* same = Make("same depth, made later");
    same->SetDepth(5);
    Camera* toTarget = Make("target");
    toTarget->SetDepth(100);
    toTarget->SetTargetTexture(std::make_shared<engine::RenderTexture>(32, 16));
    const auto order = Camera::allCameras();
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[0], toTarget);
    EXPECT_EQ(order[1], early);
    EXPECT_EQ(order[2], late);
    EXPECT_EQ(order[3], same);
    // A target's size is what its viewport spans.
    EXPECT_EQ(toTarget->pixelRect(), (engine::Rect{0, 0, 32, 16}));
}

}  // namespace
