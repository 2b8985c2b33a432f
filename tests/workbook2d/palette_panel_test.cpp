// The palette panel: its rows and pages, the automatic first selections,
// the cells of completed colours, the special page and the page dots, and
// the remaining-cells panel that speaks of the chosen colour alone. The
// panel is built from its template over a stand-in board that records what
// it is asked, or over the grid board itself.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/Screen.h"
#include "engine/runtime/Transform.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/settings/AppData.h"
#include "src/ui/PositScrollRect.h"
#include "src/ui/UiTheme.h"
#include "src/workbook2d/ColorImage.h"
#include "src/workbook2d/ColorPointer.h"
#include "src/workbook2d/ColorsPage.h"
#include "src/workbook2d/ColorsPanel.h"
#include "src/workbook2d/PaletteBoard2D.h"
#include "src/workbook2d/PaletteTemplates.h"
#include "src/workbook2d/ToolButtons.h"
#include "tests/workbook2d/BoardFixture.h"

namespace {

using namespace boardtest;
using engine::ui::RectTransform;
using tesselka::ColorImage;
using tesselka::ColorsPage;
using tesselka::ColorsPanel;
using tesselka::SpecialColorPosition;

// A board that answers counts from a table and records every question.
class FakeBoard : public tesselka::PaletteBoard {
public:
    struct Check {
        Color color;
        int number;
        bool sound;
    };
    bool Connect(Listeners l) override {
        listeners = std::move(l);
        connected = true;
        return true;
    }
    void Disconnect() override { connected = false; }
    bool CheckColorLeft(const Color& color, int number, bool soundEnabled) override {
        checks.push_back({color, number, soundEnabled});
        const int count = number >= 1 && number <= static_cast<int>(left.size()) ? left[number - 1] : 0;
        if (connected && listeners.countLeft) listeners.countLeft(color, count);
        return count > 0;
    }
    void SelectNumber(int number) override { selected.push_back(number); }

    std::vector<int> left;  // cells left per number
    std::vector<Check> checks;
    std::vector<int> selected;
    Listeners listeners;
    bool connected = false;
};

// n colours, none alike, light and dark mixed.
std::vector<Color> Palette(int n) {
    std::vector<Color> colors;
    for (int i = 0; i < n; ++i) {
        const auto v = static_cast<std::uint8_t>(10 * (i + 1) % 256);
        colors.push_back(Color::FromBytes({v, static_cast<std::uint8_t>(255 - v), static_cast<std::uint8_t>(i * 7 % 256), 255}));
    }
    return colors;
}

class PaletteTest : public BoardTest {
protected:
    PaletteTest() {
        engine::Screen::SetSize(1080, 1920);
        m_canvas = engine::ui::CreateUiObject("Canvas");
        m_canvas->AddComponent<engine::ui::Canvas>();
    }

    ColorsPanel& MakePanel(glm::vec2 size = {1080, 300}, float y = 0.0f, bool specPage = true) {
        engine::GameObject* root = tesselka::PaletteTemplates::BuildColorsPanel(m_canvas);
        RectTransform* rect = RectTransform::Of(*root);
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition({0.0f, y});
        m_panel = root->GetComponent<ColorsPanel>();
        if (!specPage) m_panel->m_specPage->gameObject().SetActive(false);
        return *m_panel;
    }

    // A panel over the stand-in board, with `left` cells left of every colour.
    ColorsPanel& InitFake(const std::vector<Color>& colors, int left = 4, glm::vec2 size = {1080, 300},
                          bool specPage = true) {
        ColorsPanel& panel = MakePanel(size, 0.0f, specPage);
        auto board = std::make_unique<FakeBoard>();
        board->left.assign(colors.size(), left);
        m_fake = board.get();
        panel.SetBoard(std::move(board));
        panel.Init(colors);
        return panel;
    }

    ColorImage& Cell(int page, int k) const { return *m_panel->Pages()[page]->ColorImages()[k].Get(); }
    std::string Label() const { return m_panel->restLabel->GetText(); }
    bool RestShown() const { return m_panel->restColorPanel->ActiveSelf(); }
    std::string RestState() const {
        auto* animator = m_panel->restColorPanel->GetComponent<engine::ui::Animator>();
        return animator->IsPlaying() ? animator->CurrentStateName() : "";
    }

