// The board as a player sees it on the phone-sized offscreen window: a
// raster picture mid-play (line art, filled regions, the grey prompt of the
// selected number, labels, the colour strip), a pure-vector picture zoomed
// onto a region by the hint, and a colorful picture revealed at completion.

#include <cmath>

#include <gtest/gtest.h>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Templates.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Settings.h"
#include "src/huegarden/board/GamePanel.h"
#include "src/huegarden/board/GamePanelTemplate.h"
#include "src/huegarden/catalog/CatalogScene.h"
#include "src/huegarden/catalog/LoadingPanel.h"
#include "src/huegarden/catalog/UIManager.h"
#include "tests/huegarden/board/board_fixture.h"
#include "tests/ui/UiGlScreen.h"

namespace {

using engine::GameObject;
using huegarden::GamePanel;

// Adds nothing to BasePanel; SetUp registers it under the SelectionPanel path, so a panel made
// from there has no content of its own.
class EmptyPanel : public huegarden::BasePanel {};

// A disc region of a raster picture with its full-resolution mask.
huegarden::Part Disc(int id, int number, engine::Color32 color, int cx, int cy, int r) {
    // The box is 2r + 1 on a side, so the centre has a pixel of its own at (r, r): a radius of 40
    // gives 81 by 81 pixels.
    huegarden::Part p = hgtest::RasterPart({id, number, color, cx - r, cy - r, 2 * r + 1, 2 * r + 1, r / 3});
    // One bit per pixel, rounded up to whole bytes: 81 * 81 = 6561 bits need 821 bytes.
    std::vector<std::uint8_t> mask(static_cast<std::size_t>((p.PartWidth * p.PartHeight + 7) / 8), 0);
    for (int i = 0; i < p.PartHeight; ++i)
        for (int j = 0; j < p.PartWidth; ++j)
            if ((j - r) * (j - r) + (i - r) * (i - r) <= r * r) {
                // Pixels are numbered row after row with no padding between rows, and the lowest
                // bit of a byte is its first pixel. For a width of 81, column 3 of row 1 is bit
                // 84: byte 10, bit 4.
                const int k = j + i * p.PartWidth;
                mask[static_cast<std::size_t>(k / 8)] |= static_cast<std::uint8_t>(1u << (k % 8));
            }
    p.Base64Str = engine::codec::Base64Encode(mask);
    return p;
}

class BoardScreens : public tesselka::testing::UiGlTest {
protected:
    void SetUp() override {
        UiGlTest::SetUp();
        engine::storage::Paths::SetBuiltinFolder(TESSELKA_BUILTIN_DIR);
        engine::storage::Settings::SetInt(GamePanel::kHelpShowKey, 1);
        engine::Templates::Register("UIPanelPrefabs/SelectionPanel", [](GameObject* parent) {
            GameObject* panel = engine::ui::CreateUiObject("SelectionPanel", parent);
            panel->AddComponent<EmptyPanel>();
            return panel;
        });
        huegarden::GamePanelTemplate::Register();
        root = huegarden::CatalogScene::Build();
        huegarden::GamePanelTemplate::AddToScene();
        Frames(2);
    }
    GamePanel* Open(std::shared_ptr<huegarden::TextureInfo> info, bool pureVector, bool colorful) {
        item = std::make_shared<huegarden::TextureItem>("Garden", "garden", "pic", false, 0, false, pureVector, colorful);
        item->textureInfo = std::move(info);
        root->GetAllTextureItem()["pic"].push_back(item);
        // PushPanel is told only the kind of panel, so the picture has to be set on the root first
        // for the board to find it.
        root->SetCurrentGameTextureItem(item);
        huegarden::UIManager::Of(*root)->PushPanel(huegarden::PanelType::GamePanel);
        auto* board = dynamic_cast<GamePanel*>(huegarden::UIManager::Of(*root)->GetPanel(huegarden::PanelType::GamePanel));
        // Building takes some frames, so the loop waits for at most ten. It can end with the board
        // null or unfinished, which is why the tests assert on both before they go on.
        for (int i = 0; i < 10 && board && !board->IsInitGameEnded(); ++i) Frames(1);
        return board;
    }

