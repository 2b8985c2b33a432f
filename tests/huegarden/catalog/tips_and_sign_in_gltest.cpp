// The catalog's overlays as a player sees them on the phone-sized
// offscreen window: the daily sign-in panel of a first visit and after the
// day's reward, a theme's buy dialog over the album page with its banner
// strip, the add-diamonds offer over it at the day's limit, the privacy
// notice and the completion reward.

#include <gtest/gtest.h>

#include "engine/codec/Image.h"
#include "engine/runtime/Transform.h"
#include "engine/ui/Button.h"
#include "src/huegarden/catalog/SelectionPanel.h"
#include "src/huegarden/catalog/SelectionPanelTemplate.h"
#include "src/huegarden/catalog/ThemeItem.h"
#include "src/huegarden/catalog/TipsPanel.h"
#include "tests/huegarden/catalog/catalog_fixture.h"
#include "tests/ui/UiGlScreen.h"

namespace {

using huegarden::SelectionPanel;

// Pictures lie below this path by the folder and picture names of the config: folder "Banners"
// with picture "spring" is Banners/spring.png.
constexpr const char* kFolder = "Quorvex/TextureInfoFolder_v4/";

// Makes two static helpers of UiGlTest public, so that tests whose fixture derives from
// CatalogTest can call them without being a UiGlTest.
struct Shots : tesselka::testing::UiGlTest {
    using UiGlTest::ExpectMatchesReference;
    using UiGlTest::Grab;
};

// A banner picture: a soft diagonal of two colours with three discs.
std::vector<std::uint8_t> BannerPicture(engine::Color32 from, engine::Color32 to) {
    constexpr int kW = 500, kH = 200;
    std::vector<engine::Color32> pixels(kW * kH);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            // Runs from 0 at the first pixel to 698/700 at the last, so it stays below 1 and each
            // mixed channel stays between its two ends. Halfway, at x + y = 350, a red of 248
            // going to 179 gives 213.5, cut to 213.
            const float t = static_cast<float>(x + y) / static_cast<float>(kW + kH);
            auto mix = [t](std::uint8_t a, std::uint8_t b) {
                return static_cast<std::uint8_t>(static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t);
            };
            engine::Color32 c{mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), 255};
            for (int i = 0; i < 3; ++i) {
                const int cx = 110 + 140 * i, cy = 100;
                // Compares squared distances, which needs no root. The centres are at x = 110, 250
                // and 390, so discs of radius 50 leave gaps of about 40 pixels between them.
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) < 50 * 50) c = {255, 255, 255, 255};
            }
            pixels[static_cast<std::size_t>(x + y * kW)] = c;
        }
    }
    return engine::codec::EncodePng(kW, kH, pixels);
}

// Draws the catalog offscreen and compares what is on it with stored reference pictures. SetUp
// opens the GL context and hooks drawing into the frame loop; a test then writes its config, calls
// StartUp, brings up an overlay, runs some frames and grabs the screen. The order matters: the
// config and banner files must be there before StartUp loads them, and a change shows in a grab
// only after a frame has drawn it.
class OverlaysLook : public hgtest::CatalogTest {
protected:
    // The context has to be open before Graphics::Init. When either fails, gtest skips the test's
    // body but still runs TearDown.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(tesselka::testing::OpenUiGlContext(error)) << "no GL ES 3 context: " << error;
        ASSERT_TRUE(engine::Graphics::Init(tesselka::testing::kScreenWidth, tesselka::testing::kScreenHeight, true));
        // Without this system Frames would advance the scene but draw nothing for Grab to read.
        Rt().AddSystem(engine::FramePhase::Render, [] { engine::Graphics::RenderFrame(); });
        hgtest::WriteText(ContentFolder() / kFolder / "animals/images.json", R"({"TextureItems":[]})");
        huegarden::SelectionPanelTemplate::RegisterPanel();
    }
    void TearDown() override {
        // The draw list is emptied while the graphics are still up, so nothing of this test stays
        // in it for the next.
        engine::CurrentUiDrawList().Clear();
        engine::Graphics::Shutdown();
    }
    // Takes the banner entries as ready JSON objects parted by commas and puts them between the
    // brackets as they are. Call it before StartUp.
    void Config(const std::string& banners) {
        hgtest::WriteText(ContentFolder() / "Quorvex/album_config_v3.json",
                          R"({"AlbumCategory":[{"name":"Animals","folder":"animals"}],"BannerCategory":[)" + banners + "]}");
    }
    SelectionPanel* Catalog() {
        return dynamic_cast<SelectionPanel*>(Panels().GetPanel(huegarden::PanelType::SelectionPanel));
    }
    engine::GameObject* Find(const std::string& path) {
        engine::Transform* t = Catalog()->gameObject().transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }
    void StartUp() {
        BuildScene();
        // The panel may not exist in the first frames, hence the null check before asking for its
        // data.
        ASSERT_TRUE(RunUntil([this] { return Catalog() && Catalog()->IsAlbumDataReady(); }));
        Settle();
        // Two more frames, so that what finished loading is also laid out and drawn.
        Frames(2);
    }
};