    engine::GameObject* m_canvas = nullptr;
    ColorsPanel* m_panel = nullptr;
    FakeBoard* m_fake = nullptr;
};

TEST(ColorsPanelRows, CellsPerRowKeepACellWideEnoughForTheHeightBetweenElevenAndSix) {
    struct Case {
        float w, h, y;
        int cells;
    };
    const std::vector<Case> cases = {
        {1080, 300, 0, 11},   // 1080 / 10 / 300 * 2 = 0.72
        {280, 300, 0, 8},     // 280 / 7 / 300 * 2 = 0.267; 280 / 8 / 300 * 2 = 0.233
        {280, 300, 20, 9},    // y counts against the height: 280 / 8 / 280 * 2 = 0.25 just qualifies
        {240, 300, 0, 7},     // 240 / 6 / 300 * 2 = 0.267
        {200, 300, 0, 6},     // not even 7 qualifies
        {280, 300, 300, 6},   // h - y = 0: the quotient would be infinite, 11
        {1080, 300, 450, 6},  // h - y < 0
        {1080, 0, 0, 6},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColorsPanel::CellsPerRow(c.w, c.h, c.y), c.cells) << c.w << " x " << c.h << " at " << c.y;
}

TEST_F(PaletteTest, PagesHoldTwoRowsAndTheDotsCountTheSpecialPage) {
    struct Case {
        int colours;
        bool specPage;
        std::vector<std::size_t> perPage;
        float height;  // in cells, plus the dots strip
        int openIndex;
    };
    const float cell = 1080.0f / 11.0f;
    const std::vector<Case> cases = {
        {23, true, {22, 1}, 2, 1},
        {30, true, {22, 8}, 2, 1},
        {23, false, {22, 1}, 2, 0},
        {11, false, {11}, 1, 0},
        {12, true, {12}, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.colours) + (c.specPage ? " with" : " without") + " the special page");
        ColorsPanel& panel = InitFake(Palette(c.colours), 4, {1080, 300}, c.specPage);
        EXPECT_EQ(panel.RowWidth(), 11);
        EXPECT_FLOAT_EQ(panel.CellSize(), cell);
        ASSERT_EQ(panel.Pages().size(), c.perPage.size());
        for (std::size_t p = 0; p < c.perPage.size(); ++p) {
            const ColorsPage& page = *panel.Pages()[p].Get();
            EXPECT_EQ(page.ColorImages().size(), c.perPage[p]);
            EXPECT_EQ(page.PageIndex(), static_cast<int>(p));
            const bool twoRows = c.perPage[p] > 11;
            EXPECT_EQ(RectTransform::Of(page.gameObject())->SizeDelta(), glm::vec2(1080.0f, twoRows ? 2 * cell : cell));
        }
        // Numbers run on across pages: the one cell of the second page of 23 is 23.
        const ColorImage& last = *panel.Pages().back()->ColorImages().back().Get();
        EXPECT_EQ(last.ColorIndex(), c.colours);
        EXPECT_EQ(last.Color(), Palette(c.colours).back());
        EXPECT_EQ(RectTransform::Of(last.gameObject())->AnchoredPosition().x,
                  static_cast<float>((c.colours - 1) % 11) * cell);
        const float expected = c.height * cell + tesselka::PaletteTemplates::kPointsHeight;
        EXPECT_FLOAT_EQ(panel.m_layoutElement->PreferredHeight(), expected);
        EXPECT_FLOAT_EQ(panel.m_layoutElement->MinHeight(), expected);
        if (c.specPage) {
            EXPECT_FLOAT_EQ(panel.m_specPage->SizeDelta().y, expected);
        }
        const std::size_t dots = c.perPage.size() + (c.specPage ? 1 : 0);
        ASSERT_EQ(panel.Points().size(), dots);
        // Centred, 20 apart; the current page's dot is the opaque one.
        const float first = 20.0f * (0.5f - static_cast<float>(dots) / 2.0f);
        for (std::size_t i = 0; i < dots; ++i) {
            EXPECT_FLOAT_EQ(RectTransform::Of(panel.Points()[i]->gameObject())->AnchoredPosition().x,
                            first + 20.0f * static_cast<float>(i));
            EXPECT_FLOAT_EQ(panel.Points()[i]->GetColor().a, static_cast<int>(i) == c.openIndex ? 1.0f : 0.7f);
        }
        EXPECT_EQ(panel.m_positScrollRect->CurrentIndex(), c.openIndex);
        engine::Destroy(&panel.gameObject());
        Frames(1);
    }
}

