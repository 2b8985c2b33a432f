// The my-works page as a player sees it on the phone-sized offscreen
// window: the works in progress, newest first in two columns with their
// progress, and the action panel over a finished work (its preview, share
// and save offered, continue gone).

#include <cmath>

#include <gtest/gtest.h>

#include "engine/codec/Image.h"
#include "src/huegarden/catalog/SelectionPanel.h"
#include "src/huegarden/catalog/SelectionPanelTemplate.h"
#include "src/huegarden/catalog/TextureItem.h"
#include "tests/huegarden/catalog/catalog_fixture.h"
#include "tests/ui/UiGlScreen.h"

namespace {

using huegarden::SelectionPanel;

constexpr const char* kFolder = "Quorvex/TextureInfoFolder_v4/";

// The using-declarations make the two helpers callable as statics through this type. MyWorksLook
// has CatalogTest as its base, so it does not inherit them itself.
struct Shots : tesselka::testing::UiGlTest {
    using UiGlTest::ExpectMatchesReference;
    using UiGlTest::Grab;
};

// A flower, 256 x 256: its line art or its saved coloring (painted up to
// `share` of the petals' angle, white elsewhere).
std::vector<engine::Color32> Flower(int variant, bool coloring, float share = 1.0f) {
    // The line art and the coloring of one variant share the same petal curve, so they fit when
    // laid over each other. The variant sets the petal count, the turn and the colour: variant 4
    // has 5 + 4 % 3 = 6 petals and the second colour.
    constexpr int kSide = 256;
    const engine::Color32 petals[] = {{255, 140, 110, 255}, {130, 170, 240, 255}, {120, 200, 150, 255}};
    std::vector<engine::Color32> pixels(kSide * kSide);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const float dx = static_cast<float>(x - 128), dy = static_cast<float>(y - 136);
            const float r = std::sqrt(dx * dx + dy * dy);
            const float angle = std::atan2(dy, dx);
            // The radius swings between 44 and 96 around the centre at (128, 136), so the petals
            // stay within the image and outside the inner disc of radius 26.
            const float petal = 70.0f + 26.0f * std::cos(static_cast<float>(5 + variant % 3) * angle + static_cast<float>(variant));
            engine::Color32 c{};
            if (coloring) {
                // atan2 gives -pi to pi, mapped here to 0 to 1. A share of 0.15 therefore paints
                // the first 15 percent of the turn, starting at the negative x axis; the inner
                // disc is painted whatever the share.
                const bool painted = (angle + 3.14159265f) / 6.2831853f <= share;
                c = r < 26.0f ? engine::Color32{250, 205, 90, 255}
                    : r < petal && painted ? petals[variant % 3]
                                           : engine::Color32{255, 255, 255, 255};
            } else if (std::abs(r - petal) < 3.0f || std::abs(r - 26.0f) < 3.0f || (std::abs(x - 128) < 4 && y < 60)) {
                c = {58, 46, 42, 255};
            }
            pixels[static_cast<std::size_t>(x + y * kSide)] = c;
        }
    }
    return pixels;
}

