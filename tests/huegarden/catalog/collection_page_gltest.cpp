// Single-collection pages as a player sees them, started against the
// loopback server on the phone-sized offscreen window: a theme's page (the
// back button, the banner, the theme's name beside its buy button with the
// price, two columns of thumbnails below), the same page under its buy
// dialog, and the puzzles' page (cards of four tiles in two rows of two).

#include <cmath>

#include <gtest/gtest.h>

#include "engine/codec/Image.h"
#include "engine/ui/Button.h"
#include "src/huegarden/catalog/PuzzleItem.h"
#include "src/huegarden/catalog/SelectionPanel.h"
#include "src/huegarden/catalog/SelectionPanelTemplate.h"
#include "src/huegarden/catalog/TextureItem.h"
#include "src/huegarden/catalog/ThemeItem.h"
#include "src/huegarden/catalog/TipsPanel.h"
#include "tests/huegarden/catalog/catalog_fixture.h"
#include "tests/ui/UiGlScreen.h"

namespace {

using huegarden::SelectionPanel;

constexpr const char* kFolder = "Quorvex/TextureInfoFolder_v4/";

// The page tests derive from the catalog fixture and not from UiGlTest. These using declarations
// make the two helpers public here, so they can be called as Shots::Grab() without an object,
// which needs them to be static.
struct Shots : tesselka::testing::UiGlTest {
    using UiGlTest::ExpectMatchesReference;
    using UiGlTest::Grab;
};

// A flower's line art, 256 x 256: dark strokes on a clear ground.
std::vector<engine::Color32> Flower(int variant) {
    constexpr int kSide = 256;
    std::vector<engine::Color32> pixels(kSide * kSide);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const float dx = static_cast<float>(x - 128), dy = static_cast<float>(y - 136);
            const float r = std::sqrt(dx * dx + dy * dy);
            // The petal count runs 5, 6, 7 and starts again: variants 0 and 3 both have five
            // petals but are turned differently. The edge stays between radius 44 and 96.
            const float petal = 70.0f + 26.0f * std::cos(static_cast<float>(5 + variant % 3) * std::atan2(dy, dx) +
                                                         static_cast<float>(variant));
            const bool line = std::abs(r - petal) < 3.0f || std::abs(r - 26.0f) < 3.0f || (std::abs(x - 128) < 4 && y < 60);
            // Row by row, x running fastest. A value-initialised Color32 is the clear ground
            // between the strokes.
            pixels[static_cast<std::size_t>(x + y * kSide)] = line ? engine::Color32{58, 46, 42, 255} : engine::Color32{};
        }
    }
    // Plain pixels and not a texture, because SetUp() encodes them as PNG files for the catalog to
    // load by itself.
    return pixels;
}

// The banner: a warm gradient with a row of soft discs, 1080 x 433.
std::vector<engine::Color32> Banner() {
    constexpr int kW = 1080, kH = 433;
    std::vector<engine::Color32> pixels(kW * kH);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            // Runs from 0 at the left to just under 1 at the right, so the color sums below stay
            // within a byte. At x = 540 it is 0.5 and the color is (225, 215, 200).
            const float t = static_cast<float>(x) / kW;
            engine::Color32 c{static_cast<std::uint8_t>(255 - 60 * t), static_cast<std::uint8_t>(200 + 30 * t),
                              static_cast<std::uint8_t>(170 + 60 * t), 255};
            for (int i = 0; i < 5; ++i) {
                // Centers lie at x = 140, 340, 540, 740 and 940, and y alternates between 216 and
                // 256. At 200 apart with radius 70 the discs never touch, so their order does not
                // matter.
                const float cx = 140.0f + 200.0f * static_cast<float>(i), cy = 216.0f + 40.0f * static_cast<float>(i % 2);
                const float d = std::hypot(static_cast<float>(x) - cx, static_cast<float>(y) - cy);
                if (d < 70.0f) c = {255, static_cast<std::uint8_t>(245 - 20 * (i % 3)), 235, 255};
            }
            pixels[static_cast<std::size_t>(x + y * kW)] = c;
        }
    }
    return pixels;
}

