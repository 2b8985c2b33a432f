// The 3D scene from the navigation to a loaded model: cubes under "3DVox",
// palette and counts with the controller, the cameras sized for the model
// and the numbers faded for the main camera's size; a visit that cannot
// start goes back to the library.

#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/runtime/GameObject.h"
#include "src/core/services/NavigationService.h"
#include "src/workbook3d/GameController.h"
#include "src/workbook3d/GameScene.h"
#include "src/workbook3d/Workbook3DScene.h"
#include "tests/support/TestRuntime.h"
#include "tests/workbook3d/VoxTestFile.h"

namespace {

using tesselka::GameController;
using tesselka::GameScene;
using namespace voxtest;

// A solid block of side n (file axes), two colours in layers.
Bytes Block(int n) {
    // Layers below half the side get entry 2, the rest entry 3: for side 4, z 0 and 1 against z 2
    // and 3. The inside is filled too, so the loader has hidden voxels to leave out.
    std::vector<Voxel> voxels;
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            for (int z = 0; z < n; ++z)
                voxels.push_back({static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(z),
                                  static_cast<std::uint8_t>(z < n / 2 ? 2 : 3)});
    return File(Concat({Size(n, n, n), Xyzi(voxels)}));
}

// Opens the scene by real navigation and counts in left how often a visit gives up, instead of
// going back to the library.
class GameSceneTest : public testsupport::RuntimeTest {
protected:
    GameSceneTest() {
        tesselka::NavigationService::ResetForTesting();
        tesselka::RegisterWorkbook3DScene(Rt());
        GameScene::LeaveAfterFailure = [this] { ++left; };
    }
    ~GameSceneTest() override {
        // The hook is static and captures this fixture, so it must be cleared before the fixture
        // is gone; a later failure would otherwise call into a dead object.
        GameScene::LeaveAfterFailure = nullptr;
        tesselka::NavigationService::ResetForTesting();
    }

    // Navigates with the model as a new work and runs twelve frames for the scene to load and
    // start. The model is returned so that a test can check that the controller holds the same
    // object.
    std::shared_ptr<tesselka::CashImage3D> Open(const Bytes& vox) {
        tesselka::CashImage image;
        image.Bytes = vox;
        auto model = std::make_shared<tesselka::CashImage3D>(std::move(image));
        tesselka::NavigationService::Navigate(
            std::make_shared<tesselka::GameNavigationArgs>(std::make_shared<tesselka::ImageInfo>(), model, nullptr,
                                                           tesselka::ImageOpenType::New),
            true);
        Frames(12);
        return model;
    }
    // Gives null when no object has the name; the size checks use the result directly, so the
    // cameras must exist by then.
    static engine::Camera* CameraNamed(const char* name) {
        engine::GameObject* object = engine::GameObject::Find(name);
        return object ? object->GetComponent<engine::Camera>() : nullptr;
    }

    int left = 0;
};

TEST_F(GameSceneTest, AModelLoadsIntoCubesWithCamerasForItsSize) {
    struct Case {
        int side;
        float camSize, snapshot, main, fade;
    };
    // Side 16 has the diagonal 16 * sqrt(3) = 27.71; the snapshot size is half of it, the main
    // size two thirds. A main size of 18.48 is above 15, so the numbers are clear, and 4.62 is
    // below 5, so they are opaque.
    for (const Case& c : {Case{16, 27.71f, 13.86f, 18.48f, 0.0f}, Case{4, 6.93f, 3.46f, 4.62f, 1.0f}}) {
        SCOPED_TRACE(c.side);
        auto model = Open(Block(c.side));
        ASSERT_EQ(left, 0);
        GameScene* scene = GameScene::Instance();
        ASSERT_NE(scene, nullptr);
        EXPECT_TRUE(scene->Started());
        EXPECT_NEAR(model->CamSize(), c.camSize, 0.005f);
        // Only the shell becomes cubes: 16^3 - 14^3 = 1352 for side 16, and 4^3 - 2^3 = 56 for
        // side 4.
        const int cubes = c.side * c.side * c.side - (c.side - 2) * (c.side - 2) * (c.side - 2);
        EXPECT_EQ(model->CubesCount(), cubes);
        GameController* controller = GameController::Instance();
        EXPECT_EQ(controller->Vox(), model);
        EXPECT_EQ(controller->Colors().size(), 2u);
        ASSERT_EQ(controller->VoxCubeItems().size(), static_cast<std::size_t>(cubes));
        EXPECT_EQ(engine::GameObject::Find("3DVox")->transform().Children().size(), static_cast<std::size_t>(cubes));
        EXPECT_NEAR(CameraNamed("SaveCamera")->orthographicSize(), c.snapshot, 0.005f);
        EXPECT_NEAR(CameraNamed("VideoCamera")->orthographicSize(), c.snapshot, 0.005f);
        engine::Camera* main = CameraNamed("Main Camera");
        EXPECT_NEAR(main->orthographicSize(), c.main, 0.005f);
        EXPECT_EQ(main->transform().Position(), glm::vec3(0.0f));
        const glm::vec3 euler = main->transform().EulerAngles();
        EXPECT_NEAR(euler.x, 22.0f, 1e-3f);
        // Adding 360 before the remainder makes -35 and 325 the same angle, so the check does not
        // depend on how the yaw is expressed.
        EXPECT_NEAR(std::fmod(euler.y + 360.0f, 360.0f), 325.0f, 1e-3f);
        EXPECT_EQ(controller->VoxCubeItems().front()->NumberMaterial()->color().a, c.fade);
    }
}

// Three visits fail in turn: no bytes, a model of zero width, and arguments of the plain base
// type. The counter is not reset between them, so it must read 1, 2 and 3, one leave per failed
// visit.
TEST_F(GameSceneTest, AVisitThatCannotStartGoesBackToTheLibrary) {
    {
        testsupport::LogCapture log(engine::LogType::Error);
        Open({});
        EXPECT_TRUE(log.Contains("[MVVoxModel] Invalid file path or data"));
        EXPECT_EQ(left, 1);
    }
    {
        testsupport::LogCapture log(engine::LogType::Error);
        Open(File(Size(0, 1, 1)));
        EXPECT_EQ(left, 2);
        EXPECT_TRUE(GameController::Instance()->VoxCubeItems().empty());
    }
    {
        testsupport::LogCapture log(engine::LogType::Error);
        tesselka::NavigationService::Navigate(std::make_shared<tesselka::NavigationArgs>(tesselka::SceneType::Game, "3DScene"),
                                              true);
        Frames(12);
        EXPECT_TRUE(log.Contains("3DScene opened without its navigation arguments"));
        EXPECT_EQ(left, 3);
    }
}

}  // namespace