    // A flower: a centre, eight petals around it, two leaves; the line art
    // as an SVG of their outlines.
    std::shared_ptr<huegarden::TextureInfo> Flower() {
        auto info = std::make_shared<huegarden::TextureInfo>();
        info->TexWidth = info->TexHeight = 1024;
        std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1024\" height=\"1024\">";
        int id = 0;
        // Identifiers follow the order of the calls and so equal the index in PartsList: 0 is the
        // centre, 1 to 8 the petals, 9 and 10 the leaves, 11 the small disc at the bottom. The
        // tests pick their parts by these indices.
        auto add = [&](int number, engine::Color32 color, int cx, int cy, int r) {
            info->PartsList.push_back(Disc(id++, number, color, cx, cy, r));
            // The regions count rows upwards and SVG counts downwards, so the row is mirrored: 600
            // becomes 423. Without this the outlines would lie upside down against their regions.
            svg += "<circle cx=\"" + std::to_string(cx) + "\" cy=\"" + std::to_string(1023 - cy) + "\" r=\"" +
                   std::to_string(r) + "\" fill=\"none\" stroke=\"#3A2E2A\" stroke-width=\"5\"/>";
        };
        add(1, {250, 205, 90, 255}, 512, 600, 110);
        for (int k = 0; k < 8; ++k) {
            const float a = 6.2831853f * static_cast<float>(k) / 8.0f;
            // Odd petals take number 2 and even ones number 3. Petal 1 stands at 45 degrees: 230 *
            // 0.7071 = 162.6 rounds to 163, so its centre is (675, 763).
            add(k % 2 ? 2 : 3, k % 2 ? engine::Color32{255, 140, 110, 255} : engine::Color32{214, 90, 140, 255},
                512 + static_cast<int>(std::lround(230 * std::cos(a))), 600 + static_cast<int>(std::lround(230 * std::sin(a))), 95);
        }
        add(4, {92, 170, 90, 255}, 330, 170, 80);
        add(4, {92, 170, 90, 255}, 694, 170, 80);
        add(5, {120, 80, 60, 255}, 512, 90, 40);
        svg += "</svg>";
        info->SVGStr = svg;
        info->SVGWidth = 1024;
        return info;
    }

    huegarden::GlobalControl* root = nullptr;
    std::shared_ptr<huegarden::TextureItem> item;
};

TEST_F(BoardScreens, ARasterPictureMidPlay) {
    GamePanel* board = Open(Flower(), false, false);
    ASSERT_TRUE(board && board->IsInitGameEnded());
    auto& parts = item->textureInfo->PartsList;
    board->TestDoColor(&parts[0]);          // the centre: number 1 done, number 2 selected
    board->TestDoColor(&parts[2]);          // one petal of number 2
    board->TestDoColor(&parts[9]);          // not the selected number: fills as the test button would
    Frames(3);
    // Number 2 has four petals and one is filled, so it stays selected; filling a leaf of number 4
    // does not move the selection.
    EXPECT_EQ(board->SelectedColorId(), 2);
    ExpectMatchesReference(Grab(), "huegarden_board_raster_mid_play");
}

TEST_F(BoardScreens, APureVectorPictureZoomedByTheHint) {
    GamePanel* board = Open(hgtest::VectorPicture(5), true, false);
    ASSERT_TRUE(board && board->IsInitGameEnded());
    auto& parts = item->textureInfo->PartsList;
    board->TestDoColor(&parts[0]);
    board->TestDoColor(&parts[4]);
    root->UpdateNumberOfProps(3 - root->GetNumberOfProps());
    board->StartRoutine(board->FindPart());
    // The flight is over after 40 frames, so the grab shows a view at rest.
    Frames(40);
    EXPECT_GT(board->Board()->transform().LocalScale().x, 1.0f);
    ExpectMatchesReference(Grab(), "huegarden_board_vector_hint");
}

TEST_F(BoardScreens, AColorfulPictureRevealedAtCompletion) {
    auto info = Flower();
    // The artwork: a warm sky over green, with a sun.
    std::vector<engine::Color32> art(1024 * 1024);
    // Row 0 is the bottom, so the rows above 300 are sky. The channels stay within a byte: at row
    // 1023 red is 255 - 127 = 128 and green is 120 + 102 = 222.
    for (int y = 0; y < 1024; ++y)
        for (int x = 0; x < 1024; ++x) {
            const int dx = x - 760, dy = y - 820;
            engine::Color32 c = y > 300 ? engine::Color32{static_cast<std::uint8_t>(255 - y / 8), static_cast<std::uint8_t>(120 + y / 10), 140, 255}
                                        : engine::Color32{70, static_cast<std::uint8_t>(140 + y / 5), 80, 255};
            if (dx * dx + dy * dy < 90 * 90) c = {255, 220, 80, 255};
            art[static_cast<std::size_t>(x + y * 1024)] = c;
        }
    info->SetIsColorful(true);
    info->SetColorfulPng(engine::codec::EncodePng(1024, 1024, art));
    GamePanel* board = Open(info, false, true);
    ASSERT_TRUE(board && board->IsInitGameEnded());
    board->TestDoColor(&item->textureInfo->PartsList[0]);
    Frames(2);
    ExpectMatchesReference(Grab(), "huegarden_board_colorful_mid_play");
    board->TestButton();
    // The board is at scale 1, so the zoom back ends at once. At 60 frames a second 30 frames are
    // 0.5 s: past the 0.15 s pause, well inside the 2 s effect and before the hand-over.
    Frames(30);  // the reveal, and the effect under way
    ExpectMatchesReference(Grab(), "huegarden_board_colorful_revealed");
}

}  // namespace