TEST_F(PaletteTest, TheSpecialPageKeepsRoomForTheLassoAndBombOverOneRowOfCells) {
    struct Case {
        int colours;
        glm::vec2 size;
        float page;  // the strip's height less the dots, in cells (0: the tools' height)
    };
    const float tools = tesselka::PaletteTemplates::kToolButtonSize + tesselka::UiTheme::Current().spacing * 4.0f;
    const std::vector<Case> cases = {
        {11, {1080, 300}, 0},  // one row of 1080 / 11 is lower than a tool button and its margins
        {5, {1080, 300}, 0},
        {12, {1080, 300}, 2},  // two rows are high enough
        {16, {280, 300}, 0},   // two rows of 280 / 8 are not
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.colours) + " colours on " + std::to_string(c.size.x));
        ColorsPanel& panel = InitFake(Palette(c.colours), 4, c.size);
        const float page = c.page > 0 ? c.page * panel.CellSize() : tools;
        const float strip = tesselka::PaletteTemplates::kPointsHeight;
        EXPECT_FLOAT_EQ(panel.m_layoutElement->PreferredHeight(), page + strip);
        EXPECT_FLOAT_EQ(panel.m_specPage->SizeDelta().y, page + strip);
        // The inner area stands on the dots and ends at the page's top edge,
        // and each tool button lies wholly inside it.
        const RectTransform& inner = *panel.m_specPageInternal.Get();
        EXPECT_FLOAT_EQ(inner.AnchoredPosition().y, strip);
        EXPECT_FLOAT_EQ(inner.SizeDelta().y, page);
        for (const char* name : {"LassoButton", "BombButton"}) {
            const engine::Transform* tool = inner.transform().Find(name);
            ASSERT_NE(tool, nullptr) << name;
            const engine::Rect r = tool->gameObject().GetComponent<RectTransform>()->GetRect();
            EXPECT_LE(r.height, inner.GetRect().height) << name;
            // The rect is relative to the button's pivot, which lies at
            // the inner area's middle.
            EXPECT_LE(r.yMax(), inner.GetRect().height / 2.0f) << name;
        }
        engine::Destroy(&panel.gameObject());
        Frames(1);
    }
}

TEST_F(PaletteTest, ANearWhiteSwatchIsOutlinedAgainstTheWhiteStrip) {
    struct Case {
        std::uint8_t r, g, b;
        bool outlined;
    };
    const std::vector<Case> cases = {
        {255, 255, 255, true},  {240, 240, 240, true}, {255, 255, 200, true},
        {200, 200, 200, false}, {255, 0, 0, false},    {20, 20, 20, false},
    };
    for (const Case& c : cases) {
        engine::GameObject* object = tesselka::PaletteTemplates::BuildColorImage(m_canvas);
        ColorImage& cell = *object->GetComponent<ColorImage>();
        cell.Init(Color::FromBytes({c.r, c.g, c.b, 255}), 1);
        ASSERT_TRUE(cell.m_outline);
        EXPECT_EQ(cell.m_outline->ActiveSelf(), c.outlined) << int(c.r) << " " << int(c.g) << " " << int(c.b);
        // It stands out of the swatch, behind it.
        const engine::Rect outline = RectTransform::Of(*cell.m_outline)->GetRect();
        const engine::Rect swatch = RectTransform::Of(cell.m_image->gameObject())->GetRect();
        EXPECT_GT(outline.width, swatch.width);
        EXPECT_LT(cell.m_outline->transform().GetSiblingIndex(), cell.m_image->transform().GetSiblingIndex());
        engine::Destroy(object);
    }
    Frames(1);
}

TEST_F(PaletteTest, ANarrowPanelGetsEightCellsToARowAndNoColourMakesNoPage) {
    ColorsPanel& narrow = InitFake(Palette(20), 4, {280, 300});
    EXPECT_EQ(narrow.RowWidth(), 8);
    EXPECT_EQ(narrow.Pages().size(), 2u);
    EXPECT_FLOAT_EQ(narrow.CellSize(), 35.0f);

    ColorsPanel& empty = InitFake({});
    EXPECT_TRUE(empty.Pages().empty());
    EXPECT_TRUE(empty.Points().empty());
    EXPECT_FALSE(empty.m_colorPointer->gameObject().ActiveSelf());
    EXPECT_FALSE(RestShown());
    EXPECT_TRUE(m_fake->checks.empty());
    EXPECT_EQ(empty.m_positScrollRect->OnSelectIndex.ListenerCount(), 0);
}

