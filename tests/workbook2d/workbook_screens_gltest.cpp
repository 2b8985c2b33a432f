// The whole 2D workbook as the player sees it on a 540 x 960 screen, built
// as "2DScene" builds it: a 40 x 40 picture of six colours framed between
// the top panel and the palette, after taps of the finger painted right
// cells and one wrong mark; and a held finger brushing with the loupe
// beside it. Compared with reference pictures by the rule of
// tests/ui/ScreenshotRule.h.
//
// With TESSELKA_UPDATE_UI_REFERENCES=1 the references in
// tests/workbook2d/reference are replaced (look at them before keeping them).

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/Resources.h"
#include "engine/runtime/Screen.h"
#include "engine/storage/Paths.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "src/core/settings/AppData.h"
#include "src/ui/UiTheme.h"
#include "src/ui/WindowManager.h"
#include "src/workbook2d/CameraManager.h"
#include "src/workbook2d/ColorsPage.h"
#include "src/workbook2d/ColorsPanel.h"
#include "src/workbook2d/InputReceiver.h"
#include "src/workbook2d/Loupe.h"
#include "src/workbook2d/NewWorkbook.h"
#include "src/workbook2d/NewWorkbookManager.h"
#include "src/workbook2d/NumberColoring.h"
#include "src/workbook2d/Workbook2DScene.h"
#include "src/workbook2d/WorkbookModel.h"
#include "tests/ui/UiGlScreen.h"

namespace tesselka::testing {
namespace {

using engine::Color32;
using engine::Input;

constexpr int kSide = 40;

// Six colours in diagonal bands of 8 x 8 blocks.
Color32 ColourAt(int x, int y) {
    static const Color32 colours[] = {{214, 69, 65, 255},  {241, 169, 59, 255}, {76, 175, 80, 255},
                                      {41, 128, 185, 255}, {142, 68, 173, 255}, {52, 73, 94, 255}};
    return colours[(x / 8 + y / 8) % 6];
}

class WorkbookScreens : public UiGlTest {
protected:
    void SetUp() override {
        UiGlTest::SetUp();
        engine::storage::Paths::SetBuiltinFolder(TESSELKA_BUILTIN_DIR);
        engine::Resources::UnloadAll();
        engine::Screen::SetSize(kScreenWidth, kScreenHeight);
        AppData::SetLoupeEnabled(true);
        AppData::SetBulbMode(false);
        AppData::SetTutorialCompleted(true);
        Input::Install(Rt());
        engine::ui::PointerInput::Clear();
        BuildWorkbook2DScene();
        BuildWorkbook2DScreen();
        Frames(1);
    }
    void TearDown() override {
        Input::Reset();
        engine::ui::PointerInput::Clear();
        engine::Resources::UnloadAll();
        WorkbookModel::ResetForTesting();
        UiGlTest::TearDown();
    }

    // What the controller does once the picture has arrived.
    void Open() {
        m_manager = NewWorkbookManager::Instance();
        ASSERT_NE(m_manager, nullptr);
        m_board = m_manager->GetNumberColoring();
        m_camera = m_manager->GetCameraManager();
        auto picture = std::make_shared<engine::Texture2D>(kSide, kSide);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) picture->SetPixel32(x, y, ColourAt(x, y));
        m_board->Init(std::make_shared<ImageInfo>("bands"), ImageOpenType::New, picture);
        for (int i = 0; i < 60 && !m_board->TilesReady(); ++i) Frames(1);
        ASSERT_TRUE(m_board->TilesReady());
        m_camera->EnableBackCamera();
        m_window = WindowManager::Instance()->OpenWorkbook<NewWorkbook>();
        ASSERT_NE(m_window, nullptr);
        m_window->RemoveVideoWaiter();
        m_window->Init(m_board->GetColors());
        m_camera->Init(kSide, kSide);
        Frames(45);  // the panels have slid in
        ASSERT_FALSE(m_window->Sliding());
    }

