// The 3D workbook as the player sees it, on the flat 8 x 8 stripes model:
// the window settled around the model (back and share at the top, the
// bulb and the palette at the bottom, the model in the band between), then
// the two coral rows at the bottom colored with the bulb on and cream
// chosen, and the 400 x 400 snapshot the autosave keeps as the preview.

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "engine/codec/Image.h"
#include "engine/storage/Paths.h"
#include "engine/ui/Button.h"
#include "src/core/services/NavigationService.h"
#include "src/core/settings/AppData.h"
#include "src/core/settings/AppPathsConfig.h"
#include "src/core/works/SavedWorksList.h"
#include "src/library/FreeImageSaver.h"
#include "src/workbook2d/ColorImage.h"
#include "src/workbook3d/CamShot.h"
#include "src/workbook3d/GameController.h"
#include "src/workbook3d/GameScene.h"
#include "src/workbook3d/Loader3D.h"
#include "src/workbook3d/NewWorkbook3D.h"
#include "src/workbook3d/ProgressManager.h"
#include "src/workbook3d/Workbook3DScene.h"
#include "tests/support/TestFiles.h"
#include "tests/ui/UiGlScreen.h"

namespace tesselka::testing {
namespace {

class Visit3DScreens : public UiGlTest {
protected:
    void SetUp() override {
        UiGlTest::SetUp();
        NavigationService::ResetForTesting();
        Loader3D::CurrentIndex = 0;
        AppPathsConfig::Init();
        std::filesystem::create_directories(AppPathsConfig::SavesPath());
        m_store.Init();
        ProgressManager::SetStoreForTesting(&m_store);
        CamShot::SetRenderStep([](engine::Camera& camera, int side, bool antialiasing) {
            return FreeImageSaver::MakePngFromOurVirtualThingy(side, side, side, 1.0f, &camera, antialiasing);
        });
        AppData::SetTutorialCompleted(true);
        RegisterWorkbook3DScene(Rt());
        GameScene::LeaveAfterFailure = [this] { ++m_left; };
    }
    void TearDown() override {
        GameScene::LeaveAfterFailure = nullptr;
        CamShot::SetRenderStep(nullptr);
        ProgressManager::SetStoreForTesting(nullptr);
        NavigationService::ResetForTesting();
        UiGlTest::TearDown();
    }

    void OpenStripes() {
        CashImage image;
        image.Bytes = testsupport::ReadBytes(engine::storage::Paths::BuiltinFolder() / "models" / "stripes.png.vox");
        ASSERT_FALSE(image.Bytes.empty()) << "no sample model (the builtin_content target writes them)";
        auto model = std::make_shared<CashImage3D>(std::move(image));
        NavigationService::Navigate(
            std::make_shared<GameNavigationArgs>(std::make_shared<ImageInfo>("stripes"), model, nullptr, ImageOpenType::New),
            true);
        Frames(60, 1 / 60.0f);
        ASSERT_EQ(m_left, 0);
        ASSERT_EQ(GameController::Instance()->VoxCubeItems().size(), 64u);
    }
    // Chooses number n as a tap on its swatch does.
    void Choose(int number) {
        for (ColorImage* cell : engine::FindObjectsOfType<ColorImage>(true)) {
            if (cell->ColorIndex() != number) continue;
            auto buttons = cell->gameObject().GetComponentsInChildren<engine::ui::Button>(true);
            ASSERT_FALSE(buttons.empty());
            buttons.front()->OnClick().Invoke();
            return;
        }
        FAIL() << "no swatch of number " << number;
    }

    SavedWorksList m_store;
    int m_left = 0;
};

TEST_F(Visit3DScreens, TheWindowOpensAroundTheModelAndTheSnapshotShowsItsColours) {
    OpenStripes();
    ExpectMatchesReference(Grab(), "vox_window_start");

    // The coral rows: the number of the bottom-left cube.
    GameController* controller = GameController::Instance();
    const int coral = controller->VoxCubeItems().front()->ColorIndex;
    Choose(coral);
    Frames(2, 1 / 60.0f);
    int colored = 0;
    for (const auto& cube : controller->VoxCubeItems()) {
        if (cube->ColorIndex != coral || cube->transform().Position().y > -2.0f) continue;
        controller->TapCube(cube->gameObject(), false);
        ++colored;
    }
    EXPECT_EQ(colored, 16);
    AppData::SetBulbMode(true);
    Choose(coral == 1 ? 2 : 1);
    Frames(30, 1 / 60.0f);
    ExpectMatchesReference(Grab(), "vox_window_painted_bulb");

    bool saved = false;
    ProgressManager::Instance()->SaveWork([&saved](std::shared_ptr<SavedWorkData3D> record) {
        saved = true;
        ASSERT_NE(record, nullptr);
        auto preview = engine::codec::DecodeImage(record->Preview());
        ASSERT_TRUE(preview.has_value()) << "the preview is a JPEG";
        EXPECT_EQ(preview->width, 400);
        EXPECT_EQ(preview->height, 400);
        ExpectMatchesReference(Screenshot{preview->width, preview->height, preview->pixels}, "vox_snapshot_400");
    });
    EXPECT_TRUE(saved);
}

}  // namespace
}  // namespace tesselka::testing
