// The touch-driven orbit camera: the gesture rule of two fingers (decided
// at exactly four direction entries), the zoom steps at their limits, and
// the long press that stops the orbit.

#include <vector>

#include "src/workbook3d/MouseOrbit.h"
#include "tests/workbook3d/InputView3D.h"

namespace {

using engine::Input;
using tesselka::MouseOrbit;
using D = MouseOrbit::Directional;
using G = MouseOrbit::Gesture;

TEST(MouseOrbitRule, ATwoFingerGestureIsDecidedAtExactlyFourEntries) {
    const std::pair<std::vector<D>, G> cases[] = {
        {{D::Right, D::Up, D::Right, D::Down}, G::Move},   // both fingers the same way vertically
        {{D::Right, D::Up, D::Left, D::Up}, G::Move},      // ... or horizontally
        {{D::Left, D::Down, D::Right, D::Up}, G::Zoom},    // apart on both axes
        {{D::Right, D::Up, D::Left}, G::Undecided},        // one finger moved along one axis only
        {{D::Right, D::Up, D::Right, D::Up, D::Right}, G::Undecided},
        {{}, G::Undecided},
    };
    for (const auto& [entries, gesture] : cases) EXPECT_EQ(MouseOrbit::CheckDirectional(entries), gesture) << entries.size();
}

TEST(MouseOrbitRule, ThePitchIsBroughtIntoOneTurnThenClamped) {
    EXPECT_FLOAT_EQ(MouseOrbit::ClampAngle(-370.0f, -20.0f, 80.0f), -10.0f);
    EXPECT_FLOAT_EQ(MouseOrbit::ClampAngle(400.0f, -20.0f, 80.0f), 40.0f);
    EXPECT_FLOAT_EQ(MouseOrbit::ClampAngle(100.0f, -20.0f, 80.0f), 80.0f);
    EXPECT_FLOAT_EQ(MouseOrbit::ClampAngle(-30.0f, -20.0f, 80.0f), -20.0f);
}

class MouseOrbitTest : public view3d::InputView3D {
protected:
    MouseOrbitTest() {
        // The orbit stands still over the UI; here nothing of it is under the fingers.
        area->SetActive(false);
        engine::GameObject* target = engine::GameObject::Create("3DVox");
        orbit = engine::GameObject::Create("Orbit")->AddComponentWith<MouseOrbit>([&](MouseOrbit& o) {
            o.target = target;
            o.selectedCamera = camera;
            o.m_changeCamDepthPosition = [this](float v) { depths.push_back(v); };
            o.m_longClickChanged = [this](bool on) { longClicks.push_back(on); };
        });
        Frames(1, kFrame);
    }

    void Fingers(char what, std::initializer_list<glm::vec2> points) {
        int id = 0;
        for (glm::vec2 p : points) {
            if (what == 'd') Input::QueueTouchDown(id, p);
            if (what == 'm') Input::QueueTouchMove(id, p);
            if (what == 'u') Input::QueueTouchUp(id, p);
            ++id;
        }
        Frames(1, kFrame);
    }

    static constexpr float kFrame = 0.01f;
    MouseOrbit* orbit = nullptr;
    std::vector<float> depths;
    std::vector<bool> longClicks;
};

TEST_F(MouseOrbitTest, TheZoomStepsTestTheirLimitsBeforeEachStep) {
    EXPECT_FLOAT_EQ(orbit->distance, 30.0f) << "the first frame takes the largest orthographic distance";
    // Zooming out at the limits passes each by one step, then stops.
    camera->SetOrthographicSize(30.0f);
    camera->SetFieldOfView(150.0f);
    orbit->ZoomOut(-2.0f);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 31.0f);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 152.0f);
    orbit->ZoomOut(-2.0f);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 31.0f);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 152.0f);
    EXPECT_FLOAT_EQ(depths.back(), 0.0f) << "beyond the largest size: clear";
    // Zooming in likewise below the smallest.
    camera->SetOrthographicSize(15.0f);
    camera->SetFieldOfView(111.0f);
    orbit->ZoomIn(2.0f);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 14.0f);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 109.0f);
    orbit->ZoomIn(2.0f);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 14.0f);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 109.0f);
    EXPECT_FLOAT_EQ(depths.back(), 1.0f);
    // In between, the depth is the place between the limits, reversed: by
    // size for an orthographic camera, by field of view otherwise.
    camera->SetOrthographicSize(22.5f);
    EXPECT_FLOAT_EQ(orbit->DepthValue(), 0.5f);
    camera->SetOrthographic(false);
    camera->SetFieldOfView(140.0f);
    EXPECT_FLOAT_EQ(orbit->DepthValue(), 0.25f);
}