// SetUp() opens the window and writes the content files, and each test then builds the scene and
// waits for the catalog to load them. The waits look at loading flags instead of counting frames,
// since the downloads take no fixed number of them.
class CollectionPageLook : public hgtest::CatalogTest {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(tesselka::testing::OpenUiGlContext(error)) << "no GL ES 3 context: " << error;
        ASSERT_TRUE(engine::Graphics::Init(tesselka::testing::kScreenWidth, tesselka::testing::kScreenHeight, true));
        // Draws the scene in the Render phase of each frame. Without it the frames would run but
        // leave nothing for Grab() to read.
        Rt().AddSystem(engine::FramePhase::Render, [] { engine::Graphics::RenderFrame(); });

        // Only the two albums under test and no banners, so nothing else has to load.
        hgtest::WriteText(ContentFolder() / "Quorvex/album_config_v3.json", R"({"AlbumCategory":[
            {"name":"Themes","folder":"themes","albumType":"Themes"},
            {"name":"Puzzles","folder":"puzzles","albumType":"Puzzles"}],"BannerCategory":[]})");
        hgtest::WriteText(ContentFolder() / kFolder / "puzzles/puzzles_config.json", R"({"Puzzles":[
            {"name":"Flowers","folder":"flowers","completionDiagramName":"done"},
            {"name":"Meadow","folder":"meadow","completionDiagramName":"done"}]})");
        for (const char* folder : {"flowers", "meadow"}) {
            std::string tiles = R"({"TextureItems":[)";
            for (int i = 0; i < 4; ++i) {
                // The name in the list and the name of the PNG must be the same, for example
                // flowers0 and flowers0.png. Both puzzles use variants 1 to 4, so their cards show
                // the same four flowers.
                const std::string name = std::string(folder) + std::to_string(i);
                tiles += std::string(i ? "," : "") + R"({"name":")" + name + R"(","isLock":false,"isNew":false})";
                testsupport::WriteBytes(ContentFolder() / kFolder / "puzzles" / folder / "LineDraft" / (name + ".png"),
                                        engine::codec::EncodePng(256, 256, Flower(i + 1)));
            }
            hgtest::WriteText(ContentFolder() / kFolder / "puzzles" / folder / "images.json", tiles + "]}");
        }
        // The folder and bannerName here must agree with the paths written below, themes/spring
        // and banner.png. The tests look the theme up by its name, "Spring Garden".
        hgtest::WriteText(ContentFolder() / kFolder / "themes/themes_config.json", R"({"Themes":[
            {"name":"Spring Garden","folder":"spring","bannerName":"banner","price":30,"updateTime":"2024/5/1"}]})");
        std::string list = R"({"TextureItems":[)";
        // Five pictures is an odd number, so the last row of the two columns is only half filled.
        for (int i = 0; i < 5; ++i) {
            const std::string name = "s" + std::to_string(i);
            list += std::string(i ? "," : "") + R"({"name":")" + name + R"(","isLock":false,"isNew":false})";
            testsupport::WriteBytes(ContentFolder() / kFolder / "themes/spring/LineDraft" / (name + ".png"),
                                    engine::codec::EncodePng(256, 256, Flower(i)));
        }
        hgtest::WriteText(ContentFolder() / kFolder / "themes/spring/images.json", list + "]}");
        testsupport::WriteBytes(ContentFolder() / kFolder / "themes/spring/banner.png", engine::codec::EncodePng(1080, 433, Banner()));
        // Comes before any BuildScene(), which needs the template in place to open the catalog
        // panel.
        huegarden::SelectionPanelTemplate::RegisterPanel();
    }
    void TearDown() override {
        // The draw list is reached through a free function and not owned by the fixture, so this
        // test's entries are cleared before the graphics shut down.
        engine::CurrentUiDrawList().Clear();
        engine::Graphics::Shutdown();
    }
    SelectionPanel* Catalog() {
        // Gives null while the panel is not there yet, which is why the start-up waits test it
        // before asking for the album data.
        return dynamic_cast<SelectionPanel*>(Panels().GetPanel(huegarden::PanelType::SelectionPanel));
    }
};

