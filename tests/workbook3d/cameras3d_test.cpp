// The voxel workbook's cameras: the start sizes for a model's box, the
// start pose whose near plane lies behind the model's centre, the viewport
// fitted to the window's free space, and the tap's ray cast to a cube.

#include <cmath>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "src/core/catalog/CashImage3D.h"
#include "src/workbook3d/CameraManager3D.h"
#include "src/workbook3d/TouchManager.h"
#include "src/workbook3d/VoxConstants.h"
#include "tests/workbook3d/InputView3D.h"

namespace {

using tesselka::CameraManager3D;

float Diagonal(std::int32_t x, std::int32_t y, std::int32_t z) {
    tesselka::CashImage3D record;
    const std::vector<std::int32_t> used;
    const std::vector<std::int32_t> counts(256, 0);
    record.Init(x, y, z, used, counts);
    return record.CamSize();
}

TEST(CameraSizes, FollowTheModelBoxsDiagonal) {
    struct Case {
        std::int32_t x, y, z;
        float camSize, snapshot, main;
    };
    const Case cases[] = {{16, 16, 16, 27.71f, 13.86f, 18.48f}, {4, 4, 4, 6.93f, 3.46f, 4.62f}, {10, 20, 30, 37.42f, 18.71f, 24.94f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        const float camSize = Diagonal(c.x, c.y, c.z);
        EXPECT_NEAR(camSize, c.camSize, 0.005f);
        const CameraManager3D::CameraSizes sizes = CameraManager3D::SizesFor(camSize);
        EXPECT_NEAR(sizes.snapshot, c.snapshot, 0.005f);
        EXPECT_NEAR(sizes.main, c.main, 0.005f);
    }
}

class Cameras3DTest : public view3d::InputView3D {
protected:
    engine::GameObject* Cube(glm::vec3 position, const char* tag = tesselka::VoxConstants::Tag) {
        engine::GameObject* cube = engine::GameObject::Create("Voxel");
        cube->SetTag(tag);
        cube->transform().SetPosition(position);
        cube->AddComponent<engine::BoxCollider>();
        return cube;
    }
};

TEST_F(Cameras3DTest, TheStartPoseSeesAndHitsTheHalfOfTheModelBehindTheCamera) {
    EXPECT_EQ(camera->transform().Position(), glm::vec3(0.0f));
    const glm::vec3 forward = camera->transform().Forward();
    EXPECT_NEAR(glm::degrees(std::asin(-forward.y)), 22.0f, 1e-3f) << "looking down by the pitch";
    EXPECT_LT(camera->nearClipPlane(), -view3d::kCamSize16 / 2.0f) << "the model's far half lies behind the camera";

    auto* touch = engine::GameObject::Create("TouchManager")->AddComponent<tesselka::TouchManager>();
    ASSERT_EQ(touch->cam.Get(), camera) << "found by the object's name";
    // A cube at the model's corner nearest the viewer, behind the camera's
    // plane, and one in front of the plane along the same line of sight.
    engine::GameObject* behind = Cube(-forward * 12.0f + glm::vec3(2.0f, 0.0f, 0.0f));
    engine::GameObject* ahead = Cube(forward * 6.0f + glm::vec3(2.0f, 0.0f, 0.0f));
    const glm::vec3 screen = camera->WorldToScreenPoint(behind->transform().Position());
    EXPECT_EQ(touch->CubeAt(glm::vec2(screen)), behind) << "the nearest to the viewer wins";
    behind->SetActive(false);
    EXPECT_EQ(touch->CubeAt(glm::vec2(screen)), ahead);
}

TEST_F(Cameras3DTest, ATapGoesToTheTapRuleOnlyForATaggedCubeUnderThePoint) {
    auto* touch = engine::GameObject::Create("TouchManager")->AddComponent<tesselka::TouchManager>();
    std::vector<std::pair<engine::GameObject*, bool>> taps;
    touch->SetTapRule([&](engine::GameObject& cube, bool vibrate) { taps.emplace_back(&cube, vibrate); });
    engine::GameObject* cube = Cube({0.0f, 0.0f, 0.0f});
    engine::GameObject* other = Cube({6.0f, 0.0f, 0.0f}, "Untagged");
    const glm::vec3 centre = camera->WorldToScreenPoint(glm::vec3(0.0f));
    const glm::vec3 side = camera->WorldToScreenPoint(glm::vec3(6.0f, 0.0f, 0.0f));
    touch->CheckCube(centre.x, centre.y, true);
    touch->CheckCube(centre.x, centre.y, false);
    touch->CheckCube(side.x, side.y, true);   // another tag
    touch->CheckCube(10.0f, 10.0f, true);     // nothing there
    ASSERT_EQ(taps.size(), 2u);
    EXPECT_EQ(taps[0], std::make_pair(cube, true));
    EXPECT_EQ(taps[1], std::make_pair(cube, false));
    EXPECT_EQ(touch->hit.gameObject(), nullptr) << "the last cast found nothing";
    (void)other;

    // Without a tap rule a hit does nothing; without a camera nothing is cast.
    touch->SetTapRule(nullptr);
    touch->CheckCube(centre.x, centre.y, true);
    touch->cam = nullptr;
    EXPECT_EQ(touch->CubeAt(glm::vec2(centre)), nullptr);
}

TEST_F(Cameras3DTest, TheViewportFitsTheFreeSpaceBelowTheWindowsTop) {
    // The window, anchored 100 below the canvas top, holds the free space
    // 200 below its own top, 1200 high.
    engine::GameObject* window = engine::ui::CreateUiObject("Workbook3DWindow", canvasObject);
    auto* windowRect = engine::ui::RectTransform::Of(*window);
    windowRect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    windowRect->SetPivot({0.5f, 1.0f});
    windowRect->SetSizeDelta({0.0f, 1600.0f});
    windowRect->SetAnchoredPosition({0.0f, -100.0f});
    engine::GameObject* space = engine::ui::CreateUiObject("CameraSpace", window);
    auto* spaceRect = engine::ui::RectTransform::Of(*space);
    spaceRect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    spaceRect->SetPivot({0.5f, 1.0f});
    spaceRect->SetSizeDelta({0.0f, 1200.0f});
    spaceRect->SetAnchoredPosition({0.0f, -200.0f});

    auto* manager = engine::GameObject::Create("CameraManager3D")->AddComponentWith<CameraManager3D>([&](CameraManager3D& m) {
        m.m_camera = camera;
        m.m_cameraSpace = spaceRect;
        m.m_canvasRectTransform = canvas->GetRectTransform();
    });
    manager->Init();
    const engine::Rect& rect = camera->rect();
    EXPECT_FLOAT_EQ(rect.x, 0.0f);
    EXPECT_FLOAT_EQ(rect.width, 1.0f);
    EXPECT_FLOAT_EQ(rect.y, 1.0f - (1200.0f + 300.0f) / 1920.0f);
    EXPECT_FLOAT_EQ(rect.height, 1200.0f / 1920.0f);
    // The free space's top edge is the viewport's top, 300 below the canvas's.
    EXPECT_FLOAT_EQ((rect.y + rect.height) * 1920.0f, 1920.0f - 300.0f);

    // Without a free space the camera keeps its viewport.
    camera->SetRect(engine::Rect(0.0f, 0.0f, 1.0f, 1.0f));
    manager->m_cameraSpace = nullptr;
    testsupport::LogCapture log(engine::LogType::Warning);
    manager->Init();
    EXPECT_FLOAT_EQ(camera->rect().y, 0.0f);
    EXPECT_FLOAT_EQ(camera->rect().height, 1.0f);
    EXPECT_EQ(log.Messages().size(), 1u);
}

}  // namespace
