// The completion screen as a player sees it on the phone-sized offscreen
// window: a pure-vector picture halfway through its replay and finished,
// and a finished puzzle with its completion picture.

#include <cmath>

#include <gtest/gtest.h>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Templates.h"
#include "engine/codec/Image.h"
#include "engine/host/DesktopGallery.h"
#include "engine/host/DesktopHost.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "src/huegarden/board/CompletedPanel.h"
#include "src/huegarden/board/GamePanelTemplate.h"
#include "src/huegarden/catalog/CatalogScene.h"
#include "src/huegarden/catalog/LoadingPanel.h"
#include "src/huegarden/catalog/TipsPanel.h"
#include "src/huegarden/catalog/UIManager.h"
#include "tests/huegarden/board/board_fixture.h"
#include "tests/ui/UiGlScreen.h"

namespace {

using engine::GameObject;
using huegarden::CompletedPanel;

// Stands where the real selection panel would be. It adds nothing to BasePanel, so the screens
// under test open over a panel that draws and loads nothing itself.
class EmptyPanel : public huegarden::BasePanel {};

class CompletionScreens : public tesselka::testing::UiGlTest {
protected:
    // Paths, the setting and the templates come before Build, so whatever the scene reads while it
    // is built already finds them. AddToScene comes after Build because it adds to the scene that
    // Build makes.
    void SetUp() override {
        UiGlTest::SetUp();
        engine::storage::Paths::SetBuiltinFolder(TESSELKA_BUILTIN_DIR);
        // Written before the scene exists, so code reading this key finds 1 from the start and not
        // a value left by an earlier run.
        engine::storage::Settings::SetInt(huegarden::GamePanel::kHelpShowKey, 1);
        // The factory makes the object under the parent it is given and attaches a BasePanel
        // component, which gives this template path a panel that needs no prefab contents.
        engine::Templates::Register("UIPanelPrefabs/SelectionPanel", [](GameObject* parent) {
            GameObject* panel = engine::ui::CreateUiObject("SelectionPanel", parent);
            panel->AddComponent<EmptyPanel>();
            return panel;
        });
        huegarden::GamePanelTemplate::Register();
        root = huegarden::CatalogScene::Build();
        huegarden::GamePanelTemplate::AddToScene();
        // The stand-in catalog never fetches anything: its overlay goes.
        if (huegarden::LoadingPanel* loading = huegarden::LoadingPanel::Of(*root)) loading->HideLoading();
        Frames(2);
    }
    // Sets the current item first and pushes the panel second, so the panel opens on the item it
    // is meant to show. Taking a BaseItem lets one helper serve single pictures and puzzles. The
    // cast gives null when the panel is missing or of another type, so callers assert on the
    // result before using it.
    CompletedPanel* Show(std::shared_ptr<huegarden::BaseItem> item) {
        root->SetCurrentGameTextureItem(std::move(item));
        huegarden::UIManager::Of(*root)->PushPanel(huegarden::PanelType::CompletedPanel);
        return dynamic_cast<CompletedPanel*>(huegarden::UIManager::Of(*root)->GetPanel(huegarden::PanelType::CompletedPanel));
    }

