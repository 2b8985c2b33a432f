// The workbook camera on a phone: the viewport follows the workspace band,
// the zoom range comes from the loupe's precision, the view pans with the
// finger and stays inside the picture's bounds.

#include <cmath>
#include <limits>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "src/workbook2d/OrientatableCamera.h"
#include "tests/workbook2d/WorkbookViewFixture.h"

namespace {

using CameraManagerTest = viewtest::WorkbookView<>;

// Pins the framing the later tests calculate with. The view takes the screen's full width and 1350
// of its 1920 rows, starting 420 rows up, and that width always shows 2 world units, so the
// orthographic size is 1350 / 1080 = 1.25.
TEST_F(CameraManagerTest, HundredCellsOnAPhoneFrameTheWorkspace) {
    manager->Init(100.0f, 100.0f);
    // The workspace's bottom is 300 + 1200 units below the top; the view
    // reaches 150 units above the workspace.
    EXPECT_FLOAT_EQ(manager->DefaultRect().y, 1.0f - 1500.0f / 1920.0f);
    EXPECT_FLOAT_EQ(manager->DefaultRect().height, 0.703125f);
    EXPECT_FLOAT_EQ(manager->DefaultRect().width, 1.0f);
    EXPECT_EQ(camera->rect(), manager->DefaultRect());
    EXPECT_FLOAT_EQ(manager->DefaultOrtoSize(), 1.25f);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 1.25f);
    // The longer side of the picture spans 2 units, so 100 cells make 50 a unit, and 1.92 cells /
    // 50 = 0.0384. The loupe and its camera must receive the same value, or the magnified cells
    // would not match the zoom range.
    EXPECT_FLOAT_EQ(manager->Precision(), 0.0384f);
    EXPECT_FLOAT_EQ(loupe->Precision(), 0.0384f);
    EXPECT_FLOAT_EQ(loupeCamera->orthographicSize(), 0.0384f);
    EXPECT_NEAR(manager->MaxZoom(), 12.056f, 0.001f);
    EXPECT_FLOAT_EQ(manager->RecommendMaxZoom(), manager->MaxZoom() + 0.5f);
    EXPECT_EQ(CameraPosition(), glm::vec3(0.0f, 0.0f, -10.0f));
}

// The offsets of 100 and 200 add up to the 300 units of the plain layout, so the viewport must
// come out the same. Reading only the workspace's own position would place it 100 units too high.
TEST_F(CameraManagerTest, AncestorsBelowTheCanvasAddTheirOffsets) {
    // The workspace inside a window panel that sits 100 units lower.
    engine::GameObject* window = engine::ui::CreateUiObject("Window", canvasObject);
    viewtest::TopLeft(window, {0.0f, -100.0f}, {1080.0f, 1700.0f});
    workspace->transform().SetParent(&window->transform(), false);
    workspace->SetAnchoredPosition({0.0f, -200.0f});
    manager->Init(100.0f, 100.0f);
    EXPECT_FLOAT_EQ(manager->DefaultRect().y, 1.0f - 1500.0f / 1920.0f);
    EXPECT_FLOAT_EQ(manager->DefaultRect().height, 0.703125f);
}

