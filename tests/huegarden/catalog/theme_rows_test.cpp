// A theme's row on the themes page: its name and player count, the banner
// fetched from the server (dropped when it arrives after the row went, and
// logged when missing), and the tap that opens the theme's own page with
// the row's banner and counts the click.

#include <gtest/gtest.h>

#include "engine/codec/Image.h"
#include "engine/host/Analytics.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "src/huegarden/catalog/ThemeItem.h"
#include "tests/huegarden/catalog/catalog_fixture.h"

namespace {

using engine::GameObject;
using huegarden::ThemeItem;

class ThemeRows : public hgtest::CatalogTest {
protected:
    ThemeRows() {
        RegisterPanel("SelectionPanel");
        BuildScene();
        ThemeItem::showAlonePanel = [this](ThemeItem& theme, std::shared_ptr<engine::Texture2D> banner) {
            opened.push_back(theme.themeName);
            openedBanner = std::move(banner);
        };
    }
    ~ThemeRows() override { ThemeItem::showAlonePanel = nullptr; }

    std::shared_ptr<ThemeItem> Theme(const std::string& name, const std::string& banner) {
        auto theme = std::make_shared<ThemeItem>("Themes", "themes", name, "f_" + name, banner, 0,
                                                 &MakePage("themes")->Content()->gameObject());
        theme->SetOnlineUserData(1000, 0.5f, 0.2f, 0.1f, "2024/5/10 2:00");
        return theme;
    }
    void ServeBanner(const std::string& name, const std::string& banner) {
        const std::vector<engine::Color32> pixels(8 * 8, engine::Color32{130, 170, 240, 255});
        hgtest::WriteBytes(ContentFolder() / "Quorvex/TextureInfoFolder_v4/themes" / ("f_" + name) / (banner + ".png"),
                           engine::codec::EncodePng(8, 8, pixels));
    }
    static engine::ui::RawImage* Banner(GameObject* cell) {
        return cell->transform().Find("img_themeBanner")->gameObject().GetComponent<engine::ui::RawImage>();
    }
    static std::string TextAt(GameObject* cell, const char* path) {
        return cell->transform().Find(path)->gameObject().GetComponent<engine::ui::Text>()->GetText();
    }

    std::vector<std::string> opened;
    std::shared_ptr<engine::Texture2D> openedBanner;
};

TEST_F(ThemeRows, ARowShowsItsNameCountAndBannerAndItsTapOpensTheThemesPage) {
    ServeBanner("garden", "gb");
    auto theme = Theme("garden", "gb");
    theme->ThemeItemShow();
    GameObject* cell = theme->themeItemCell.Get();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(TextAt(cell, "img_themeDescriptionBg/text_themeName"), "garden");
    EXPECT_EQ(TextAt(cell, "img_themeDescriptionBg/node_onlineUser/Text"), "1300");  // 10 hours at 0.5 a minute
    Settle();
    ASSERT_NE(Banner(cell)->GetTexture(), nullptr);
    EXPECT_TRUE(Banner(cell)->gameObject().ActiveSelf());

    cell->GetComponent<engine::ui::Button>()->OnClick().Invoke();
    EXPECT_EQ(opened, std::vector<std::string>{"garden"});
    EXPECT_EQ(openedBanner, Banner(cell)->GetTexture());
    int clicks = 0;
    for (const auto& r : engine::host::Analytics::Records())
        if (r.name == "subject" && r.attributes.count("subject_click") && r.attributes.at("subject_click") == "garden") ++clicks;
    EXPECT_EQ(clicks, 1);

    // Given back, the row's cell carries no banner and no tap.
    theme->ThemeItemHide();
    EXPECT_EQ(Banner(cell)->GetTexture(), nullptr);
    EXPECT_EQ(cell->GetComponent<engine::ui::Button>()->OnClick().ListenerCount(), 0);
}

TEST_F(ThemeRows, ABannerArrivingAfterTheRowWentIsDroppedAndAMissingOneIsLogged) {
    ServeBanner("garden", "gb");
    auto garden = Theme("garden", "gb");
    garden->ThemeItemShow();
    GameObject* cell = garden->themeItemCell.Get();
    garden->ThemeItemHide();
    // The pooled cell now serves a theme whose banner is missing.
    auto sea = Theme("sea", "none");
    testsupport::LogCapture log(engine::LogType::Error);
    sea->ThemeItemShow();
    ASSERT_EQ(sea->themeItemCell.Get(), cell);
    Settle();
    EXPECT_EQ(Banner(cell)->GetTexture(), nullptr) << "the garden's late banner stays off the sea's row";
    EXPECT_FALSE(Banner(cell)->gameObject().ActiveSelf());
    EXPECT_FALSE(log.Messages().empty());
    // Without a banner the tap still opens the page, with none.
    cell->GetComponent<engine::ui::Button>()->OnClick().Invoke();
    EXPECT_EQ(opened, std::vector<std::string>{"sea"});
    EXPECT_EQ(openedBanner, nullptr);
}

}  // namespace
