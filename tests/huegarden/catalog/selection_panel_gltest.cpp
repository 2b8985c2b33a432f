// The catalog screen as a player sees it, started against the loopback
// server on the phone-sized offscreen window: the first album page of
// thumbnails (two of them works in progress) under its tab strip, and the Newest page with its hot marks
// after its tab was pressed; the discover page scrolled to its calendar of
// daily pictures (past days, today's free picture, days to come) above a
// featured strip.

#include <cmath>

#include <gtest/gtest.h>

#include "engine/codec/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/huegarden/catalog/SelectionPanel.h"
#include "src/huegarden/catalog/SelectionPanelTemplate.h"
#include "src/huegarden/catalog/TextureItem.h"
#include "tests/huegarden/catalog/catalog_fixture.h"
#include "tests/ui/UiGlScreen.h"

namespace {

using huegarden::SelectionPanel;

constexpr const char* kFolder = "Quorvex/TextureInfoFolder_v4/";

// The screenshot helpers of the UI tests.
struct Shots : tesselka::testing::UiGlTest {
    using UiGlTest::ExpectMatchesReference;
    using UiGlTest::Grab;
};

// A flower, 256 x 256: its line art (dark strokes on a clear ground) or
// its saved coloring (petals and heart painted, white elsewhere).
std::vector<engine::Color32> Flower(int variant, bool coloring) {
    constexpr int kSide = 256;
    const engine::Color32 petals[] = {{255, 140, 110, 255}, {130, 170, 240, 255}, {120, 200, 150, 255}};
    std::vector<engine::Color32> pixels(kSide * kSide);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const float dx = static_cast<float>(x - 128), dy = static_cast<float>(y - 136);
            const float r = std::sqrt(dx * dx + dy * dy);
            // The petal edge is a polar curve swinging between 44 and 96 pixels from the center at
            // (128, 136). It stays outside the heart's radius of 26 and inside the 256-pixel
            // square.
            const float petal = 70.0f + 26.0f * std::cos(static_cast<float>(5 + variant % 3) * std::atan2(dy, dx) +
                                                         static_cast<float>(variant));
            // Starts as all zeros, that is fully transparent, so pixels off the strokes stay clear
            // in the line art.
            engine::Color32 c{};
            if (coloring) {
                // The heart is tested before the petals because its pixels also lie inside the
                // petal edge; in the other order it would be painted over.
                c = r < 26.0f ? engine::Color32{250, 205, 90, 255} : r < petal ? petals[variant % 3] : engine::Color32{255, 255, 255, 255};
            } else if (std::abs(r - petal) < 3.0f || std::abs(r - 26.0f) < 3.0f || (std::abs(x - 128) < 4 && y < 60)) {
                // Strokes are the pixels within 3 of the petal edge or of the heart's circle, plus
                // a bar seven pixels wide over the rows below 60.
                c = {58, 46, 42, 255};
            }
            pixels[static_cast<std::size_t>(x + y * kSide)] = c;
        }
    }
    return pixels;
}

// SetUp writes a default set of server files but does not build the scene. Each test calls
// BuildScene itself, so it can replace files or save works first.
class CatalogScreenLook : public hgtest::CatalogTest {
protected:
    void SetUp() override {
        std::string error;
        // The context has to exist before Graphics::Init, and a fatal failure here leaves the rest
        // of SetUp undone.
        ASSERT_TRUE(tesselka::testing::OpenUiGlContext(error)) << "no GL ES 3 context: " << error;
        ASSERT_TRUE(engine::Graphics::Init(tesselka::testing::kScreenWidth, tesselka::testing::kScreenHeight, true));
        // Drawing is hooked into the Render phase, so frames run by the tests also produce the
        // picture that Grab reads.
        Rt().AddSystem(engine::FramePhase::Render, [] { engine::Graphics::RenderFrame(); });

        std::string animals = R"({"TextureItems":[)";
        for (int i = 0; i < 8; ++i) {
            const std::string name = "a" + std::to_string(i);
            // The even pictures, a0, a2, a4 and a6, carry a newest date. The Newest list below
            // names only a0 and a4, both with the hot mark.
            animals += std::string(i ? "," : "") + R"({"name":")" + name + R"(","isLock":false,"isNew":false)" +
                       (i % 2 == 0 ? R"(,"newestDate":"2024/5/2")" : "") + "}";
            testsupport::WriteBytes(ContentFolder() / kFolder / "animals" / "LineDraft" / (name + ".png"),
                                    engine::codec::EncodePng(256, 256, Flower(i, false)));
        }
        hgtest::WriteText(ContentFolder() / kFolder / "animals/images.json", animals + "]}");
        hgtest::WriteText(ContentFolder() / kFolder / "newest/images.json",
                          R"({"TextureItems":[{"name":"a0","insertIndex":0,"isShowHot":true},
                              {"name":"a4","insertIndex":1,"isShowHot":true}]})");
        // Animals, Flowers, Newest and Hot are listed in this order, but the page tests look
        // albums and tabs up by name.
        hgtest::WriteText(ContentFolder() / "Quorvex/album_config_v3.json", R"({"AlbumCategory":[
            {"name":"Animals","folder":"animals"},
            {"name":"Flowers","folder":"flowers","isNew":true},
            {"name":"Newest","folder":"newest","albumType":"Newest","newestDate":"2024/5/1"},
            {"name":"Hot","folder":"hot","albumType":"Hot"}],"BannerCategory":[]})");
        hgtest::WriteText(ContentFolder() / kFolder / "flowers/images.json", R"({"TextureItems":[]})");
        huegarden::SelectionPanelTemplate::RegisterPanel();
    }
    void TearDown() override {
        // The draw list is emptied while graphics is still up, then graphics is shut down.
        engine::CurrentUiDrawList().Clear();
        engine::Graphics::Shutdown();
    }

    // Null while the panel does not exist or is of another type; the waits below test for that
    // before using it.
    SelectionPanel* Catalog() {
        return dynamic_cast<SelectionPanel*>(Panels().GetPanel(huegarden::PanelType::SelectionPanel));
    }
    // Every shown cell of a page has its line art and its saved coloring.
    bool ThumbnailsIn(const huegarden::Album::Dict<huegarden::TextureItem>& dict, bool newest) {
        int shown = 0;
        for (const auto& [name, item] : dict) {
            const bool isShow = newest ? item->isNewestAlbumTextureItemShow : item->isTextureItemShow;
            const bool loaded = newest ? item->isNewestAlbumTextureItemLineDarftLoaded &&
                                             item->isNewestAlbumTextureItemHistoricalColoringLoaded
                                       : item->isLineDarftLoaded && item->isHistoricalColoringLoaded;
            if (isShow && !loaded) return false;
            shown += isShow ? 1 : 0;
        }
        return shown > 0;
    }
};

