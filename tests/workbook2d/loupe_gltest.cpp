// A held finger brushing on a 24 x 24 picture, the loupe beside it, as the
// player sees it on a 540 x 960 screen: a canvas of 1080 x 1920 units at
// half scale, the workspace band 300 units below the top and 1200 high,
// the loupe panel above the finger. Compared with its reference picture by
// the rule of tests/ui/ScreenshotRule.h (TESSELKA_UPDATE_UI_REFERENCES=1
// replaces it; look at it before keeping it).

#include <set>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/Resources.h"
#include "engine/runtime/Screen.h"
#include "engine/storage/Paths.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "src/core/settings/AppData.h"
#include "src/ui/UiTheme.h"
#include "src/workbook2d/CameraManager.h"
#include "src/workbook2d/InputReceiver.h"
#include "src/workbook2d/Loupe.h"
#include "src/workbook2d/NewWorkbookManager.h"
#include "src/workbook2d/NumberColoring.h"
#include "src/workbook2d/Workbook2DScene.h"
#include "src/workbook2d/WorkbookModel.h"
#include "tests/ui/UiGlScreen.h"

namespace tesselka::testing {
namespace {

using engine::Color32;
using engine::Input;

constexpr int kSide = 24;

// Six colours in blocks of 8 x 12 cells.
Color32 ColourAt(int x, int y) {
    static const Color32 colours[] = {{214, 69, 65, 255},  {241, 169, 59, 255}, {76, 175, 80, 255},
                                      {41, 128, 185, 255}, {142, 68, 173, 255}, {52, 73, 94, 255}};
    return colours[x / 8 + (y / 12) * 3];
}

class LoupeScreen : public UiGlTest {
protected:
    void SetUp() override {
        UiGlTest::SetUp();
        engine::storage::Paths::SetBuiltinFolder(TESSELKA_BUILTIN_DIR);
        engine::Resources::UnloadAll();
        engine::Screen::SetSize(kScreenWidth, kScreenHeight);
        AppData::SetLoupeEnabled(true);
        AppData::SetBulbMode(false);
        // Touches are taken before the UI reads them, as in the application.
        Input::Install(Rt());
        engine::ui::PointerInput::Clear();
        BuildWorkbook2DScene();
        Frames(1);
    }
    void TearDown() override {
        Input::Reset();
        engine::ui::PointerInput::Clear();
        engine::Resources::UnloadAll();
        WorkbookModel::ResetForTesting();
        UiGlTest::TearDown();
    }
};

TEST_F(LoupeScreen, ABrushStrokeWithTheLoupeBesideTheFinger) {
    engine::GameObject* canvasObject = engine::ui::CreateUiObject("Canvas");
    auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    canvas->SetScaleFactor(0.5f);
    engine::GameObject* workspaceObject = engine::ui::CreateUiObject("Workspace", canvasObject);
    auto* workspace = engine::ui::RectTransform::Of(*workspaceObject);
    workspace->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    workspace->SetPivot({0.0f, 1.0f});
    workspace->SetSizeDelta({1080.0f, 1200.0f});
    workspace->SetAnchoredPosition({0.0f, -300.0f});
    engine::GameObject* area = engine::ui::CreateUiObject("PictureArea", canvasObject);
    auto* areaRect = engine::ui::RectTransform::Of(*area);
    areaRect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    areaRect->SetSizeDelta({0.0f, 0.0f});
    area->AddComponent<engine::ui::Image>()->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    auto* receiver = area->AddComponentWith<InputReceiver>([canvas](InputReceiver& r) { r.m_canvas = canvas; });
    Loupe* loupe = Loupe::Create(*canvasObject, *canvas);

    NewWorkbookManager* controller = NewWorkbookManager::Instance();
    ASSERT_NE(controller, nullptr);
    CameraManager* camera = controller->GetCameraManager();
    NumberColoring* board = controller->GetNumberColoring();
    camera->m_canvasRectTransform = canvas->GetRectTransform();
    camera->m_cameraSpace = workspace;
    camera->m_loupe = loupe;

    auto picture = std::make_shared<engine::Texture2D>(kSide, kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) picture->SetPixel32(x, y, ColourAt(x, y));
    board->Init(std::make_shared<ImageInfo>("loupe"), ImageOpenType::New, picture);
    for (int i = 0; i < 60 && !board->TilesReady(); ++i) Frames(1);
    ASSERT_TRUE(board->TilesReady());
    camera->EnableBackCamera();
    camera->Init(kSide, kSide);
    Frames(3);
    const Color32 paint = ColourAt(10, 2);
    WorkbookModel::Instance()->CurrentColorModel().UpdateColor(engine::Color::FromBytes(paint));

    // Held over cell (10, 2) for 0.2 s, then a stroke of 40 pixels to the
    // right over four frames; the shot is taken with the finger still down.
    const glm::vec2 start(board->m_mainCamera->WorldToScreenPoint({-1.0f + 10.5f / 12.0f, -1.0f + 2.5f / 12.0f, 0.0f}));
    Input::QueueTouchDown(0, start);
    Frames(12);
    ASSERT_EQ(receiver->CurrentTapState(), InputReceiver::TapState::BrushMode);
    ASSERT_TRUE(loupe->gameObject().ActiveSelf());
    for (int i = 1; i <= 4; ++i) {
        Input::QueueTouchMove(0, start + glm::vec2(10.0f * i, 0.0f));
        Frames(1);
    }
    const glm::vec2 finger = start + glm::vec2(40.0f, 0.0f);
    EXPECT_EQ(board->GetResTexture()->GetPixel32(10, 2), paint);
    EXPECT_EQ(board->GetResTexture()->GetPixel32(11, 2), paint);
    Frames(1);

    const Screenshot shot = Grab();
    auto at = [&](glm::vec2 p) {
        return shot.pixels[static_cast<std::size_t>(static_cast<int>(p.x) + static_cast<int>(p.y) * shot.width)];
    };
    // The panel's bottom edge at the finger: 200 x 200 pixels, its frame 4
    // pixels wide, centred above the finger.
    const Color32 frame = UiTheme::Current().primary.ToBytes();
    EXPECT_EQ(at(finger + glm::vec2(-98.0f, 100.0f)), frame);
    EXPECT_EQ(at(finger + glm::vec2(0.0f, 198.0f)), frame);
    // Inside, the loupe shows the board under the finger: its painted
    // cells, numbers and lines.
    std::set<std::uint32_t> inside;
    bool painted = false;
    for (int y = 8; y < 192; y += 2) {
        for (int x = -92; x < 92; x += 2) {
            const Color32 c = at(finger + glm::vec2(x, y));
            inside.insert(c.r | c.g << 8 | c.b << 16);
            painted = painted || c == paint;
        }
    }
    EXPECT_GT(inside.size(), 3u);
    EXPECT_TRUE(painted);
    ExpectMatchesReference(shot, "board_loupe");

    Input::QueueTouchUp(0, finger);
    Frames(1);
    EXPECT_FALSE(loupe->gameObject().ActiveSelf());
    EXPECT_EQ(WorkbookModel::Instance()->ColorizationModeModel().CurrentSpaceType(), BrushType::Singular);
}

}  // namespace
}  // namespace tesselka::testing