TEST_F(OverlaysLook, TheSignInPanelOfAFirstVisitAndAfterTheReward) {
    Config("");
    StartUp();
    ASSERT_TRUE(Find("panel_SignIn")->ActiveSelf());
    Shots::ExpectMatchesReference(Shots::Grab(), "huegarden_sign_in_panel");

    hgtest::SetNow(2024, 5, 11, 9);
    Catalog()->SignIn(false);
    hgtest::SetNow(2024, 5, 12, 9);
    // Signing in on the 11th and again on the 12th makes a streak of two, so the second picture
    // shows the panel after the second day's reward. The panel is not reopened in between.
    Catalog()->SignIn(false);
    Frames(2);
    Shots::ExpectMatchesReference(Shots::Grab(), "huegarden_sign_in_received");
}

TEST_F(OverlaysLook, ABuyDialogOverTheAlbumPageWithItsBannersAndTheOfferOverIt) {
    Config(R"({"name":"spring","folder":"Banners","picture":"spring"},{"name":"sea","folder":"Banners","picture":"sea"},
              {"name":"stars","folder":"Banners","picture":"stars"})");
    testsupport::WriteBytes(ContentFolder() / kFolder / "Banners/spring.png", BannerPicture({248, 187, 208, 255}, {179, 157, 219, 255}));
    testsupport::WriteBytes(ContentFolder() / kFolder / "Banners/sea.png", BannerPicture({129, 212, 250, 255}, {159, 168, 218, 255}));
    testsupport::WriteBytes(ContentFolder() / kFolder / "Banners/stars.png", BannerPicture({255, 224, 130, 255}, {255, 171, 145, 255}));
    StartUp();
    // The sign-in panel opens by itself on the first frame of a day and would cover the page.
    Find("panel_SignIn")->SetActive(false);
    // On the first banner whatever the carousel did meanwhile: a drag that
    // ends there, which also starts the carousel's 5 s again.
    huegarden::BannerScroll* strip = Catalog()->Banners();
    ASSERT_NE(strip, nullptr);
    engine::ui::PointerEventData drag;
    strip->OnBeginDrag(drag);
    strip->SetCurrentPage(0);
    strip->SetHorizontalNormalizedPosition(0);
    strip->OnEndDrag(drag);
    Frames(40);
    // Checked before the grab, so that a carousel on another page fails here by its number and not
    // as a picture that differs.
    ASSERT_EQ(strip->LitMark(), 0);
    Shots::ExpectMatchesReference(Shots::Grab(), "huegarden_banner_strip");

    // 30 diamonds against the theme's price of 120, so that the press on buy below falls short and
    // brings up the offer.
    root->UpdateNumberOfDiamonds(30);
    // The top bar is redrawn by this message; it is sent here so that the picture shows the new
    // balance.
    root->SendEvent(huegarden::MethodName::UpdateTapBarTopUI);
    auto theme = std::make_shared<huegarden::ThemeItem>("Themes", "themes", "garden", "g", "gb", 120, nullptr);
    huegarden::TipsPanel* tips = huegarden::TipsPanel::Of(*root);
    tips->ShowWhetherToBuyThemes(theme);
    Frames(3);
    Shots::ExpectMatchesReference(Shots::Grab(), "huegarden_buy_theme_dialog");

    // Five videos watched is the day's limit, so the offer is pictured in the state where no
    // further video can be started.
    root->SetAddDiamondsCount(5);
    tips->node_whetherToBuyThemes->transform().Find("btn_buy")->gameObject().GetComponent<engine::ui::Button>()->OnClick().Invoke();
    Frames(3);
    Shots::ExpectMatchesReference(Shots::Grab(), "huegarden_add_diamonds_at_limit");
}

TEST_F(OverlaysLook, ThePrivacyNoticeAndTheCompletionReward) {
    Config("");
    StartUp();
    Find("panel_SignIn")->SetActive(false);
    huegarden::TipsPanel* tips = huegarden::TipsPanel::Of(*root);
    tips->ShowPrivacyPolicy();
    Frames(3);
    Shots::ExpectMatchesReference(Shots::Grab(), "huegarden_privacy_notice");
    // Closes the layer first, or the privacy notice would still be open in the second picture.
    tips->Close();
    tips->ShowColoringCompleted(tesselka::ShowRewardVideoEventsName::AddDiamondsWithActivityPuzzleCompleted);
    Frames(3);
    Shots::ExpectMatchesReference(Shots::Grab(), "huegarden_completion_reward");
}

}  // namespace