TEST_F(CatalogScreenLook, TheFirstAlbumPageAndTheNewestPageWithItsHotMarks) {
    BuildScene();
    // Two works in progress, saved before the lists arrive.
    for (int i : {1, 2}) {
        const std::string name = "a" + std::to_string(i);
        // The progress and the painted picture are saved under the same picture name. a1 and a2
        // use variants 1 and 2, as their line art does.
        ASSERT_TRUE(root->SaveHistoricalObject(
            name, R"({"AlbumName":"Animals","TextureInfoName":")" + name +
                      R"(","TextureInfoFolderName":"animals","ColoringProgress":"40%","List_HistoricalColoring":[1,2]})"));
        engine::Texture2D coloring(256, 256);
        // Apply follows SetPixels32, so the texture is complete before it is saved.
        coloring.SetPixels32(Flower(i, true));
        coloring.Apply();
        ASSERT_TRUE(root->SaveHistoricalColoring(name, coloring));
    }
    ASSERT_TRUE(RunUntil([this] { return Catalog() && Catalog()->IsAlbumDataReady(); }));
    // The first visit of the day opens the daily sign-in over the page; closed.
    Catalog()->gameObject().transform().Find("panel_SignIn")->gameObject().SetActive(false);
    auto animals = root->GetAlbumDict().at("Animals");
    auto newest = root->GetAlbumDict().at("Newest");
    ASSERT_TRUE(RunUntil([&] { return ThumbnailsIn(animals->Dict_TextureItem, false); }, 10.0));
    // Two more frames run after the last loading flag turned true, so the grabbed picture is of a
    // frame drawn with every thumbnail in place.
    Frames(2);
    Shots::ExpectMatchesReference(Shots::Grab(), "huegarden_catalog_album_page");

    // The tabs stand in the album map's order.
    auto* tabs = &Catalog()->AlbumTabs()->Content()->transform();
    for (int i = 0; i < tabs->ChildCount(); ++i) {
        engine::GameObject& tab = tabs->GetChild(i)->gameObject();
        if (tab.transform().Find("text_AlbumName")->gameObject().GetComponent<engine::ui::Text>()->GetText() == "Newest")
            tab.GetComponent<engine::ui::Button>()->OnClick().Invoke();
    }
    // The pager slides to the page after the press. Grabbing before it has stopped would catch the
    // page halfway.
    ASSERT_TRUE(RunUntil([this] { return !Catalog()->AlbumPager()->IsSliding(); }));
    ASSERT_TRUE(RunUntil([&] { return ThumbnailsIn(newest->Dict_NewestTextureItem, true); }, 10.0));
    EXPECT_EQ(Catalog()->LastClickAlbumName(), "Newest");
    Frames(2);
    Shots::ExpectMatchesReference(Shots::Grab(), "huegarden_catalog_newest_page");
}

