// The banner strip and the help strip: paging by a fifth of a banner, the
// 5 s carousel on the stepped clock with a seeded draw and its restart
// after a drag, a strip of one banner or none, and, on the catalog screen
// against the loopback server, the banners made from the album
// configuration with their pictures and the jump of each type.

#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "engine/codec/Image.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Templates.h"
#include "engine/runtime/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "src/core/base/SystemExtends.h"
#include "src/huegarden/catalog/BannerScroll.h"
#include "src/huegarden/catalog/HelpScroll.h"
#include "src/huegarden/catalog/SelectionPanel.h"
#include "src/huegarden/catalog/SelectionPanelTemplate.h"
#include "src/huegarden/catalog/SignInBannerTemplates.h"
#include "src/huegarden/catalog/TextureItem.h"
#include "tests/huegarden/catalog/catalog_fixture.h"

namespace {

using engine::GameObject;
using engine::ui::PointerEventData;
using engine::ui::RectTransform;
using huegarden::BannerScroll;
using huegarden::HelpScroll;
using huegarden::SignInBannerTemplates;

// The stepped clock advances a sixtieth of a second a frame, so the carousel's 5 s are 300 frames.
// The frame counts in the tests below rest on this.
constexpr int kFramesPerSecond = 60;

// The pointer stands where it was pressed, so the event carries no travel of its own. The tests
// move the strip by setting its position, which makes the dragged distance exact.
PointerEventData DragEvent() {
    PointerEventData data;
    data.position = {270, 800};
    data.pressPosition = data.position;
    data.delta = {-10, 0};
    data.dragging = true;
    return data;
}

// A drag of a strip that moves its position by d.
template <class Strip>
void DragBy(Strip* strip, float d) {
    // The begin call comes before the move so the strip can take its starting position, and the
    // end call after it so the strip can compare. One event serves for both, because the distance
    // is in the strip's position.
    PointerEventData data = DragEvent();
    strip->OnBeginDrag(data);
    strip->SetHorizontalNormalizedPosition(strip->HorizontalNormalizedPosition() + d);
    strip->OnEndDrag(data);
}

// Builds single strips straight on the canvas, without the catalog around them, so a test controls
// the number of banners and nothing else moves the strip.
class Strips : public hgtest::CatalogTest {
protected:
    Strips() {
        RegisterPanel("SelectionPanel");
        BuildScene();
        SignInBannerTemplates::Register();
    }
    // Lets outstanding work finish before the base fixture takes the scene down.
    ~Strips() override { Settle(); }