    glm::vec2 ScreenOf(int x, int y) const {
        const glm::vec3 scale = m_board->transform().LocalScale();
        const glm::vec3 world((-1.0f + (2.0f * x + 1.0f) / kSide) * scale.x, (-1.0f + (2.0f * y + 1.0f) / kSide) * scale.y,
                              0.0f);
        return glm::vec2(m_board->m_mainCamera->WorldToScreenPoint(world));
    }
    void Tap(glm::vec2 point) {
        Input::QueueTouchDown(0, point);
        Frames(1);
        Input::QueueTouchUp(0, point);
        Frames(1);
    }
    // Chooses a colour as the player does: a tap on its palette cell.
    void Choose(int number) {
        ColorImage* cell = m_window->m_colorsPanel->Pages()[0]->ColorImages()[static_cast<std::size_t>(number - 1)].Get();
        ASSERT_NE(cell, nullptr);
        // The overlay canvas's world space is the screen's pixels.
        const auto corners = engine::ui::RectTransform::Of(cell->gameObject())->WorldCorners();
        Tap(glm::vec2(corners[0] + corners[2]) * 0.5f);
        ASSERT_EQ(m_window->m_colorsPanel->SelectedCell(), cell);
    }
    Color32 Progress(int x, int y) const { return m_board->GetResTexture()->GetPixel32(x, y); }

    NewWorkbookManager* m_manager = nullptr;
    NumberColoring* m_board = nullptr;
    CameraManager* m_camera = nullptr;
    NewWorkbook* m_window = nullptr;
};

TEST_F(WorkbookScreens, AFortyByFortyPictureFramedBetweenThePanelsAfterPaintsAndAWrongMark) {
    Open();
    // The board lies wholly inside the picture area, the area between the panels.
    const engine::Rect viewport = m_board->m_mainCamera->pixelRect();
    const glm::vec2 low = ScreenOf(0, 0), high = ScreenOf(kSide - 1, kSide - 1);
    EXPECT_GE(low.y, viewport.y);
    EXPECT_LE(high.y, viewport.y + viewport.height);
    EXPECT_GE(low.x, 0.0f);
    EXPECT_LE(high.x, static_cast<float>(kScreenWidth));

    Choose(1);
    for (const glm::ivec2 cell : {glm::ivec2{0, 0}, {1, 0}, {2, 1}, {7, 7}}) Tap(ScreenOf(cell.x, cell.y));
    Choose(3);
    Tap(ScreenOf(16, 0));
    Tap(ScreenOf(17, 0));
    Tap(ScreenOf(12, 2)) /* number 2's cell: a wrong mark */;
    EXPECT_EQ(Progress(0, 0), ColourAt(0, 0));
    EXPECT_EQ(Progress(7, 7), ColourAt(7, 7));
    EXPECT_EQ(Progress(16, 0), ColourAt(16, 0));
    EXPECT_EQ(Progress(12, 2).a, 128) << "the wrong mark";
    Frames(20);
    ExpectMatchesReference(Grab(), "workbook_paints");
}

TEST_F(WorkbookScreens, AHeldFingerBrushesWithTheLoupeBesideIt) {
    Open();
    Choose(2);
    // Number 2's band starts at (8, 0); held there, then stroked right.
    const glm::vec2 start = ScreenOf(8, 3);
    Input::QueueTouchDown(0, start);
    Frames(12);  // 0.2 s
    auto* receiver = m_window->gameObject().GetComponentInChildren<InputReceiver>();
    ASSERT_NE(receiver, nullptr);
    ASSERT_EQ(receiver->CurrentTapState(), InputReceiver::TapState::BrushMode);
    Loupe* loupe = m_camera->Loupe();
    ASSERT_TRUE(loupe->gameObject().ActiveSelf());
    const float cell = ScreenOf(1, 0).x - ScreenOf(0, 0).x;
    for (int i = 1; i <= 4; ++i) {
        Input::QueueTouchMove(0, start + glm::vec2(cell * static_cast<float>(i), 0.0f));
        Frames(1);
    }
    for (int x = 8; x <= 12; ++x) EXPECT_EQ(Progress(x, 3), ColourAt(x, 3)) << x;
    Frames(1);
    ExpectMatchesReference(Grab(), "workbook_loupe");
    Input::QueueTouchUp(0, start + glm::vec2(cell * 4.0f, 0.0f));
    Frames(1);
    EXPECT_FALSE(loupe->gameObject().ActiveSelf());
}

}  // namespace
}  // namespace tesselka::testing
