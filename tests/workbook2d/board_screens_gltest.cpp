// The grid board as the player sees it on a 540 x 960 screen: a 16 x 8
// picture of 128 colours (so one-, two- and three-digit numbers), some
// cells painted by taps at screen points, a wrong mark and the highlight of
// the current colour; framed at zoom 1, and zoomed in as far as the camera
// goes, where the picture has faded behind the numbers and lines. Compared with
// reference pictures by the rule of tests/ui/ScreenshotRule.h.
//
// With TESSELKA_UPDATE_UI_REFERENCES=1 the references in
// tests/workbook2d/reference are replaced (look at them before keeping them).

#include <set>

#include <gtest/gtest.h>

#include "engine/render/Resources.h"
#include "engine/storage/Paths.h"
#include "src/core/settings/AppData.h"
#include "src/workbook2d/CameraManager.h"
#include "src/workbook2d/NewWorkbookManager.h"
#include "src/workbook2d/NumberColoring.h"
#include "src/workbook2d/Workbook2DScene.h"
#include "src/workbook2d/WorkbookModel.h"
#include "tests/ui/UiGlScreen.h"

namespace tesselka::testing {
namespace {

using engine::Color;
using engine::Color32;

constexpr int kWidth = 16;
constexpr int kHeight = 8;

// 128 colours, none white, none alike: eight hues in four bands of
// lightness, four saturations each. Cell i (bottom row first) gets colour
// i, so its number is i + 1: 1 at (0, 0), 12 at (11, 0), 123 at (10, 7).
std::vector<Color32> Colours() {
    std::vector<Color32> colours;
    for (int i = 0; i < kWidth * kHeight; ++i) {
        const int hue = i % 8, band = (i / 8) % 4, sat = i / 32;
        const float h = static_cast<float>(hue) / 8.0f * 6.0f;
        const float light = 0.30f + 0.15f * static_cast<float>(band);
        const float chroma = (0.35f + 0.2f * static_cast<float>(sat)) * (1.0f - std::abs(2.0f * light - 1.0f));
        const float x = chroma * (1.0f - std::abs(std::fmod(h, 2.0f) - 1.0f));
        float r = 0, g = 0, b = 0;
        switch (static_cast<int>(h)) {
            case 0: r = chroma, g = x; break;
            case 1: r = x, g = chroma; break;
            case 2: g = chroma, b = x; break;
            case 3: g = x, b = chroma; break;
            case 4: r = x, b = chroma; break;
            default: r = chroma, b = x; break;
        }
        const float m = light - chroma / 2.0f;
        auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
        colours.push_back({byte(r + m), byte(g + m), byte(b + m), 255});
    }
    return colours;
}

class BoardScreens : public UiGlTest {
protected:
    BoardScreens() {
        // The digit and cell art and the shaders of the built-in folder.
        engine::storage::Paths::SetBuiltinFolder(TESSELKA_BUILTIN_DIR);
        engine::Resources::UnloadAll();
        AppData::SetBulbMode(true);
    }
    ~BoardScreens() override {
        engine::Resources::UnloadAll();
        WorkbookModel::ResetForTesting();
    }

    // The "2DScene" objects with the picture on the board, framed at zoom 1.
    void Open() {
        BuildWorkbook2DScene();
        Frames(1);
        m_manager = NewWorkbookManager::Instance();
        ASSERT_NE(m_manager, nullptr);
        m_board = m_manager->GetNumberColoring();
        m_camera = m_manager->GetCameraManager();
        auto picture = std::make_shared<engine::Texture2D>(kWidth, kHeight);
        picture->SetPixels32(m_colours);
        m_board->Init(std::make_shared<ImageInfo>("colours"), ImageOpenType::New, picture);
        for (int i = 0; i < 60 && !m_board->TilesReady(); ++i) Frames(1);
        ASSERT_TRUE(m_board->TilesReady());
        m_camera->EnableBackCamera();
        m_camera->Init(static_cast<float>(kWidth), static_cast<float>(kHeight));
        Frames(3);
    }