    // The catalog's banner strip with n banners and their marks.
    BannerScroll* MakeBanners(int n) {
        GameObject* page = engine::ui::CreateUiObject("page", GameObject::Find("Canvas"));
        // Stretches the page over the whole canvas: anchors at opposite corners and a size delta
        // of zero.
        RectTransform::Of(*page)->SetAnchors({0, 0}, {1, 1});
        RectTransform::Of(*page)->SetSizeDelta({0, 0});
        GameObject* view = SignInBannerTemplates::BuildBannerStrip(page);
        view->SetActive(true);
        auto* strip = view->GetComponent<BannerScroll>();
        // A banner and its mark are made in pairs with the same index, which is what lets a page
        // number name its mark. Placing a mark also needs n. With n = 0 nothing is made and the
        // strip stays empty.
        for (int i = 0; i < n; ++i) {
            GameObject* banner = engine::Templates::Instantiate(SignInBannerTemplates::kItemBanner, &strip->Content()->gameObject());
            SignInBannerTemplates::PlaceBanner(banner, i);
            GameObject* mark = engine::Templates::Instantiate(SignInBannerTemplates::kItemBannerMark, strip->MarkContent());
            SignInBannerTemplates::PlaceMark(mark, i, n);
        }
        return strip;
    }
    // A help strip of n pages of 1080.
    HelpScroll* MakeHelp(int n) {
        GameObject* view = engine::ui::CreateUiObject("help", GameObject::Find("Canvas"));
        RectTransform::Of(*view)->SetSizeDelta({1080, 1200});
        GameObject* content = engine::ui::CreateUiObject("content", view);
        auto* rect = RectTransform::Of(*content);
        // Held at the left edge and stretched in height, with the pivot on the left, so extra
        // width grows to the right and position 0 is the first page.
        rect->SetAnchors({0, 0}, {0, 1});
        rect->SetPivot({0, 0.5f});
        // At least one page wide even when n is 0. Four pages give 4320, of which 3240 can be
        // scrolled in a view of 1080.
        rect->SetSizeDelta({1080.0f * static_cast<float>(std::max(n, 1)), 0});
        for (int i = 0; i < n; ++i) {
            GameObject* page = engine::ui::CreateUiObject("page" + std::to_string(i), content);
            RectTransform::Of(*page)->SetSizeDelta({1080, 1200});
        }
        auto* help = view->AddComponent<HelpScroll>();
        help->SetContent(rect);
        // The view is its own viewport, so one page of 1080 fills it exactly.
        help->SetViewport(RectTransform::Of(*view));
        help->SetVertical(false);
        // Clamped keeps the content from being pulled beyond its ends, so there is no elastic
        // movement to wait for.
        help->SetMovementType(engine::ui::ScrollRect::MovementType::Clamped);
        return help;
    }
};

// One drag: the page it starts from, the change d in the normalized position, and the page
// expected afterwards. The text in what names the case when a check fails.
struct DragCase {
    const char* what;
    int current;
    float d;
    int page;
};
// Four pages: a page is 1/3 of the position, a fifth of it 1/15.
const DragCase kDrags[] = {
    {"under a fifth forward slides back", 1, 0.06f, 1},
    {"a fifth forward moves on", 1, 1.0f / 15.0f + 1e-4f, 2},
    {"a long drag moves one banner only", 0, 0.9f, 1},
    {"under a fifth back slides back", 2, -0.06f, 2},
    {"a fifth back moves back", 2, -1.0f / 15.0f - 1e-4f, 1},
    {"never past the last", 3, 0.5f, 3},
    {"never before the first", 0, -0.5f, 0},
};

// Plays the cases one after another on the same strip. In the second, the strip goes from 1/3 to
// just over 0.4, which passes the fifth of a page, so it slides on to 2/3.
TEST_F(Strips, ABannerDragMovesOneBannerAtMostAndTheSlideLightsItsMark) {
    BannerScroll* strip = MakeBanners(4);
    Frames(1);
    EXPECT_EQ(strip->LitMark(), 0) << "the first mark lights once the marks exist";
    for (const DragCase& c : kDrags) {
        // Page and position are set together. Setting the page alone would leave the strip where
        // the last case ended, and the drag would be measured from the wrong place.
        strip->SetCurrentPage(c.current);
        strip->SetHorizontalNormalizedPosition(static_cast<float>(c.current) / 3.0f);
        DragBy(strip, c.d);
        // The page is decided as the drag ends, before a frame has run; the slide then only
        // carries the strip there.
        EXPECT_EQ(strip->CurrentPage(), c.page) << c.what;
        // True also where the page stays the same, because the strip still has to slide back by
        // the distance it was dragged.
        EXPECT_TRUE(strip->IsSliding()) << c.what;
        // 40 frames a case end every slide, and the seven cases end before
        // the carousel's first draw at 5 s.
        Frames(40);
        EXPECT_FALSE(strip->IsSliding()) << c.what;
        EXPECT_FLOAT_EQ(strip->HorizontalNormalizedPosition(), static_cast<float>(c.page) / 3.0f) << c.what;
        EXPECT_EQ(strip->LitMark(), c.page) << c.what;
    }
}

// Uses the same cases as the banners, so the two strips must agree on the threshold and on moving
// one page at most. There is no mark to check here, and each case gets 90 frames for its slide.
TEST_F(Strips, TheHelpStripPagesAsTheBannersDoAndShowReturnsToTheFirstPage) {
    HelpScroll* help = MakeHelp(4);
    Frames(1);
    for (const DragCase& c : kDrags) {
        help->SetCurrentPage(c.current);
        help->SetHorizontalNormalizedPosition(static_cast<float>(c.current) / 3.0f);
        DragBy(help, c.d);
        EXPECT_EQ(help->CurrentPage(), c.page) << c.what;
        Frames(90);
        EXPECT_FALSE(help->IsSliding()) << c.what;
        EXPECT_FLOAT_EQ(help->HorizontalNormalizedPosition(), static_cast<float>(c.page) / 3.0f) << c.what;
    }
    DragBy(help, -0.3f);  // mid-slide
    Frames(2);
    // Called while the slide is two frames old. Show must put page and position at the start at
    // once, as no frame runs before the checks. The ten frames after it would reveal a slide that
    // still moved the strip.
    help->Show();
    EXPECT_EQ(help->CurrentPage(), 0);
    EXPECT_FLOAT_EQ(help->HorizontalNormalizedPosition(), 0.0f);
    Frames(10);
    EXPECT_FLOAT_EQ(help->HorizontalNormalizedPosition(), 0.0f) << "no slide left running";
}

// A seed whose first draw among four banners leaves the first banner, so
// the draw shows.
unsigned SeedMovingOnFirst() {
    // The loop has no upper limit, but three of the four outcomes end it, so a few tries are
    // enough. The seed is searched for and not written down because the standard leaves the
    // algorithm of uniform_int_distribution to each library.
    for (unsigned seed = 1;; ++seed) {
        std::mt19937 rng(seed);
        if (std::uniform_int_distribution<int>(0, 3)(rng) != 0) return seed;
    }
}

// Keeps a second generator with the same seed beside the strip's. Each round takes one draw from
// both, so they stay in step, and an extra or missing draw in the strip would show as a wrong
// banner in a later round.
TEST_F(Strips, EveryFiveSecondsWithoutADragTheStripSlidesToADrawnBanner) {
    const unsigned seed = SeedMovingOnFirst();
    // Seeded before the strip is made, so no draw can come from an unseeded generator.
    tesselka::SystemExtends::SeedForTesting(seed);
    std::mt19937 expected(seed);
    BannerScroll* strip = MakeBanners(4);
    int frame = 0;
    // Takes a frame number counted from the start and runs the difference, so rounding errors
    // cannot add up from round to round. The numbers must not go backwards: they run 290, 310,
    // 580, then 590, 610, 880, then 890, 910, 1180.
    auto advanceTo = [&](int f) {
        Frames(f - frame);
        frame = f;
    };
    int previous = 0;
    for (int round = 1; round <= 3; ++round) {
        const int page = std::uniform_int_distribution<int>(0, 3)(expected);
        const int due = 5 * kFramesPerSecond * round;
        // Looks ten frames before and ten after the due time, which proves the 5 s without
        // depending on the exact frame of the draw.
        advanceTo(due - 10);
        EXPECT_EQ(strip->CurrentPage(), previous) << "round " << round << ": drawn early";
        advanceTo(due + 10);
        EXPECT_EQ(strip->CurrentPage(), page) << "round " << round;
        // Late enough for the slide to be over, and still ten frames before the next round's first
        // look.
        advanceTo(due + 280);
        EXPECT_FALSE(strip->IsSliding()) << "round " << round;
        EXPECT_FLOAT_EQ(strip->HorizontalNormalizedPosition(), static_cast<float>(page) / 3.0f) << "round " << round;
        EXPECT_EQ(strip->LitMark(), page) << "round " << round;
        previous = page;
    }
}

// The drag begins 3 s into the count and is held for another 3 s, so the first count would have
// run out during it. No draw may come then, and a full 5 s must pass after the release.
TEST_F(Strips, ADragStopsTheCarouselAndItsCountStartsAgainWhenTheDragEnds) {
    const unsigned seed = SeedMovingOnFirst();
    tesselka::SystemExtends::SeedForTesting(seed);
    BannerScroll* strip = MakeBanners(4);
    Frames(3 * kFramesPerSecond);
    EXPECT_TRUE(strip->IsCarouselRunning());
    PointerEventData data = DragEvent();
    strip->OnBeginDrag(data);
    Frames(3 * kFramesPerSecond);  // held past the end of the first count
    EXPECT_FALSE(strip->IsCarouselRunning());
    EXPECT_EQ(strip->CurrentPage(), 0);
    strip->OnEndDrag(data);  // no movement: back to the same banner
    // The restarted carousel is looked for one frame after the release, not at once.
    Frames(1);
    EXPECT_TRUE(strip->IsCarouselRunning());
    // With the frame above, 281 frames have passed since the release, short of the 300 needed. The
    // 40 that follow bring it to 321, past the draw.
    Frames(5 * kFramesPerSecond - 20);
    EXPECT_EQ(strip->CurrentPage(), 0) << "drawn before 5 s had passed since the drag";
    Frames(40);
    // A fresh generator gives the first draw of the seed. It matches the strip only if the strip
    // has not drawn before, so a draw made during the drag would be caught here too. The chosen
    // seed makes this draw differ from banner 0.
    std::mt19937 expected(seed);
    EXPECT_EQ(strip->CurrentPage(), std::uniform_int_distribution<int>(0, 3)(expected));
}

// One banner or none: the thresholds and the target divide by n - 1, and
// there is no range to draw from. The strip stays at its start.
TEST_F(Strips, WithOneBannerOrNoneNothingSlidesSnapsOrIsDrawn) {
    // Both counts go through the same steps: a drag of 0.3, which would be far enough to turn a
    // page in a longer strip, and then several turns of the carousel.
    for (int n : {0, 1}) {
        tesselka::SystemExtends::SeedForTesting(11);
        BannerScroll* strip = MakeBanners(n);
        Frames(1);
        DragBy(strip, 0.3f);
        EXPECT_EQ(strip->CurrentPage(), 0) << n;
        Frames(2);
        EXPECT_FALSE(strip->IsSliding()) << n;
        // A float division of 0 by 0 gives NaN and does not stop the program, so it has to be
        // looked for. A NaN position would spoil whatever is computed from it later.
        EXPECT_FALSE(std::isnan(strip->HorizontalNormalizedPosition())) << n;
        // Four waits of 305 frames reach past four counts of the carousel, so a draw from an empty
        // range would have had its chance to happen.
        for (int round = 0; round < 4; ++round) {
            Frames(5 * kFramesPerSecond + 5);
            EXPECT_EQ(strip->CurrentPage(), 0) << n << " banners, round " << round;
            EXPECT_FALSE(strip->IsSliding()) << n << " banners, round " << round;
        }
        // A single banner has its mark lit; with no marks the index stays at -1.
        EXPECT_EQ(strip->LitMark(), n == 1 ? 0 : -1) << n;
        // Destroys the page that MakeBanners put around the strip, so the banners and marks go
        // with it. The frame after it lets this take effect before the next strip is built.
        engine::Destroy(&strip->gameObject().transform().Parent()->gameObject());
        Frames(1);
    }
}

// ---- On the catalog screen --------------------------------------------------

constexpr const char* kFolder = "Quorvex/TextureInfoFolder_v4/";

// Writes the server's files in its constructor but leaves BuildScene to each test, so a test can
// prepare something first, such as a log capture. The catalog panel is the real one; the board and
// the completion screen are registered only as targets to open.
class CatalogBanners : public hgtest::CatalogTest {
protected:
    CatalogBanners() {
        huegarden::SelectionPanelTemplate::RegisterPanel();
        RegisterPanel("GamePanel");
        RegisterPanel("CompletedPanel");
        // The names inside each banner decide its outcome. The pictures cat and dog are in the
        // Animals list and yak is not; the theme garden exists and sea does not. The first banner
        // has no jumpType at all, which stands for the plain case.
        hgtest::WriteText(ContentFolder() / "Quorvex/album_config_v3.json", R"({"AlbumCategory":[
            {"name":"Animals","folder":"animals"},
            {"name":"Themes","folder":"themes","albumType":"Themes"}],
          "BannerCategory":[
            {"name":"a_plain","folder":"Banners","picture":"plain"},
            {"name":"b_signin","folder":"Banners","picture":"signin","jumpType":"SignIn"},
            {"name":"c_play","folder":"Banners","picture":"play","jumpType":"PlayGame","albumName":"Animals","textureInfoName":"cat"},
            {"name":"d_done","folder":"Banners","picture":"done","jumpType":"PlayGame","albumName":"Animals","textureInfoName":"dog"},
            {"name":"e_nowhere","folder":"Banners","picture":"nowhere","jumpType":"PlayGame","albumName":"Animals","textureInfoName":"yak"},
            {"name":"f_discover","folder":"Banners","picture":"discover","jumpType":"Discover"},
            {"name":"g_theme","folder":"Banners","picture":"theme","jumpType":"Themes","albumName":"Themes","themeName":"garden"},
            {"name":"h_gone","folder":"Banners","picture":"gone","jumpType":"Themes","albumName":"Themes","themeName":"sea"}]})");
        hgtest::WriteText(ContentFolder() / kFolder / "animals/images.json",
                          R"({"TextureItems":[{"name":"cat","isLock":false,"isNew":false},{"name":"dog","isLock":false,"isNew":false}]})");
        hgtest::WriteText(ContentFolder() / kFolder / "themes/themes_config.json",
                          R"({"Themes":[{"name":"garden","folder":"g","bannerName":"gb","price":0,"updateTime":"2024/5/1"}]})");
        // The theme has a list of its own, left empty, because the tests look at its page and
        // banner and not at its pictures.
        hgtest::WriteText(ContentFolder() / kFolder / "themes/g/images.json", R"({"TextureItems":[]})");
        // One plain colour serves for the seven pictures, as the tests ask whether a picture
        // arrived and not what it shows.
        const std::vector<engine::Color32> pixels(50 * 20, engine::Color32{200, 120, 90, 255});
        for (const char* name : {"plain", "signin", "play", "done", "nowhere", "discover", "theme"})
            testsupport::WriteBytes(ContentFolder() / kFolder / "Banners" / (std::string(name) + ".png"),
                                    engine::codec::EncodePng(50, 20, pixels));
        // "gone" has no picture.
    }
    ~CatalogBanners() override { Settle(); }

    // Null while the panel does not exist or is of another type. That is why the waits below test
    // it before they ask whether the data is ready.
    huegarden::SelectionPanel* Catalog() {
        return dynamic_cast<huegarden::SelectionPanel*>(Panels().GetPanel(huegarden::PanelType::SelectionPanel));
    }
    // Gives null for a path that is not there. The catalog itself must already exist, since its
    // result is used without a test.
    GameObject* Find(const std::string& path) {
        engine::Transform* t = Catalog()->gameObject().transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }
    // Throws on a name that is not in the configuration, so a mistyped name fails the test at
    // once.
    std::shared_ptr<huegarden::BannerItem> Banner(const std::string& name) { return root->GetBannerItemDict().at(name); }
    // Runs the button's handler without a pointer, so a banner can be tapped although it is not
    // the one in view.
    void Tap(const std::string& name) { Banner(name)->bannerNode->GetComponent<engine::ui::Button>()->OnClick().Invoke(); }
    std::shared_ptr<huegarden::TextureItem> Picture(const std::string& name) {
        return root->GetAlbumDict().at("Animals")->Dict_TextureItem.at(name);
    }
};