TEST_F(PaletteTest, BothAutomaticSelectionsRecountSilentlyAndOnlyThePlayersOnesMaySound) {
    const std::vector<Color> colors = Palette(23);
    ColorsPanel& panel = InitFake(colors, 7);
    // One selection before the board is connected, one after; both of the
    // first colour, without sound.
    ASSERT_EQ(m_fake->checks.size(), 2u);
    for (const FakeBoard::Check& check : m_fake->checks) {
        EXPECT_EQ(check.color, colors[0]);
        EXPECT_EQ(check.number, 1);
        EXPECT_FALSE(check.sound);
    }
    EXPECT_EQ(Label(), "7") << "the second selection is heard";
    EXPECT_TRUE(RestShown());
    EXPECT_EQ(RestState(), ColorsPanel::kRestPanelDefaultAni);
    EXPECT_EQ(Model().CurrentColorModel().Color(), colors[0]);
    EXPECT_EQ(panel.SelectedCell(), &Cell(0, 0));
    EXPECT_FALSE(panel.colorButtonFirstClicked);

    // The player's tap on 14 (second row, page 0) through the cell's button.
    m_fake->left[13] = 3;
    Cell(0, 13).m_button->OnClick().Invoke();
    ASSERT_EQ(m_fake->checks.size(), 3u);
    EXPECT_EQ(m_fake->checks.back().number, 14);
    EXPECT_TRUE(m_fake->checks.back().sound);
    EXPECT_EQ(m_fake->selected.back(), 14);
    EXPECT_EQ(Label(), "3");
    EXPECT_EQ(Model().CurrentColorModel().Color(), colors[13]);
    // The frame moved into the new cell; the numbers' scale follows.
    EXPECT_EQ(panel.m_colorPointer->transform().Parent(), &Cell(0, 13).transform());
    EXPECT_FLOAT_EQ(Cell(0, 13).m_title->transform().LocalScale().x, 1.5f);
    EXPECT_FLOAT_EQ(Cell(0, 0).m_title->transform().LocalScale().x, 1.0f);
    EXPECT_EQ(panel.restColorIndicator->GetColor(), colors[13]);

    // A colour with nothing left hides the remaining-cells panel.
    m_fake->left[22] = 0;
    Cell(1, 0).Click();
    EXPECT_FALSE(RestShown());
}

TEST_F(PaletteTest, CornersOfClickedCellsDependOnTheRowsAndThePage) {
    ColorsPanel& panel = InitFake(Palette(11 * 2 + 11));  // a full page, then one row of 11
    std::vector<SpecialColorPosition> corners;
    for (const auto& page : panel.Pages())
        page->OnColorClick.AddListener([&](ColorImage&, SpecialColorPosition corner) { corners.push_back(corner); });
    using S = SpecialColorPosition;
    struct Case {
        int page, k;
        S corner;
    };
    for (const Case& c : std::vector<Case>{{0, 11, S::BottomLeft}, {0, 21, S::BottomRight}, {0, 0, S::None},
                                           {0, 10, S::None}, {1, 0, S::None}, {1, 10, S::None}}) {
        corners.clear();
        Cell(c.page, c.k).Click();
        ASSERT_EQ(corners.size(), 1u);
        EXPECT_EQ(corners[0], c.corner) << "page " << c.page << " cell " << c.k;
    }
    // One row on page 0: its ends are the corners.
    ColorsPanel& oneRow = InitFake(Palette(11));
    std::vector<SpecialColorPosition> seen;
    oneRow.Pages()[0]->OnColorClick.AddListener([&](ColorImage&, SpecialColorPosition corner) { seen.push_back(corner); });
    oneRow.Pages()[0]->SelectFirstColor();
    oneRow.Pages()[0]->ColorImages()[10]->Click();
    oneRow.Pages()[0]->ColorImages()[5]->Click();
    EXPECT_EQ(seen, (std::vector<S>{S::BottomLeft, S::BottomRight, S::None}));
}