    // Null until SetUp has built the scene. The tests borrow the pointer and do not delete it.
    huegarden::GlobalControl* root = nullptr;
};

// Runs one panel through both states: the first grab is taken with twelve parts replayed, the
// second after the same replay has run to its end. The picture needs more than twelve parts, or
// the first grab would not be mid-replay.
TEST_F(CompletionScreens, APureVectorPictureMidReplayAndFinished) {
    auto info = hgtest::VectorPicture(5);
    ASSERT_TRUE(info);
    auto item = std::make_shared<huegarden::TextureItem>("Garden", "garden", "grid", false, 0, false, true, false);
    item->textureInfo = info;
    // No board is played here, so the history is filled in by hand: the id of each part in
    // PartsList order, then full progress. Both are needed for a finished picture that has
    // something to replay.
    auto record = item->HistoricalObj();
    for (const auto& part : info->PartsList) record->List_HistoricalColoring.push_back(part.PartId);
    record->SetColoringProgress("100%");
    // The dictionary holds a list of items under each name. Indexing makes an empty list on first
    // use and push_back then files the item in it.
    root->GetAllTextureItem()["grid"].push_back(item);
    CompletedPanel* panel = Show(item);
    ASSERT_NE(panel, nullptr);
    // Steps one frame at a time so the loop stops at the first frame with twelve parts or more.
    // The limit of 200 frames ends the wait if the replay stalls, and the exact check below then
    // fails instead of the test hanging. A jump from 11 to 13 would fail there too.
    for (int i = 0; i < 200 && panel->ReplayedCount() < 12; ++i) Frames(1);
    EXPECT_EQ(panel->ReplayedCount(), 12);
    // Still false here, which proves that the grab shows a running replay and not the finished
    // screen.
    EXPECT_FALSE(panel->IsDisplayed());
    ExpectMatchesReference(Grab(), "huegarden_completion_vector_mid_replay");
    // Carries on from the twelfth part on the same panel, with a fresh limit of 200 frames. The
    // assert after it stops the test before an unfinished screen could be compared with the
    // finished reference.
    for (int i = 0; i < 200 && !panel->IsDisplayed(); ++i) Frames(1);
    ASSERT_TRUE(panel->IsDisplayed());
    Frames(2);
    ExpectMatchesReference(Grab(), "huegarden_completion_vector_finished");
}

// Four tiles, each at 100%, make a finished puzzle. The puzzle itself is shown, not one of its
// tiles, so its done view has to be up at once, without a replay to wait for.
TEST_F(CompletionScreens, AFinishedPuzzleWithItsCompletionPicture) {
    auto puzzle = std::make_shared<huegarden::PuzzleItem>("Puzzles", "puzzles", "p1", "f1", "c1", std::nullopt, nullptr);
    for (int i = 0; i < 4; ++i) {
        const std::string name = "t" + std::to_string(i);
        auto tile = std::make_shared<huegarden::TextureItem>("Puzzles", "puzzles/f1", name, false, 0, false, false, false);
        // The tile is handed a bare pointer to its puzzle, while the puzzle holds the tile through
        // a shared_ptr in its dictionary.
        tile->SetThisPuzzle(puzzle.get());
        tile->HistoricalObj()->SetColoringProgress("100%");
        root->GetAllTextureItem()[name].push_back(tile);
        // The list gives the order of the tiles and the dictionary finds a tile by name, so both
        // must receive the same name.
        puzzle->List_PuzzleTextureInfoName.push_back(name);
        puzzle->Dict_PuzzleTextureItem[name] = tile;
    }
    // The tiles were added directly and not read from a list file, so the flag that says the list
    // is loaded has to be set by hand.
    puzzle->isImagesJsonLoaded = true;
    CompletedPanel* panel = Show(puzzle);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->PuzzleDoneView()->ActiveSelf());
    Frames(40);  // the card grows in
    // The completion picture as the content server would send it: a sunny
    // meadow with a flower, split into the four tiles' quarters.
    std::vector<engine::Color32> art(512 * 512);
    // Row 0 is the bottom of the picture. Shapes are painted by overwriting c, so a later test
    // wins where two overlap: sun, petals, flower centre, stem.
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) {
            // The gradients stay inside a byte, so the casts lose nothing: the sky runs from about
            // (222, 195) in red and green at y = 201 to (170, 233) at y = 511, and the meadow's
            // green runs from 150 to 200.
            engine::Color32 c = y > 200 ? engine::Color32{static_cast<std::uint8_t>(255 - y / 6), static_cast<std::uint8_t>(170 + y / 8), 150, 255}
                                        : engine::Color32{90, static_cast<std::uint8_t>(150 + y / 4), 90, 255};
            // Offsets from the sun's centre at (400, 420) and from the flower's centre at (200,
            // 260).
            const int sx = x - 400, sy = y - 420, fx = x - 200, fy = y - 260;
            if (sx * sx + sy * sy < 48 * 48) c = {255, 214, 90, 255};
            const float a = std::atan2(static_cast<float>(fy), static_cast<float>(fx));
            const float r = std::sqrt(static_cast<float>(fx * fx + fy * fy));
            // The petal edge swings between 45 and 95 pixels from the centre. cos(5a) peaks five
            // times in a turn, which makes five petals: at 0 degrees the edge is at 95, at 36
            // degrees at 45.
            if (r < 70 + 25 * std::cos(5 * a)) c = {255, 122, 89, 255};
            if (r < 26) c = {250, 205, 90, 255};
            // Painted last, so the stem covers the petal where they meet. Straight down cos(5a) is
            // 0, the petal reaches 70 pixels to y = 190, and the stem hides it from there up to y
            // = 199.
            if (y < 200 && std::abs(x - 200) < 6) c = {60, 130, 70, 255};
            art[static_cast<std::size_t>(x + y * 512)] = c;
        }
    auto texture = std::make_shared<engine::Texture2D>(512, 512, engine::TextureFormat::RGBA32, false);
    texture->SetPixels32(art);
    texture->Apply();
    // The picture is put into the node by hand, in place of a download. The path relies on the
    // node names of the panel's template, so a renamed node breaks this test.
    GameObject* diagram = &panel->PuzzleDonePicture()->transform().Find("mask/rawImg_completionDiagram")->gameObject();
    diagram->SetActive(true);
    diagram->GetComponent<engine::ui::RawImage>()->SetTexture(texture);
    Frames(2);
    ExpectMatchesReference(Grab(), "huegarden_completion_puzzle_done");
}