TEST_F(CatalogBanners, EachBannerGetsAPageAMarkAndItsPictureAndAFailedPictureKeepsTheLoadingLook) {
    // Starts before the scene is built, so the error from the missing picture cannot slip by
    // before the capture listens.
    testsupport::LogCapture log(engine::LogType::Error);
    BuildScene();
    ASSERT_TRUE(RunUntil([this] { return Catalog() && Catalog()->IsAlbumDataReady(); }));
    BannerScroll* strip = Catalog()->Banners();
    ASSERT_NE(strip, nullptr);
    // The first mark lights in the frame after the banners are made (and
    // well before the carousel's first turn).
    Frames(1);
    EXPECT_EQ(strip->LitMark(), 0);
    Settle();
    EXPECT_TRUE(strip->gameObject().ActiveInHierarchy());
    // Eight, with the banner whose picture fails included: a failed download costs a banner its
    // picture but not its page or its mark.
    EXPECT_EQ(strip->PageCount(), 8);
    EXPECT_EQ(strip->MarkContent()->transform().ChildCount(), 8);
    EXPECT_GE(strip->LitMark(), 0) << "one mark lit";
    for (const auto& [name, banner] : root->GetBannerItemDict()) {
        GameObject* node = banner->bannerNode.Get();
        ASSERT_NE(node, nullptr) << name;
        // The file for h_gone was never written, so this one banner must keep its loading node
        // while the others have swapped it for the picture.
        const bool loaded = name != "h_gone";
        EXPECT_EQ(node->transform().Find("img_banner")->gameObject().ActiveSelf(), loaded) << name;
        EXPECT_EQ(node->transform().Find("node_loading")->gameObject().ActiveSelf(), !loaded) << name;
        EXPECT_EQ(banner->Picture() != nullptr, loaded) << name;
    }
    EXPECT_FALSE(log.Messages().empty()) << "the missing picture is logged";
    // The album tabs move below the strip.
    EXPECT_FLOAT_EQ(RectTransform::Of(*Find("panel_Normal/btn_Scroll"))->AnchoredPosition().y,
                    -SignInBannerTemplates::kBannerStripHeight);
}