TEST_F(CatalogScreenLook, TheDiscoverPageWithItsCalendarAndAFeaturedStrip) {
    // Five days around the set clock's 10 May: two past, today, two to come.
    std::string animals = R"({"TextureItems":[)";
    // The range runs from 1 May up to 1 June, so all five days lie inside it and only currentDate
    // sets them apart. They are put in the Animals list; the Daily album gets no list file here.
    for (int day = 8; day <= 12; ++day) {
        const std::string name = "d" + std::to_string(day);
        animals += std::string(day > 8 ? "," : "") + R"({"name":")" + name +
                   R"(","isLock":false,"isNew":false,"eventDate":"2024/5/1,2024/6/1","currentDate":"2024/5/)" + std::to_string(day) + R"("})";
        testsupport::WriteBytes(ContentFolder() / kFolder / "animals" / "LineDraft" / (name + ".png"),
                                engine::codec::EncodePng(256, 256, Flower(day, false)));
    }
    // This and the configuration below replace the files of SetUp, which works only because the
    // scene is not built yet.
    hgtest::WriteText(ContentFolder() / kFolder / "animals/images.json", animals + "]}");
    std::string sea = R"({"TextureItems":[)";
    for (int i = 0; i < 3; ++i) {
        const std::string name = "s" + std::to_string(i);
        sea += std::string(i ? "," : "") + R"({"name":")" + name + R"(","isLock":false,"isNew":false})";
        testsupport::WriteBytes(ContentFolder() / kFolder / "sea" / "LineDraft" / (name + ".png"),
                                engine::codec::EncodePng(256, 256, Flower(i + 1, false)));
    }
    hgtest::WriteText(ContentFolder() / kFolder / "sea/images.json", sea + "]}");
    hgtest::WriteText(ContentFolder() / "Quorvex/album_config_v3.json", R"({"AlbumCategory":[
        {"name":"Animals","folder":"animals"},
        {"name":"Daily","folder":"daily","albumType":"ActivityAlbum"},
        {"name":"Sea","folder":"sea","albumType":"Featured"}],"BannerCategory":[]})");
    BuildScene();
    ASSERT_TRUE(RunUntil([this] { return Catalog() && Catalog()->IsAlbumDataReady(); }));
    Catalog()->gameObject().transform().Find("panel_SignIn")->gameObject().SetActive(false);
    // The discover page is opened before the wait for the calendar, and its cells are looked at
    // only after the scroll below.
    Catalog()->ShowDiscoverPanel();
    auto daily = root->GetAlbumDict().at("Daily");
    auto featured = root->GetAlbumDict().at("Sea");
    // The calendar's dictionary and node are dereferenced below, so the test must not go on before
    // the album says they are set up.
    ASSERT_TRUE(RunUntil([&] { return daily->isInitActivityAlbumTextureItem; }, 10.0));
    // The page scrolled so its calendar stands at the top.
    engine::ui::RectTransform* content = Catalog()->DiscoverScroll()->Content();
    // Anchored positions run downward as negative y, so the sign is turned: a section at y = -400
    // needs the content moved to 400.
    const float sectionTop = -engine::ui::RectTransform::Of(*daily->ActivityAlbumNode)->AnchoredPosition().y;
    // Only the vertical position changes; x is kept as the layout left it.
    content->SetAnchoredPosition({content->AnchoredPosition().x, sectionTop});
    ASSERT_TRUE(RunUntil(
        [&] {
            int shown = 0;
            // The calendar's dictionary is reached through a dereference and the featured one
            // directly; pointers let one loop check both.
            const huegarden::Album::Dict<huegarden::TextureItem>* dicts[] = {&*daily->Dict_ActivityAlbumTextureItem,
                                                                             &featured->Dict_FeaturedAlbumTextureItem};
            for (const auto* dict : dicts)
                for (const auto& [name, item] : *dict) {
                    // One shown cell that lacks its line art or coloring fails the whole check
                    // until a later frame.
                    if (item->isTextureItemShow && !(item->isLineDarftLoaded && item->isHistoricalColoringLoaded)) return false;
                    shown += item->isTextureItemShow ? 1 : 0;
                }
            // Five calendar days and three featured pictures were served, so six shown cells
            // cannot come from one section alone: at least three days and one featured picture are
            // there.
            return shown >= 6;
        },
        10.0))
        << "calendar days " << daily->Dict_ActivityAlbumTextureItem->size() << ", featured "
        << featured->Dict_FeaturedAlbumTextureItem.size() << ", showing on discover " << daily->isAlbumShow_DisCover
        << featured->isAlbumShow_DisCover << [&] {
               // Built only if the wait fails. Each item prints its name and three digits for
               // shown, line art and coloring, so d8:110 is a shown cell still without its
               // coloring.
               std::string states;
               for (const auto& [name, item] : *daily->Dict_ActivityAlbumTextureItem)
                   states += " " + name + ":" + std::to_string(item->isTextureItemShow) + std::to_string(item->isLineDarftLoaded) +
                             std::to_string(item->isHistoricalColoringLoaded);
               for (const auto& [name, item] : featured->Dict_FeaturedAlbumTextureItem)
                   states += " " + name + ":" + std::to_string(item->isTextureItemShow) + std::to_string(item->isLineDarftLoaded) +
                             std::to_string(item->isHistoricalColoringLoaded);
               return states;
           }();
    Frames(2);
    Shots::ExpectMatchesReference(Shots::Grab(), "huegarden_catalog_discover_page");
}

}  // namespace