// Opens on a finished tile and not on the puzzle. Continue then leads from the tile's own screen
// to the puzzle's progress view, which is the step under test.
TEST_F(CompletionScreens, AnUnfinishedPuzzleWithItsProgress) {
    auto puzzle = std::make_shared<huegarden::PuzzleItem>("Puzzles", "puzzles", "p1", "f1", "c1", std::nullopt, nullptr);
    std::shared_ptr<huegarden::TextureItem> first;
    for (int i = 0; i < 4; ++i) {
        const std::string name = "t" + std::to_string(i);
        auto tile = std::make_shared<huegarden::TextureItem>("Puzzles", "puzzles/f1", name, false, 0, false, false, false);
        // One region with id 0 is enough for a tile, and it is the id that the finished tiles list
        // in their history below.
        tile->textureInfo = hgtest::RasterPicture({{0, 1, {255, 140, 110, 255}, 200, 200, 600, 600}});
        tile->SetThisPuzzle(puzzle.get());
        // Tiles t0 and t1 are finished and t2 and t3 are untouched, so the view has two of four to
        // show.
        if (i < 2) {
            tile->HistoricalObj()->SetColoringProgress("100%");
            tile->HistoricalObj()->List_HistoricalColoring = {0};
        }
        root->GetAllTextureItem()[name].push_back(tile);
        puzzle->List_PuzzleTextureInfoName.push_back(name);
        puzzle->Dict_PuzzleTextureItem[name] = tile;
        // Keeps t0, one of the two finished tiles, because the completion screen is opened on it.
        if (i == 0) first = tile;
    }
    puzzle->isImagesJsonLoaded = true;
    CompletedPanel* panel = Show(first);
    ASSERT_NE(panel, nullptr);
    // Gives the tile's own screen up to 20 frames to finish displaying before Continue moves on to
    // the puzzle.
    for (int i = 0; i < 20 && !panel->IsDisplayed(); ++i) Frames(1);
    panel->Continue();
    Frames(3);
    ASSERT_TRUE(panel->PuzzleUndoneView()->ActiveSelf());
    ExpectMatchesReference(Grab(), "huegarden_completion_puzzle_undone");
}