TEST_F(PaletteTest, ACompletedColourDisablesItsCellOnlyAndCountsDownToDisappear) {
    const std::vector<Color> colors = Palette(23);
    ColorsPanel& panel = InitFake(colors);
    m_fake->listeners.colorComplete(colors[0]);
    const ColorImage& done = Cell(0, 0);
    EXPECT_TRUE(done.Disabled());
    EXPECT_FLOAT_EQ(done.m_image->GetColor().a, 0.5f);
    EXPECT_FALSE(done.m_title->gameObject().ActiveSelf());
    EXPECT_TRUE(done.m_mark->ActiveSelf());
    EXPECT_FALSE(done.m_button->Interactable());
    EXPECT_EQ(Label(), "0");
    EXPECT_EQ(RestState(), ColorsPanel::kDisappear);
    for (int k = 1; k < 22; ++k) EXPECT_FALSE(Cell(0, k).Disabled()) << k;
    EXPECT_FALSE(Cell(1, 0).Disabled());
    // The same colour's bytes with another alpha is the same colour; an
    // unknown colour disables nothing.
    Color last = colors[22];
    last.a = 0.2f;
    m_fake->listeners.colorComplete(last);
    EXPECT_TRUE(Cell(1, 0).Disabled());
    panel.Pages()[0]->DisableColor(Color::FromBytes({1, 2, 3, 255}));
    int disabled = 0;
    for (int k = 0; k < 22; ++k) disabled += Cell(0, k).Disabled();
    EXPECT_EQ(disabled, 1);
}

TEST_F(PaletteTest, TheSpecialPageIsNotedOnceAndLeavingItEndsLassoAndBomb) {
    ColorsPanel& panel = InitFake(Palette(30));
    tesselka::PositScrollRect& scroll = *panel.m_positScrollRect.Get();
    ASSERT_EQ(scroll.CurrentIndex(), 1);
    EXPECT_FALSE(tesselka::AppData::SpecPageOpened()) << "the view opens on the first colour page";
    scroll.SetIndex(0);
    EXPECT_TRUE(tesselka::AppData::SpecPageOpened());
    EXPECT_FLOAT_EQ(panel.Points()[0]->GetColor().a, 1.0f);
    EXPECT_FLOAT_EQ(panel.Points()[1]->GetColor().a, 0.7f);
    // On the special page the tools stay on; any colour page ends them.
    Model().SpecBoostersModel().ChangeLassoMode(true);
    scroll.SetIndex(0);
    EXPECT_TRUE(Model().SpecBoostersModel().LassoMode());
    scroll.SetIndex(2);
    EXPECT_FALSE(Model().SpecBoostersModel().LassoMode());
    Model().SpecBoostersModel().ChangeBombMode(true);
    scroll.SetIndex(1);
    EXPECT_FALSE(Model().SpecBoostersModel().BombMode());
    EXPECT_FLOAT_EQ(panel.Points()[1]->GetColor().a, 1.0f);
    // The special page holds the lasso and the bomb.
    EXPECT_NE(panel.m_specPageInternal->gameObject().GetComponentInChildren<tesselka::LassoButton>(), nullptr);
    EXPECT_NE(panel.m_specPageInternal->gameObject().GetComponentInChildren<tesselka::BombButton>(), nullptr);

    // Without a special page the view opens on index 0, which notes it.
    tesselka::AppData::SetSpecPageOpened(false);
    InitFake(Palette(30), 4, {1080, 300}, false);
    EXPECT_TRUE(tesselka::AppData::SpecPageOpened());
}

TEST_F(PaletteTest, TheCountSpeaksOfTheChosenColourAloneWhateverElseTheBoardReports) {
    const std::vector<Color> colors = Palette(5);
    InitFake(colors, 6);
    Cell(0, 2).Click();
    ASSERT_EQ(Label(), "6");
    // Another colour's count, another colour completed.
    m_fake->listeners.countLeft(colors[0], 1);
    EXPECT_EQ(Label(), "6");
    m_fake->listeners.countLeft(colors[4], 0);
    m_fake->listeners.colorComplete(colors[1]);
    EXPECT_EQ(Label(), "6");
    EXPECT_EQ(RestState(), ColorsPanel::kRestPanelDefaultAni) << "no Disappear while the colour has cells left";
    EXPECT_TRUE(Cell(0, 1).Disabled());
    // The chosen colour's own reports still count down, at any alpha.
    Color chosen = colors[2];
    chosen.a = 0.5f;
    m_fake->listeners.countLeft(chosen, 2);
    EXPECT_EQ(Label(), "2");
    m_fake->listeners.countLeft(colors[2], 0);
    EXPECT_EQ(RestState(), ColorsPanel::kDisappear);
}