// SetUp opens the GL context, adds drawing to the frame loop and writes the pictures; the test
// then stores works, waits for the thumbnails and compares grabbed frames with reference images.
class MyWorksLook : public hgtest::CatalogTest {
protected:
    void SetUp() override {
        std::string error;
        // The context must exist before Graphics::Init. A fatal failure in SetUp also keeps the
        // test body from running without a window.
        ASSERT_TRUE(tesselka::testing::OpenUiGlContext(error)) << "no GL ES 3 context: " << error;
        ASSERT_TRUE(engine::Graphics::Init(tesselka::testing::kScreenWidth, tesselka::testing::kScreenHeight, true));
        // Without this system the frames would update the interface but draw nothing for Grab to
        // read.
        Rt().AddSystem(engine::FramePhase::Render, [] { engine::Graphics::RenderFrame(); });
        std::string animals = R"({"TextureItems":[)";
        for (int i = 0; i < 8; ++i) {
            const std::string name = "a" + std::to_string(i);
            animals += std::string(i ? "," : "") + R"({"name":")" + name + R"(","isLock":false,"isNew":false})";
            testsupport::WriteBytes(ContentFolder() / kFolder / "animals" / "LineDraft" / (name + ".png"),
                                    engine::codec::EncodePng(256, 256, Flower(i, false)));
        }
        hgtest::WriteText(ContentFolder() / kFolder / "animals/images.json", animals + "]}");
        hgtest::WriteText(ContentFolder() / "Quorvex/album_config_v3.json", R"({"AlbumCategory":[
            {"name":"Animals","folder":"animals"}],"BannerCategory":[]})");
        huegarden::SelectionPanelTemplate::RegisterPanel();
    }
    void TearDown() override {
        // The draw list is emptied while the graphics are still up, before Shutdown ends them.
        engine::CurrentUiDrawList().Clear();
        engine::Graphics::Shutdown();
    }
    SelectionPanel* Catalog() { return dynamic_cast<SelectionPanel*>(Panels().GetPanel(huegarden::PanelType::SelectionPanel)); }
    // Only items on show are asked for their two pictures, so hidden ones do not hold up the wait.
    // If nothing is on show yet the answer is true, which is why the test runs frames before it
    // waits on this.
    bool Loaded(const SelectionPanel::WorkList& list) {
        for (const auto& item : list)
            if (item->isTextureItemShow && !(item->isLineDarftLoaded && item->isHistoricalColoringLoaded)) return false;
        return true;
    }
};

TEST_F(MyWorksLook, WorksInProgressAndTheActionPanelOfAFinishedWork) {
    BuildScene();
    // a0 .. a4 in progress (a4 the newest), a5 and a6 finished.
    for (int i = 0; i < 7; ++i) {
        const std::string name = "a" + std::to_string(i);
        const bool done = i >= 5;
        // The unfinished works get 15, 32, 49, 66 and 83 percent, so each cell has its own
        // progress text. The same number sets how far the flower is painted below.
        const int percent = done ? 100 : 15 + 17 * i;
        // Days 1 to 7 of the month give every work its own save time, which fixes the order of
        // both lists and so the pictures compared.
        ASSERT_TRUE(root->SaveHistoricalObject(
            name, R"({"AlbumName":"Animals","TextureInfoName":")" + name + R"(","TextureInfoFolderName":"animals","ColoringProgress":")" +
                      std::to_string(percent) + R"(%","StorageTime":"2024/5/)" + std::to_string(i + 1) +
                      R"( 9:00:00","List_HistoricalColoring":[1,2]})"));
        engine::Texture2D coloring(256, 256);
        coloring.SetPixels32(Flower(i, true, static_cast<float>(percent) / 100.0f));
        coloring.Apply();
        ASSERT_TRUE(root->SaveHistoricalColoring(name, coloring));
    }
    ASSERT_TRUE(RunUntil([this] { return Catalog() && Catalog()->IsLoadHistoricalAlbumDone(); }, 10.0));
    // The first visit of the day opens the daily sign-in over the page; closed.
    Catalog()->gameObject().transform().Find("panel_SignIn")->gameObject().SetActive(false);
    Catalog()->ShowHistoricalAlbum();
    Frames(2);
    ASSERT_TRUE(RunUntil([this] { return Loaded(*Catalog()->UndoneWorks()); }, 10.0));
    Frames(2);
    // Both pictures of each shown cell are loaded by now; a grab taken earlier would depend on how
    // fast the requests came in.
    Shots::ExpectMatchesReference(Shots::Grab(), "huegarden_my_works_undone");

    Catalog()->ShowCompletedHistory();
    Frames(2);
    ASSERT_TRUE(RunUntil([this] { return Loaded(*Catalog()->CompletedWorks()); }, 10.0));
    Frames(1);
    // The newest finished work is a6, saved on day 7. Its cell must exist before the click, as the
    // assertion below checks.
    auto finished = Catalog()->CompletedWorks()->front();
    ASSERT_TRUE(finished->textureItemCell);
    finished->HistoricalTextureItemClick();
    ASSERT_TRUE(Catalog()->ActionPanel()->ActiveSelf());
    Frames(2);
    Shots::ExpectMatchesReference(Shots::Grab(), "huegarden_my_works_actions");
}

}  // namespace