// The shared picture is the saved one with the information strip over its
// lower part: the same pixels above the strip, the same way up.
TEST_F(CompletionScreens, TheSharedPictureIsTheSavedOneWithTheStrip) {
    engine::host::RegisterDesktopHost();
    // Points the gallery into the test's own folder, so saving leaves nothing in the user's real
    // gallery.
    engine::storage::Settings::SetString(engine::host::DesktopGallery::kFolderKey, (Folder() / "gallery").string());
    // A colorful picture: its full-colour image, green above and blue below.
    std::vector<hgtest::Region> regions;
    for (int k = 0; k < 4; ++k) regions.push_back({k, 1, {200, 60, 60, 255}, 100 + 200 * k, 600, 150, 300});
    auto info = hgtest::RasterPicture(regions);
    std::vector<engine::Color32> art(1024 * 1024);
    // The two halves differ in colour so that a flipped picture is noticed: upside down, the top
    // third would be blue where the saved picture is green, and the pixel count below would not be
    // 0.
    for (int y = 0; y < 1024; ++y)
        for (int x = 0; x < 1024; ++x)
            art[static_cast<std::size_t>(x + y * 1024)] = y > 512 ? engine::Color32{60, 170, 90, 255} : engine::Color32{60, 90, 200, 255};
    info->SetIsColorful(true);
    info->SetColorfulPng(engine::codec::EncodePng(1024, 1024, art));
    auto item = std::make_shared<huegarden::TextureItem>("Garden", "garden", "grid", false, 0, false, false, true);
    item->textureInfo = info;
    auto record = item->HistoricalObj();
    // Ids 0 to 3 are the four regions made above, so the whole picture counts as coloured.
    for (int id : {0, 1, 2, 3}) record->List_HistoricalColoring.push_back(id);
    root->GetAllTextureItem()["grid"].push_back(item);
    CompletedPanel* panel = Show(item);
    ASSERT_NE(panel, nullptr);
    engine::GameObject* bar = &panel->NormalView()->transform().Find("tapBar")->gameObject();
    // Invokes the click handler directly, so neither the button's place on the screen nor pointer
    // input matters here.
    bar->transform().Find("btn_saveAsPicture")->gameObject().GetComponent<engine::ui::Button>()->OnClick().Invoke();
    Frames(3);
    // The tips panel is closed and given a frame to go before sharing, so the second press starts
    // from the completion screen alone.
    huegarden::TipsPanel::Of(*root)->Close();
    Frames(1);
    bar->transform().Find("btn_share")->gameObject().GetComponent<engine::ui::Button>()->OnClick().Invoke();
    Frames(4);
    // Has to come before the read below, which dereferences the file's contents and so needs a
    // path that was really written.
    ASSERT_FALSE(panel->LastSavedPicture().empty());
    auto saved = engine::codec::DecodeImage(*engine::storage::ReadFile(panel->LastSavedPicture()));
    auto shared = engine::storage::ReadFile(engine::storage::Paths::DataFolder() / CompletedPanel::kShareFileName);
    ASSERT_TRUE(saved && shared);
    auto share = engine::codec::DecodeImage(*shared);
    ASSERT_TRUE(share);
    // Equal sizes are a precondition of both loops: they index the two pixel arrays with the saved
    // picture's width.
    ASSERT_EQ(share->width, saved->width);
    ASSERT_EQ(share->height, saved->height);
    // Rows are stored bottom first: the top third lies far above the strip.
    int differing = 0;
    // Each unequal pixel adds 1, as the negated comparison converts to 0 or 1. In a picture 1024
    // rows high this covers rows 682 to 1023.
    for (int y = saved->height * 2 / 3; y < saved->height; ++y)
        for (int x = 0; x < saved->width; ++x)
            differing += !(share->pixels[static_cast<std::size_t>(x + y * saved->width)] ==
                           saved->pixels[static_cast<std::size_t>(x + y * saved->width)]);
    EXPECT_EQ(differing, 0);
    int strip = 0;
    // The bottom sixth is where the strip lies. In a picture 1024 pixels square that is 170 rows
    // or 174080 pixels, so asking for more than 1000 differences rules out a few stray pixels
    // passing for a strip.
    for (int y = 0; y < saved->height / 6; ++y)
        for (int x = 0; x < saved->width; ++x)
            strip += !(share->pixels[static_cast<std::size_t>(x + y * saved->width)] ==
                       saved->pixels[static_cast<std::size_t>(x + y * saved->width)]);
    EXPECT_GT(strip, 1000) << "no information strip in the shared picture";
    const auto out = std::filesystem::path(TESSELKA_UI_OUTPUT_DIR);
    // Keeps the shared file's own bytes, not encoded again, in the output folder for looking at by
    // eye.
    engine::storage::WriteFileAtomic(out / "huegarden_completion_shared.png", *shared);
}

}  // namespace