// The strip as the finger meets it: a tap on a cell chooses it, a swipe
// across the cells turns the page (the cells' buttons let the drag through
// to the paging view).
TEST_F(PaletteTest, ATapOnACellChoosesItAndASwipeAcrossTheCellsTurnsThePage) {
    using engine::ui::PointerInput;
    PointerInput::Clear();
    engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    ColorsPanel& panel = InitFake(Palette(30));
    Frames(1);
    const float cell = panel.CellSize();
    // The strip stands on the screen's bottom edge, 300 high; rows hang from its top.
    const glm::vec2 third{2.5f * cell, 300.0f - cell / 2.0f};
    PointerInput::Press(0, third);
    Frames(1);
    PointerInput::Release(0, third);
    Frames(1);
    EXPECT_EQ(panel.SelectedCell(), &Cell(0, 2));
    EXPECT_TRUE(m_fake->checks.back().sound);

    Model().SpecBoostersModel().ChangeBombMode(true);
    glm::vec2 finger{900.0f, 300.0f - 1.5f * cell};
    PointerInput::Press(0, finger);
    Frames(1);
    for (int i = 0; i < 8; ++i) {
        finger.x -= 70.0f;
        PointerInput::Move(0, finger);
        Frames(1);
    }
    PointerInput::Release(0, finger);
    Frames(60);
    EXPECT_EQ(panel.m_positScrollRect->CurrentIndex(), 2);
    EXPECT_EQ(panel.SelectedCell(), &Cell(0, 2)) << "the swipe chose nothing";
    EXPECT_FALSE(Model().SpecBoostersModel().BombMode());
    EXPECT_FLOAT_EQ(panel.Points()[2]->GetColor().a, 1.0f);
    PointerInput::Clear();
}

// The same over the grid board: a bomb's recount reports every colour,
// and completes blue, while green is chosen.
TEST_F(PaletteTest, OnTheGridBoardABombsRecountLeavesTheChosenColoursCount) {
    std::vector<std::string> rows(10, "RRRRRGGGGG");
    rows[9] = "BBBBBBBBBB";
    auto& board = Build(Picture(rows));
    m_controller->m_numberColoring = &board;
    ColorsPanel& panel = MakePanel();
    panel.Init(board.GetColors());  // finds the open workbook's board
    ASSERT_NE(panel.Board(), nullptr);
    EXPECT_EQ(Label(), "45") << "red, number 1, recounted";
    for (int x = 0; x < 9; ++x) board.SetPixelColor({x + 0.5f, 9.5f}, C(kBlue));
    Cell(0, 1).Click();  // green, number 2
    ASSERT_EQ(panel.SelectedColor(), C(kGreen));
    ASSERT_EQ(Label(), "45");
    Model().CurrentColorModel().SetColor(C(kBlue));
    board.SetPixelColor({9.5f, 9.5f}, C(kBlue));  // blue's last cell
    EXPECT_TRUE(Cell(0, 2).Disabled()) << "blue, number 3";
    Model().SpecBoostersModel().SetBombMode(true);
    board.SetPixelColor({0.5f, 0.5f}, C(kGreen));
    EXPECT_EQ(board.CountOf(C(kRed)), 32);
    EXPECT_EQ(Label(), "45");
    EXPECT_TRUE(RestShown());
    EXPECT_EQ(RestState(), ColorsPanel::kRestPanelDefaultAni);

    // Green's own paints count down; its last one completes it.
    Model().SpecBoostersModel().SetBombMode(false);
    Model().CurrentColorModel().SetColor(C(kGreen));
    board.SetPixelColor({5.5f, 0.5f}, C(kGreen));
    EXPECT_EQ(Label(), "44");
    for (int y = 0; y < 9; ++y)
        for (int x = 5; x < 10; ++x) board.SetPixelColor({x + 0.5f, y + 0.5f}, C(kGreen));
    EXPECT_EQ(Label(), "0");
    EXPECT_EQ(RestState(), ColorsPanel::kDisappear);
    EXPECT_TRUE(Cell(0, 1).Disabled());
}

}  // namespace