// Taps the banners one after another in a single scene and puts the screen back after each jump,
// so that each change seen comes from the tap just made.
TEST_F(CatalogBanners, EachJumpTypeGoesWhereItSays) {
    BuildScene();
    ASSERT_TRUE(RunUntil([this] { return Catalog() && Catalog()->IsAlbumDataReady(); }));
    Settle();
    // Closed first, in case it is open from the start; only then do the checks show whether a tap
    // opens it.
    Find("panel_SignIn")->SetActive(false);
    auto clicks = [](const std::string& name) { return hgtest::CountEvents("banner_click", name); };

    // Normal: the analytics event only.
    const std::size_t stack = Panels().StackCount();
    // The click is counted, but no panel opens, no page changes and the stack keeps its depth.
    Tap("a_plain");
    EXPECT_EQ(clicks("a_plain"), 1);
    EXPECT_FALSE(Find("panel_SignIn")->ActiveSelf());
    EXPECT_TRUE(Find("panel_Normal")->ActiveSelf());
    EXPECT_EQ(Panels().StackCount(), stack);

    Tap("b_signin");
    EXPECT_TRUE(Find("panel_SignIn")->ActiveSelf());
    Find("panel_SignIn")->SetActive(false);

    // A picture not in the album: nothing happens.
    Tap("e_nowhere");
    EXPECT_EQ(Panels().StackCount(), stack);
    // The click is still reported although the jump leads nowhere.
    EXPECT_EQ(clicks("e_nowhere"), 1);

    // A picture in progress opens the board, a completed one the completion screen.
    Picture("cat")->textureInfo = std::make_shared<huegarden::TextureInfo>();
    Picture("dog")->textureInfo = std::make_shared<huegarden::TextureInfo>();
    Picture("dog")->HistoricalObj()->SetColoringProgress("100%");
    Tap("c_play");
    EXPECT_EQ(Panels().TopPanel(), Panels().GetPanel(huegarden::PanelType::GamePanel));
    // Takes the board off again, so the next tap starts from the catalog and TopPanel shows what
    // that tap opened.
    Panels().PopPanel();
    Tap("d_done");
    EXPECT_EQ(Panels().TopPanel(), Panels().GetPanel(huegarden::PanelType::CompletedPanel));
    Panels().PopPanel();

    Tap("f_discover");
    EXPECT_TRUE(Find("panel_Discover")->ActiveSelf());
    EXPECT_FALSE(Find("panel_Normal")->ActiveSelf());

    // A theme banner shows the themes page, and the theme's own page when the theme exists.
    Tap("h_gone");
    EXPECT_TRUE(Find("panel_Themes")->ActiveSelf());
    EXPECT_FALSE(Catalog()->IsShowAlone());
    // Goes back to the normal page, so the next tap has to make the whole way to the theme's page
    // itself.
    Catalog()->ShowSelectionPanelNormal();
    Tap("g_theme");
    EXPECT_TRUE(Catalog()->IsShowAlone());
    EXPECT_TRUE(Find("panel_ShowAlone/node_theme")->ActiveSelf());
    // The page's banner is the banner's own picture, not the theme's.
    ASSERT_NE(Banner("g_theme")->Picture(), nullptr);
    EXPECT_EQ(Find("panel_ShowAlone/node_theme/themeBanner")->GetComponent<engine::ui::RawImage>()->GetTexture(),
              Banner("g_theme")->Picture());
    // Its page stands over the themes page, which its back button shows again.
    EXPECT_FALSE(Find("panel_Themes")->ActiveSelf());
    // Closing the theme's page must bring back the themes page beneath it, not the normal page
    // from which the banner was tapped.
    Catalog()->HideAlonePanel();
    EXPECT_TRUE(Find("panel_Themes")->ActiveSelf());
}

}  // namespace