TEST_F(CollectionPageLook, AnUnboughtThemesPageWithItsBannerPriceAndPictures) {
    BuildScene();
    ASSERT_TRUE(RunUntil([this] { return Catalog() && Catalog()->IsAlbumDataReady(); }));
    // The first visit of the day opens the daily sign-in over the page; closed.
    Catalog()->gameObject().transform().Find("panel_SignIn")->gameObject().SetActive(false);
    Settle();
    auto theme = root->GetAlbumDict().at("Themes")->Dict_ThemeItem.at("Spring Garden");
    // The theme's picture list has to be in before its page opens. With an empty dictionary the
    // later loop over its pictures would pass at once.
    ASSERT_TRUE(RunUntil([&] { return theme->isImagesJsonLoaded; }));
    Catalog()->gameObject().transform().Find("tapBar_bottom/btn_Themes")->gameObject().GetComponent<engine::ui::Button>()->OnClick().Invoke();
    ASSERT_TRUE(RunUntil([&] {
        // The row's cell may not exist yet after the tab is pressed, so the pointer is tested on
        // each pass. The banner node being active is the sign that the row is ready to be tapped.
        if (!theme->themeItemCell) return false;
        auto* banner = theme->themeItemCell->transform().Find("img_themeBanner");
        return banner && banner->gameObject().ActiveSelf();
    }));
    theme->themeItemCell->GetComponent<engine::ui::Button>()->OnClick().Invoke();
    // Checked with no frame in between, so the tap has to open the page within the click itself.
    ASSERT_TRUE(Catalog()->IsShowAlone());
    ASSERT_TRUE(RunUntil([&] {
        for (const auto& [name, item] : theme->Dict_TextureItem)
            if (!item->isTextureItemShow || !item->isLineDarftLoaded || !item->isHistoricalColoringLoaded) return false;
        return true;
    }, 10.0));
    Frames(2);
    Shots::ExpectMatchesReference(Shots::Grab(), "huegarden_theme_page");

    // The page's buy button: the buy dialog over the page, its price the
    // theme's, the page shaded beneath it.
    engine::Transform* buy = Catalog()->gameObject().transform().Find("panel_ShowAlone/node_theme/description/btn_buy");
    ASSERT_NE(buy, nullptr);
    // Looks at the parents as well, because a button that is itself active still cannot be seen
    // while its page is hidden.
    ASSERT_TRUE(buy->gameObject().ActiveInHierarchy());
    buy->gameObject().GetComponent<engine::ui::Button>()->OnClick().Invoke();
    huegarden::TipsPanel* tips = huegarden::TipsPanel::Of(*root);
    ASSERT_NE(tips, nullptr);
    ASSERT_TRUE(huegarden::TipsPanel::IsOpen(tips->node_whetherToBuyThemes));
    // The page's own picture was taken before the click. New frames are needed for the dialog to
    // appear in the second one.
    Frames(2);
    Shots::ExpectMatchesReference(Shots::Grab(), "huegarden_theme_page_buy");
}

TEST_F(CollectionPageLook, ThePuzzlesPageWithCardsOfFourTiles) {
    BuildScene();
    ASSERT_TRUE(RunUntil([this] { return Catalog() && Catalog()->IsAlbumDataReady(); }));
    // The first visit of the day opens the daily sign-in over the page; closed.
    Catalog()->gameObject().transform().Find("panel_SignIn")->gameObject().SetActive(false);
    auto album = root->GetAlbumDict().at("Puzzles");
    ASSERT_TRUE(RunUntil([&] {
        for (const auto& [name, puzzle] : album->Dict_PuzzleItem)
            if (!puzzle->isImagesJsonLoaded) return false;
        // An empty dictionary gets through the loop above without a single check, so it is refused
        // here and the wait goes on until the puzzles are listed.
        return !album->Dict_PuzzleItem.empty();
    }));
    Settle();
    // Opens the page by a direct call with the album, where the theme test goes through the
    // buttons.
    Catalog()->ShowAlonePanel(*album);
    ASSERT_TRUE(Catalog()->IsShowAlone());
    ASSERT_TRUE(RunUntil([&] {
        for (const auto& [name, puzzle] : album->Dict_PuzzleItem) {
            // The card is checked before its tiles, and every tile of both cards must be finished:
            // eight in all, from two puzzles of four.
            if (!puzzle->isPuzzleItemShow) return false;
            for (const auto& [tileName, tile] : puzzle->Dict_PuzzleTextureItem)
                if (!tile->isLineDarftLoaded || !tile->isHistoricalColoringLoaded) return false;
        }
        return true;
    }, 10.0));
    Frames(2);
    Shots::ExpectMatchesReference(Shots::Grab(), "huegarden_puzzles_page");
}

}  // namespace
