// The palette as the player sees it at the bottom of a 540 x 960 screen: a
// picture of 23 colours on the grid board, so one full page of 22 and a
// second page of one; the colour chosen framed with its cells left above
// the strip, one colour completed with its mark; the bulb and brush
// buttons above the strip; and the special page with the lasso on and the
// bomb. Compared with reference pictures by the rule of
// tests/ui/ScreenshotRule.h.
//
// With TESSELKA_UPDATE_UI_REFERENCES=1 the references in
// tests/workbook2d/reference are replaced (look at them before keeping them).

#include <gtest/gtest.h>

#include "engine/render/Resources.h"
#include "engine/runtime/GameObject.h"
#include "engine/storage/Paths.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/settings/AppData.h"
#include "src/ui/PositScrollRect.h"
#include "src/ui/UiTemplates.h"
#include "src/ui/UiTheme.h"
#include "src/workbook2d/ColorsPage.h"
#include "src/workbook2d/ColorsPanel.h"
#include "src/workbook2d/PaletteBoard2D.h"
#include "src/workbook2d/PaletteTemplates.h"
#include "src/workbook2d/ToolButtons.h"
#include "tests/ui/UiGlScreen.h"
#include "tests/workbook2d/BoardFixture.h"

namespace tesselka::testing {
namespace {

using engine::Color;
using engine::Color32;
using engine::ui::RectTransform;

constexpr int kColours = 23;
constexpr int kWidth = 12;
constexpr int kHeight = 4;

// 23 colours of a picture, light and dark side by side (so black and white
// numbers), none alike; number 6 is near white, so its swatch is outlined.
std::vector<Color32> Colours() {
    constexpr std::uint32_t kRgb[kColours] = {
        0xA31621, 0xE4572E, 0xF3C98B, 0xC9B79C, 0xDCE030, 0xF6F4EE, 0x4C9A2A, 0x50E04A, 0x8EF09A, 0x17A34A, 0x2EE0A0, 0x8EEFE0,
        0x178A9A, 0x2E9AE0, 0x8EB4F0, 0x141F8C, 0x5B3EE0, 0xB38EF0, 0x6E1490, 0xD83EE0, 0xF08ED4, 0x8C1457, 0xF04E6E};
    std::vector<Color32> colours;
    for (std::uint32_t rgb : kRgb)
        colours.push_back({static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8 & 0xFF),
                           static_cast<std::uint8_t>(rgb & 0xFF), 255});
    return colours;
}

class PaletteScreens : public UiGlTest {
protected:
    PaletteScreens() {
        engine::storage::Paths::SetBuiltinFolder(TESSELKA_BUILTIN_DIR);
        engine::Resources::UnloadAll();
        AppPathsConfig::Init();
        std::filesystem::create_directories(AppPathsConfig::SavesPath());
        WorkbookModel::Init();
        AppData::SetBulbMode(true);
    }
    ~PaletteScreens() override {
        if (m_controller && m_controller->record && m_controller->record->History2())
            m_controller->record->History2()->Close();
        engine::Resources::UnloadAll();
        WorkbookModel::ResetForTesting();
    }

    // The board (never drawn: no camera looks at it) with a picture whose
    // cell i has colour i mod 23, so numbers 1 and 2 have three cells and
    // every other number two.
    void MakeBoard() {
        m_board = engine::GameObject::Create("NumberColoring")->AddComponent<NumberColoring>();
        m_board->InitObject();
        m_board->CreateHighLightedGrid();
        m_controller = engine::GameObject::Create("NewWorkbookManager")->AddComponent<boardtest::FakeController>();
        m_controller->board = m_board;
        m_controller->m_numberColoring = m_board;
        std::vector<Color32> pixels;
        for (int i = 0; i < kWidth * kHeight; ++i) pixels.push_back(m_colours[static_cast<std::size_t>(i % kColours)]);
        m_board->Init(std::make_shared<ImageInfo>("colours"), ImageOpenType::New, boardtest::Picture(kWidth, kHeight, pixels));
    }