    // The screen point over the middle of a cell.
    glm::vec2 ScreenOf(int x, int y) const {
        const glm::vec3 scale = m_board->transform().LocalScale();
        const glm::vec3 world((-1.0f + (2.0f * x + 1.0f) / kWidth) * scale.x,
                              (-1.0f + (2.0f * y + 1.0f) / kHeight) * scale.y, 0.0f);
        return glm::vec2(m_board->m_mainCamera->WorldToScreenPoint(world));
    }
    // A tap with the colour of number `number` chosen.
    void Tap(int x, int y, int number) {
        WorkbookModel::Instance()->CurrentColorModel().UpdateColor(Color::FromBytes(m_colours[number - 1]));
        m_board->TryClickPixel(ScreenOf(x, y));
    }
    static Color32 At(const Screenshot& shot, glm::vec2 point) {
        const int x = static_cast<int>(point.x), y = static_cast<int>(point.y);
        return shot.pixels[static_cast<std::size_t>(x + y * shot.width)];
    }
    static std::size_t DistinctColours(const Screenshot& shot) {
        std::set<std::uint32_t> seen;
        for (const Color32 c : shot.pixels) seen.insert(c.r | c.g << 8 | c.b << 16);
        return seen.size();
    }

    const std::vector<Color32> m_colours = Colours();
    NewWorkbookManager* m_manager = nullptr;
    NumberColoring* m_board = nullptr;
    CameraManager* m_camera = nullptr;
};

TEST_F(BoardScreens, PaintedCellsAWrongMarkAndTheHighlightAtZoomOneAndFaded) {
    ASSERT_EQ(std::set<std::uint32_t>(reinterpret_cast<const std::uint32_t*>(m_colours.data()),
                                      reinterpret_cast<const std::uint32_t*>(m_colours.data() + m_colours.size()))
                  .size(),
              128u);
    Open();
    ASSERT_EQ(m_board->GetColors().size(), 128u);
    // Right paints: the bottom-left corner, a run of the third row, the
    // cell of 123. A wrong paint: number 1's colour on the cell of 40.
    const std::vector<glm::ivec3> right{{0, 0, 1}, {1, 0, 2}, {0, 1, 17}, {3, 2, 36}, {4, 2, 37}, {5, 2, 38}, {10, 7, 123}};
    for (const glm::ivec3 p : right) Tap(p.x, p.y, p.z);
    Tap(7, 2, 1);
    for (const glm::ivec3 p : right) EXPECT_EQ(m_board->GetResTexture()->GetPixel32(p.x, p.y), m_colours[p.z - 1]);
    EXPECT_EQ(m_board->GetResTexture()->GetPixel32(7, 2).a, 128) << "the wrong mark";
    EXPECT_EQ(m_board->TotalNumbers(), 128 - static_cast<int>(right.size()));
    // The highlight follows the colour chosen last: number 12's.
    WorkbookModel::Instance()->CurrentColorModel().UpdateColor(Color::FromBytes(m_colours[11]));
    Frames(2);

    const Screenshot zoomOne = Grab();
    EXPECT_GT(DistinctColours(zoomOne), 200u) << "the picture's colours, its lines and its numbers";
    for (const glm::ivec3 p : right) EXPECT_EQ(At(zoomOne, ScreenOf(p.x, p.y)), m_colours[p.z - 1]) << p.x << "," << p.y;
    ExpectMatchesReference(zoomOne, "board_zoom1");

    // Zoomed in as far as the camera goes. For a picture this small the
    // camera stops before the picture is quite gone: it shows faintly
    // behind the numbers.
    m_camera->ChangeZoom(100.0f);
    Frames(3);
    EXPECT_FLOAT_EQ(m_camera->Zoom(), m_camera->MaxZoom());
    const float alpha = m_board->m_grayRenderer->material()->GetFloat("_Alpha");
    EXPECT_GE(alpha, 0.0f);
    EXPECT_LT(alpha, 0.5f) << "the picture has faded";
    const Screenshot faded = Grab();
    EXPECT_EQ(At(faded, ScreenOf(5, 2)), m_colours[37]) << "a painted cell keeps its colour";
    EXPECT_GT(DistinctColours(faded), 100u);
    ExpectMatchesReference(faded, "board_faded");
}

}  // namespace
}  // namespace tesselka::testing