TEST_F(MouseOrbitTest, TwoFingersPanOrZoomOnlyOnceFourEntriesDecide) {
    const float size = 20.0f;
    camera->SetOrthographicSize(size);
    const glm::vec3 start = orbit->transform().Position();

    // One finger moves along x only: three entries, no step; the next
    // frame adds more, so the gesture stays undecided until the lift.
    Fingers('d', {{400, 900}, {700, 900}});
    Fingers('m', {{380, 900}, {720, 920}});
    EXPECT_EQ(orbit->touchDirectional.size(), 3u);
    Fingers('m', {{360, 880}, {740, 940}});
    EXPECT_EQ(orbit->touchDirectional.size(), 7u);
    EXPECT_FALSE(orbit->isZoom || orbit->isMove);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), size);
    EXPECT_EQ(orbit->transform().Position(), start);
    Fingers('u', {{360, 880}, {740, 940}});
    Frames(1, kFrame);
    EXPECT_TRUE(orbit->touchDirectional.empty());

    // Both fingers up and to the right: a pan along the object's own axes
    // by the first finger's movement.
    Fingers('d', {{400, 900}, {700, 900}});
    Fingers('m', {{420, 930}, {720, 930}});
    EXPECT_TRUE(orbit->isMove);
    const glm::vec3 moved = orbit->transform().InverseTransformDirection(orbit->transform().Position() - start);
    EXPECT_NEAR(moved.x, -20.0f * 30.0f * 0.02f, 1e-3f);
    EXPECT_NEAR(moved.y, -30.0f * 30.0f * 0.02f, 1e-3f);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), size);
    Fingers('u', {{420, 930}, {720, 930}});
    Frames(1, kFrame);

    // Apart on both axes: a zoom; spreading shrinks the size.
    Fingers('d', {{400, 900}, {700, 900}});
    Fingers('m', {{380, 880}, {720, 920}});
    EXPECT_TRUE(orbit->isZoom);
    EXPECT_FALSE(orbit->isMove);
    EXPECT_LT(camera->orthographicSize(), size);
    EXPECT_FALSE(depths.empty());
}

TEST_F(MouseOrbitTest, AFingerRestingOverASecondIsALongClickThatStopsTheOrbit) {
    Fingers('d', {{540, 960}});
    Frames(50, kFrame);
    EXPECT_FALSE(orbit->IsLongClick());
    Frames(60, kFrame);
    EXPECT_TRUE(orbit->IsLongClick());
    EXPECT_EQ(longClicks, std::vector<bool>{true});
    const glm::quat turned = orbit->transform().Rotation();
    Fingers('m', {{640, 960}});
    EXPECT_EQ(orbit->transform().Rotation(), turned) << "no orbit during a long click";
    Fingers('u', {{640, 960}});
    Frames(1, kFrame);
    EXPECT_FALSE(orbit->IsLongClick());
    EXPECT_EQ(longClicks, (std::vector<bool>{true, false}));

    // A finger that moves at once turns the object.
    Fingers('d', {{540, 960}});
    Fingers('m', {{640, 960}});
    Fingers('m', {{740, 960}});
    EXPECT_TRUE(orbit->isRotate);
    EXPECT_FALSE(orbit->IsLongClick());
    EXPECT_GT(orbit->x, 0.0f);
    EXPECT_NE(orbit->transform().Rotation(), turned);
}

}  // namespace

namespace {

// Over a UI element the orbit does nothing at all.
TEST_F(MouseOrbitTest, NothingMovesWhileAFingerIsOverTheUi) {
    area->SetActive(true);
    Fingers('d', {{540, 960}});
    Fingers('m', {{640, 960}});
    Fingers('m', {{740, 960}});
    EXPECT_FALSE(orbit->isRotate);
    EXPECT_FLOAT_EQ(orbit->x, 0.0f);
}

}  // namespace