    // The workbook's lower part: the palette strip along the bottom, the
    // bulb and brush buttons above its left end.
    void MakeScreen() {
        const UiTheme& theme = UiTheme::Current();
        engine::GameObject* root = engine::ui::CreateUiObject("Canvas");
        auto* scaler = root->AddComponent<engine::ui::CanvasScaler>();
        scaler->SetUiScaleMode(engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({UiTemplates::kReferenceWidth, UiTemplates::kReferenceHeight});
        scaler->SetMatchWidthOrHeight(0.5f);
        root->AddComponent<engine::ui::Canvas>();
        engine::GameObject* back = engine::ui::CreateUiObject("Background", root);
        RectTransform::Of(*back)->SetAnchors({0, 0}, {1, 1});
        RectTransform::Of(*back)->SetSizeDelta({0, 0});
        back->AddComponent<engine::ui::Image>()->SetColor(theme.background);

        m_panel = PaletteTemplates::BuildColorsPanel(root)->GetComponent<ColorsPanel>();
        m_panel->Init(m_board->GetColors());
        // The window's layout gives the strip its preferred height.
        RectTransform* strip = RectTransform::Of(m_panel->gameObject());
        strip->SetSizeDelta({strip->SizeDelta().x, m_panel->m_layoutElement->PreferredHeight()});

        const float size = PaletteTemplates::kToolButtonSize;
        const float above = strip->SizeDelta().y + theme.spacing * 3.0f + size / 2.0f;
        auto place = [&](engine::GameObject* button, float x) {
            RectTransform* rect = RectTransform::Of(*button);
            rect->SetAnchors({0, 0}, {0, 0});
            rect->SetAnchoredPosition({x, above});
        };
        engine::GameObject* bulb = PaletteTemplates::BuildBulbButton(root);
        bulb->GetComponent<BulbButton>()->m_highlightedGrid = &m_board->m_highlightedGridRenderer->gameObject();
        place(bulb, theme.spacing * 3.0f + size / 2.0f);
        place(PaletteTemplates::BuildBrushTypeSwitcher(root), theme.spacing * 6.0f + size * 1.5f);
    }

    ColorImage& Cell(int page, int k) const { return *m_panel->Pages()[page]->ColorImages()[k].Get(); }
    void Paint(int cell, int number) {
        WorkbookModel::Instance()->CurrentColorModel().SetColor(Color::FromBytes(m_colours[number - 1]));
        m_board->SetPixelColor({cell % kWidth + 0.5f, cell / kWidth + 0.5f}, Color::FromBytes(m_colours[number - 1]));
    }

    const std::vector<Color32> m_colours = Colours();
    NumberColoring* m_board = nullptr;
    boardtest::FakeController* m_controller = nullptr;
    ColorsPanel* m_panel = nullptr;
};

TEST_F(PaletteScreens, TheFirstPageWithTheChosenColourFramedAndTheSpecialPageWithItsTools) {
    MakeBoard();
    ASSERT_EQ(m_board->GetColors().size(), static_cast<std::size_t>(kColours));
    MakeScreen();
    ASSERT_EQ(m_panel->Pages().size(), 2u);
    EXPECT_EQ(m_panel->Pages()[0]->ColorImages().size(), 22u);
    EXPECT_EQ(m_panel->Pages()[1]->ColorImages().size(), 1u);
    Frames(1);

    // Number 4 completed (its two cells, 3 and 26); number 13 chosen with
    // one of its two cells painted.
    Paint(3, 4);
    Paint(26, 4);
    EXPECT_TRUE(Cell(0, 3).Disabled());
    Cell(0, 12).Click();
    Paint(12, 13);
    EXPECT_EQ(m_panel->restLabel->GetText(), "1");
    Frames(30);  // the remaining-cells panel has popped in, the number pulsed
    ExpectMatchesReference(Grab(), "palette_first_page");

    // The special page: the lasso on, the brush switched to Plural.
    m_panel->m_positScrollRect->SetIndex(0);
    WorkbookModel::Instance()->SpecBoostersModel().ChangeLassoMode(true);
    WorkbookModel::Instance()->ColorizationModeModel().ChangeBrushType();
    Frames(30);
    EXPECT_TRUE(AppData::SpecPageOpened());
    ExpectMatchesReference(Grab(), "palette_tools_page");
}

}  // namespace
}  // namespace tesselka::testing
