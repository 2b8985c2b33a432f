// The palette panel over the voxel board: it restores the progress once it
// listens, chooses numbers, shows the selected number's cubes left (and
// only those), fades completed numbers and plays the paint particle for
// each colored cube.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/workbook2d/ColorImage.h"
#include "src/workbook2d/ColorsPage.h"
#include "src/workbook2d/ColorsPanel.h"
#include "src/workbook2d/PaletteTemplates.h"
#include "src/workbook3d/PaletteBoard3D.h"
#include "tests/workbook3d/VoxBoardFixture.h"

namespace {

using engine::Color;
using tesselka::ColorImage;
using tesselka::ColorsPanel;
using tesselka::Loader3D;
using tesselka::VoxCubeItem;
using namespace voxtest;

const Color kBlack{0, 0, 0, 1};
const Color kClear{0, 0, 0, 0};

class PaletteBoard3DTest : public VoxBoardTest {
protected:
    PaletteBoard3DTest() {
        engine::Screen::SetSize(1080, 1920);
        m_canvas = engine::ui::CreateUiObject("Canvas");
        m_canvas->AddComponent<engine::ui::Canvas>();
    }

    // Numbers 1 (opaque black, three cubes) and 2 (transparent black, two
    // cubes): colours the panel's own colour test cannot tell apart.
    void LoadBlacks() {
        ASSERT_TRUE(Load(File(Concat({Size(5, 1, 1), Xyzi({{0, 0, 0, 1}, {1, 0, 0, 2}, {2, 0, 0, 1}, {3, 0, 0, 2}, {4, 0, 0, 1}}),
                                      Rgba({{0, 0, 0, 255}, {0, 0, 0, 0}})}))));
        ASSERT_EQ(palette, (std::vector<Color>{kBlack, kClear}));
    }

    ColorsPanel& MakePanel() {
        engine::GameObject* root = tesselka::PaletteTemplates::BuildColorsPanel(m_canvas);
        m_panel = root->GetComponent<ColorsPanel>();
        auto board = std::make_unique<tesselka::PaletteBoard3D>(controller);
        board->SetParticlePlayer([this](const Color& c) { particles.push_back(c); });
        m_panel->SetBoard(std::move(board));
        m_panel->Init(palette);
        return *m_panel;
    }

    ColorImage& Cell(int k) const { return *m_panel->Pages()[0]->ColorImages()[static_cast<std::size_t>(k)].Get(); }
    std::string Label() const { return m_panel->restLabel->GetText(); }
    // What the tap handler does with a tap on a cube.
    void Tap(std::size_t i) {
        if (Cube(i).TochCubeItem() == VoxCubeItem::kColored) {
            controller->OnCubeColored(Cube(i).ColorIndex, true);
            controller->SetCubeItemProgress(Cube(i));
        }
    }

    engine::GameObject* m_canvas = nullptr;
    ColorsPanel* m_panel = nullptr;
    std::vector<Color> particles;
};

TEST_F(PaletteBoard3DTest, InitRestoresTheProgressOnceAndSelectsTheFirstNumber) {
    keeper.saved = SavedWork({false, true, false, false, false});
    LoadBlacks();
    MakePanel();
    EXPECT_EQ(keeper.calls, (std::vector<std::string>{"start"}));
    EXPECT_TRUE(Cube(1).isColored);
    EXPECT_EQ(Loader3D::CurrentIndex, 1);
    // The second automatic selection, once the panel listens, shows the count.
    EXPECT_EQ(Label(), "3");
    EXPECT_TRUE(m_panel->restColorPanel->ActiveSelf());
}

TEST_F(PaletteBoard3DTest, TheLabelShowsTheSelectedNumbersCubesOnly) {
    LoadBlacks();
    MakePanel();
    ASSERT_EQ(Label(), "3");
    // A cube of number 2, colored while number 1 is chosen (as a brush
    // stroke crossing it would after a change of number).
    Loader3D::CurrentIndex = 2;
    Tap(1);
    Loader3D::CurrentIndex = 1;
    EXPECT_EQ(Label(), "3");
    Tap(0);
    EXPECT_EQ(Label(), "2");

    Cell(1).Click();
    EXPECT_EQ(Loader3D::CurrentIndex, 2);
    EXPECT_EQ(Label(), "1");
    Tap(3);
    EXPECT_EQ(Label(), "0");
    EXPECT_EQ(particles, (std::vector<Color>{kClear, kBlack, kClear}));
}

TEST_F(PaletteBoard3DTest, ACompletedNumberDisablesItsOwnCell) {
    LoadBlacks();
    MakePanel();
    // Transparent black completes first: the opaque black cell stays.
    Cell(1).Click();
    for (std::size_t i : {1u, 3u}) Tap(i);
    EXPECT_EQ(Label(), "0");
    EXPECT_TRUE(Cell(1).Disabled());
    EXPECT_FALSE(Cell(0).Disabled());
    Cell(0).Click();
    for (std::size_t i : {0u, 2u, 4u}) Tap(i);
    EXPECT_TRUE(Cell(0).Disabled());
}

}  // namespace