// The longer side runs from -1 to 1 and the other shrinks in proportion: 100 x 50 gives a half
// height of 0.5. The zoomed bounds add 0.9 at each side, 0.7 below and 1.1 above. The 7 x 7 case
// shows that the shape counts and the number of cells does not.
TEST_F(CameraManagerTest, BoundsFollowThePictureShape) {
    struct Case {
        float w, h;
        engine::Rect zero, zoomed;
    };
    const Case cases[] = {
        {100, 100, {-1.0f, -1.0f, 2.0f, 2.0f}, engine::Rect::MinMax(-1.9f, -1.7f, 1.9f, 2.1f)},
        {7, 7, {-1.0f, -1.0f, 2.0f, 2.0f}, engine::Rect::MinMax(-1.9f, -1.7f, 1.9f, 2.1f)},
        {100, 50, {-1.0f, -0.5f, 2.0f, 1.0f}, engine::Rect::MinMax(-1.9f, -1.2f, 1.9f, 1.6f)},
        {40, 80, {-0.5f, -1.0f, 1.0f, 2.0f}, engine::Rect::MinMax(-1.4f, -1.7f, 1.4f, 2.1f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        // The same manager takes one picture after another, so Init has to replace the bounds and
        // precision of the previous picture completely.
        manager->Init(c.w, c.h);
        const engine::Rect& zero = manager->ZeroBounds();
        const engine::Rect& zoomed = manager->Bounds();
        EXPECT_FLOAT_EQ(zero.xMin(), c.zero.xMin());
        EXPECT_FLOAT_EQ(zero.yMin(), c.zero.yMin());
        EXPECT_FLOAT_EQ(zero.xMax(), c.zero.xMax());
        EXPECT_FLOAT_EQ(zero.yMax(), c.zero.yMax());
        EXPECT_NEAR(zoomed.xMin(), c.zoomed.xMin(), 1e-5f);
        EXPECT_NEAR(zoomed.yMin(), c.zoomed.yMin(), 1e-5f);
        EXPECT_NEAR(zoomed.xMax(), c.zoomed.xMax(), 1e-5f);
        EXPECT_NEAR(zoomed.yMax(), c.zoomed.yMax(), 1e-5f);
        // The loupe shows 3.84 cells from edge to edge on a phone.
        EXPECT_FLOAT_EQ(manager->Precision(), 1.92f / (std::max(c.w, c.h) / 2.0f));
    }
}

// ChangeZoom multiplies the current zoom and then clamps it. After the refused 0.5 the zoom is 1,
// so a factor of 3 gives 3 and not 1.5.
TEST_F(CameraManagerTest, ZoomStaysBetweenOneAndMaxZoom) {
    manager->Init(100.0f, 100.0f);
    manager->ChangeZoom(0.5f);
    EXPECT_FLOAT_EQ(manager->Zoom(), 1.0f);
    manager->ChangeZoom(3.0f);
    EXPECT_FLOAT_EQ(manager->Zoom(), 3.0f);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 1.25f / 3.0f);
    manager->ChangeZoom(1000.0f);
    EXPECT_FLOAT_EQ(manager->Zoom(), manager->MaxZoom());
    // Factors that are no number would reach the orthographic size.
    for (float bad : {0.0f, -2.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        // The zoom stands at its maximum here, so a zero or negative factor that was clamped
        // instead of ignored would show as a fall to 1.
        manager->ChangeZoom(bad);
        EXPECT_FLOAT_EQ(manager->Zoom(), manager->MaxZoom()) << bad;
    }
    EXPECT_TRUE(std::isfinite(camera->orthographicSize()));
}

// A step back divides by 1.1, so it undoes a step forward exactly: 2 x 1.1 = 2.2, and 2.2 / 1.1 =
// 2. Multiplying by 0.9 would give 1.98 and drift with every pair of steps.
TEST_F(CameraManagerTest, OneWheelStepIsTenPercent) {
    manager->Init(100.0f, 100.0f);
    manager->ChangeZoom(2.0f);
    manager->Scroll(1.0f);
    EXPECT_FLOAT_EQ(manager->Zoom(), 2.2f);
    manager->Scroll(-1.0f);
    EXPECT_FLOAT_EQ(manager->Zoom(), 2.0f);
    manager->Scroll(-1.0f);
    EXPECT_FLOAT_EQ(manager->Zoom(), 2.0f / 1.1f);
    // A huge step still has to end at the limit, not be dropped or leave a zoom that is not
    // finite.
    manager->Scroll(1.0e30f);
    EXPECT_FLOAT_EQ(manager->Zoom(), manager->MaxZoom());
}

TEST_F(CameraManagerTest, ThePictureFollowsTheFingerWithinItsBounds) {
    // 50 x 100 cells: one world unit wide, narrower than the 2-unit view.
    manager->Init(50.0f, 100.0f);
    manager->Move({300.0f, 0.0f});
    EXPECT_FLOAT_EQ(CameraPosition().x, 0.0f);  // centred, not draggable sideways

    // At zoom 4 the view is 0.625 units high and 0.5 wide, narrower than the picture, so dragging
    // sideways becomes possible.
    manager->ChangeZoom(4.0f);
    // 1350 pixels of viewport show 2 x 1.25 / 4 world units.
    manager->Move({-100.0f, 50.0f});
    // The camera moves against the finger so that the picture moves with it: 100 pixels left shift
    // the camera right by 100 x 0.625 / 1350, about 0.046 units.
    EXPECT_NEAR(CameraPosition().x, 100.0f * 0.625f / 1350.0f, 1e-6f);
    EXPECT_NEAR(CameraPosition().y, -50.0f * 0.625f / 1350.0f, 1e-6f);
    EXPECT_EQ(CameraPosition().z, -10.0f);
    // Far away the view stops 0.9 beyond the sides, 0.7 below, 1.1 above.
    const float halfW = 0.625f * 1080.0f / 1350.0f / 2.0f, halfH = 0.3125f;
    // It is the edge of the view that stops at the bound, not its centre. With a half width of
    // 0.25 the camera halts at 1.4 - 0.25 = 1.15, and with a half height of 0.3125 at 2.1 - 0.3125
    // = 1.7875.
    manager->Move({-1.0e6f, -1.0e6f});
    EXPECT_NEAR(CameraPosition().x + halfW, 0.5f + 0.9f, 3e-5f);
    EXPECT_NEAR(CameraPosition().y + halfH, 1.0f + 1.1f, 3e-5f);
    manager->Move({1.0e6f, 1.0e6f});
    EXPECT_NEAR(CameraPosition().x - halfW, -0.5f - 0.9f, 3e-5f);
    EXPECT_NEAR(CameraPosition().y - halfH, -1.0f - 0.7f, 3e-5f);
    EXPECT_EQ(CameraPosition().z, -10.0f);
}

// The depth is spoiled before Init and again before each step, so every one of these calls has to
// write -10 itself and cannot rely on an earlier one having done so.
TEST_F(CameraManagerTest, CameraStaysAtMinusTenAfterEveryUpdate) {
    camera->transform().SetPosition({0.3f, 0.2f, 4.0f});
    manager->Init(30.0f, 20.0f);
    EXPECT_EQ(CameraPosition().z, -10.0f);
    Frames(1);  // the update once the layout has settled
    EXPECT_EQ(CameraPosition().z, -10.0f);
    // The unary plus turns each lambda into a plain function pointer. Without it each would have a
    // type of its own and the list could not be deduced.
    for (auto step : {+[](tesselka::CameraManager& m) { m.ChangeZoom(2.0f); },
                      +[](tesselka::CameraManager& m) { m.Move({5.0f, 7.0f}); },
                      +[](tesselka::CameraManager& m) { m.Scroll(-1.0f); },
                      +[](tesselka::CameraManager& m) { m.MoveView({3.0f, 1.0f}); }}) {
        camera->transform().SetPosition({CameraPosition().x, CameraPosition().y, 1.0f});
        step(*manager);
        EXPECT_EQ(CameraPosition().z, -10.0f);
    }
}

TEST_F(CameraManagerTest, AZoomPastTheRecommendedOneSpringsBackInThreeFrames) {
    // A lower workspace: the view is wide, so the zoom range is larger.
    workspace->SetSizeDelta({1080.0f, 1000.0f});
    manager->Init(100.0f, 100.0f);
    manager->ChangeZoom(1000.0f);
    const float high = manager->Zoom();
    // EndZoom acts only above RecommendMaxZoom, which lies 0.5 over MaxZoom, so a zoom resting at
    // MaxZoom is left alone.
    manager->EndZoom();  // at MaxZoom: nothing to do
    Frames(3);
    EXPECT_FLOAT_EQ(manager->Zoom(), high);

    // The workspace grows: the range shrinks under the zoom.
    workspace->SetSizeDelta({1080.0f, 1200.0f});
    // A factor of 1 leaves the zoom as it is but makes the manager measure the workspace again.
    // The zoom is not pulled down to the new maximum here, which leaves EndZoom something to
    // spring back from.
    manager->ChangeZoom(1.0f);
    ASSERT_NEAR(manager->MaxZoom(), 12.056f, 0.001f);
    ASSERT_GT(high, manager->RecommendMaxZoom());
    const float target = manager->RecommendMaxZoom();
    // Negative, since the target lies below the starting zoom.
    const float step = (target - high) / 3.0f;
    manager->EndZoom();
    // The first third is applied inside EndZoom itself and the other two by the next two frames.
    EXPECT_FLOAT_EQ(manager->Zoom(), high + step);
    Frames(1);
    EXPECT_FLOAT_EQ(manager->Zoom(), high + 2.0f * step);
    Frames(1);
    EXPECT_NEAR(manager->Zoom(), target, 1e-4f);
    // Once the target is reached the spring must be over; a further step would carry the zoom
    // below it.
    Frames(3);
    EXPECT_NEAR(manager->Zoom(), target, 1e-4f);
}

// A point p keeps its place on the screen if (p - camera) x zoom stays equal to p, as the camera
// starts at the origin with zoom 1. Hence camera = p x (1 - 1 / zoom), which must hold halfway
// through the animation as well as at its end.
TEST_F(CameraManagerTest, AnimatedZoomReachesMaxZoomKeepingThePointInPlace) {
    manager->Init(100.0f, 100.0f);
    Frames(1);
    const glm::vec2 point(0.2f, 0.1f);
    manager->ZoomTo(point);
    Frames(9);  // 0.15 s of 0.3
    EXPECT_GT(manager->Zoom(), 1.0f);
    EXPECT_LT(manager->Zoom(), manager->MaxZoom());
    EXPECT_NEAR(CameraPosition().x, point.x * (1.0f - 1.0f / manager->Zoom()), 1e-5f);
    // 21 frames in all, 0.35 s, so the animation has run out.
    Frames(12);
    EXPECT_FLOAT_EQ(manager->Zoom(), manager->MaxZoom());
    EXPECT_NEAR(CameraPosition().x, point.x * (1.0f - 1.0f / manager->MaxZoom()), 1e-5f);
    EXPECT_NEAR(CameraPosition().y, point.y * (1.0f - 1.0f / manager->MaxZoom()), 1e-5f);
    EXPECT_EQ(CameraPosition().z, -10.0f);
}

// The loupe finds its point by hitting the board's collider, which covers -1 to 1 on both axes
// around the origin.
TEST_F(CameraManagerTest, LoupeGoesToTheBoardPointUnderTheFingerOnly) {
    engine::GameObject* board = engine::GameObject::Create("Board");
    board->AddComponent<engine::BoxCollider>()->SetSize({2.0f, 2.0f, 0.01f});
    manager->Init(100.0f, 100.0f);
    manager->SwitchLoupeOnOff(true);
    EXPECT_TRUE(loupe->gameObject().ActiveSelf());
    EXPECT_TRUE(loupeCamera->gameObject().ActiveSelf());

    // The viewport's centre row is 420 + 675 pixels up; the view's centre
    // is the world origin.
    manager->UpdateLoupe({540.0f, 1095.0f});
    EXPECT_NEAR(loupeCamera->transform().Position().x, 0.0f, 1e-5f);
    EXPECT_NEAR(loupeCamera->transform().Position().y, 0.0f, 1e-5f);
    EXPECT_EQ(loupeCamera->transform().Position().z, -10.0f);
    // 135 pixels right: 135 x 2.5 / 1350 world units.
    manager->UpdateLoupe({675.0f, 1095.0f});
    EXPECT_NEAR(loupeCamera->transform().Position().x, 0.25f, 1e-5f);
    // Beside the board nothing is hit: the loupe stays.
    const glm::vec3 before = loupeCamera->transform().Position();
    const glm::vec3 panel = loupe->transform().LocalPosition();
    // 650 pixels above the centre is about 1.2 units: past the board's edge at 1, though still
    // inside the viewport, whose top row is 1770.
    manager->UpdateLoupe({540.0f, 1095.0f + 1300.0f * 0.5f});
    EXPECT_EQ(loupeCamera->transform().Position(), before);
    EXPECT_EQ(loupe->transform().LocalPosition(), panel);

    manager->SwitchLoupeOnOff(false);
    EXPECT_FALSE(loupe->gameObject().ActiveSelf());
    EXPECT_FALSE(loupeCamera->gameObject().ActiveSelf());
}

// Both links must be cleared before Init, which works out the framing. The full height then
// counts, and the size of 1920 / 1080 still keeps the view 2 units wide.
TEST_F(CameraManagerTest, WithoutAWorkspaceTheViewIsTheWholeScreen) {
    manager->m_cameraSpace = nullptr;
    manager->m_canvasRectTransform = nullptr;
    manager->Init(100.0f, 100.0f);
    EXPECT_EQ(manager->DefaultRect(), engine::Rect(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_FLOAT_EQ(manager->DefaultOrtoSize(), 1920.0f / 1080.0f);
    EXPECT_GT(manager->MaxZoom(), 1.0f);
}

}  // namespace

TEST_F(CameraManagerTest, TheOrientatableCameraLeavesBandsForTheUiAndMovesNoViewport) {
    struct Case {
        tesselka::DeviceOrientation orientation;
        float uiSize, topUiSize;
        engine::Rect expected;
    };
    using O = tesselka::DeviceOrientation;
    // The canvas is 1080 x 1920: bands are shares of 1920.
    const float portraitBottom = 300.0f / 1920.0f - 0.005f;
    // In portrait the bottom band is the UI share less 0.005, and the top band is taken off the
    // height. In landscape the band lies on the right, is the share plus 0.005, and the top size
    // is ignored. With no UI size a band of 0.01 remains.
    const std::vector<Case> cases = {
        {O::Portrait, 300.0f, 200.0f, {0.0f, portraitBottom, 1.0f, 1.0f - portraitBottom - 200.0f / 1920.0f}},
        {O::PortraitUpsideDown, 300.0f, 0.0f, {0.0f, portraitBottom, 1.0f, 1.0f - portraitBottom}},
        {O::Portrait, 0.0f, 0.0f, {0.0f, 0.01f, 1.0f, 0.99f}},
        {O::LandscapeLeft, 300.0f, 200.0f, {0.0f, 0.0f, 1.0f - (300.0f / 1920.0f + 0.005f), 1.0f}},
        {O::LandscapeRight, 0.0f, 200.0f, {0.0f, 0.0f, 0.99f, 1.0f}},
    };
    for (const Case& c : cases) {
        engine::GameObject* object = engine::GameObject::Create("OrientatableCamera");
        auto* own = object->AddComponent<engine::Camera>();
        auto* oriented = object->AddComponentWith<tesselka::OrientatableCamera>([&](tesselka::OrientatableCamera& o) {
            o.m_canvas = canvas;
            o.m_uiSize = c.uiSize;
            o.m_topUiSize = c.topUiSize;
        });
        EXPECT_EQ(oriented->MainCamera(), own);
        oriented->OnOrientationChanged(c.orientation);
        const engine::Rect r = oriented->CameraRect();
        EXPECT_FLOAT_EQ(r.x, c.expected.x);
        EXPECT_FLOAT_EQ(r.y, c.expected.y);
        EXPECT_FLOAT_EQ(r.width, c.expected.width);
        EXPECT_FLOAT_EQ(r.height, c.expected.height);
        // Lying flat keeps the last layout; no camera's viewport moves.
        for (O still : {O::FaceUp, O::FaceDown, O::Unknown}) {
            oriented->OnOrientationChanged(still);
            EXPECT_EQ(oriented->CameraRect(), r);
        }
        // The layout is only reported through CameraRect; the camera on the same object keeps its
        // full viewport.
        EXPECT_EQ(own->rect(), engine::Rect(0.0f, 0.0f, 1.0f, 1.0f));
        engine::Destroy(object);
    }
    // Created, it lays out for portrait at once.
    engine::GameObject* object = engine::GameObject::Create("OrientatableCamera");
    object->AddComponent<engine::Camera>();
    // The fields are set in the callback because the first layout happens during creation; values
    // assigned afterwards would come too late for it.
    auto* oriented = object->AddComponentWith<tesselka::OrientatableCamera>([&](tesselka::OrientatableCamera& o) {
        o.m_canvas = canvas;
        o.m_uiSize = 300.0f;
    });
    EXPECT_FLOAT_EQ(oriented->CameraRect().y, portraitBottom);
}
