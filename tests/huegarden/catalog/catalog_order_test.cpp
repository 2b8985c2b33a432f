// The catalog keeps the order of its files: against the loopback server, an
// album configuration whose albums and banners are listed out of alphabetical
// order gives the album registry, the album pages, the album tabs and the
// banner strip in that same order, and the first album listed is the one
// shown first.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/Transform.h"
#include "engine/ui/Text.h"
#include "src/huegarden/catalog/BannerItem.h"
#include "src/huegarden/catalog/BannerScroll.h"
#include "src/huegarden/catalog/SelectionPanel.h"
#include "src/huegarden/catalog/SelectionPanelTemplate.h"
#include "src/huegarden/catalog/VHScrollRect.h"
#include "tests/huegarden/catalog/catalog_fixture.h"

namespace {

using engine::GameObject;
using engine::ui::RectTransform;

constexpr const char* kFolder = "Quorvex/TextureInfoFolder_v4/";

// Every list of names below is out of alphabetical order (and not its
// reverse either), so a sorted map could not give them back as listed.
const std::vector<std::string> kAlbums = {"Meadow", "Birds", "Zinnias", "Newest", "Hot", "Themes"};
// The albums that have a page and a tab, in the configuration's order.
const std::vector<std::string> kPaged = {"Meadow", "Birds", "Zinnias", "Newest", "Hot"};
const std::vector<std::string> kBanners = {"m_welcome", "s_signin", "b_play", "d_discover", "t_theme"};

std::string Config() {
    return R"({"AlbumCategory":[
  {"name":"Meadow","folder":"meadow"},
  {"name":"Birds","folder":"birds"},
  {"name":"Zinnias","folder":"zinnias"},
  {"name":"Newest","folder":"newest","albumType":"Newest","newestDate":"2024/5/1"},
  {"name":"Hot","folder":"hot","albumType":"Hot"},
  {"name":"Themes","folder":"themes","albumType":"Themes"}],
 "BannerCategory":[
  {"name":"m_welcome","folder":"Banners","picture":"welcome"},
  {"name":"s_signin","folder":"Banners","picture":"signin","jumpType":"SignIn"},
  {"name":"b_play","folder":"Banners","picture":"play","jumpType":"PlayGame","albumName":"Meadow","textureInfoName":"m0"},
  {"name":"d_discover","folder":"Banners","picture":"discover","jumpType":"Discover"},
  {"name":"t_theme","folder":"Banners","picture":"theme","jumpType":"Themes","albumName":"Themes","themeName":"spring"}]})";
}

std::string Pics(const std::string& prefix, int n) {
    std::string text = R"({"TextureItems":[)";
    for (int i = 0; i < n; ++i)
        text += std::string(i ? "," : "") + R"({"name":")" + prefix + std::to_string(i) + R"(","isLock":false,"isNew":false})";
    return text + "]}";
}

// The children of a content object, left to right on the screen.
std::vector<GameObject*> LeftToRight(const RectTransform& content) {
    std::vector<GameObject*> children;
    const engine::Transform& t = content.gameObject().transform();
    for (int i = 0; i < t.ChildCount(); ++i) children.push_back(&t.GetChild(i)->gameObject());
    std::stable_sort(children.begin(), children.end(), [](GameObject* a, GameObject* b) {
        return RectTransform::Of(*a)->AnchoredPosition().x < RectTransform::Of(*b)->AnchoredPosition().x;
    });
    return children;
}

class CatalogOrder : public hgtest::CatalogTest {
protected:
    CatalogOrder() {
        huegarden::SelectionPanelTemplate::RegisterPanel();
        RegisterPanel("GamePanel");
        hgtest::WriteText(ContentFolder() / "Quorvex/album_config_v3.json", Config());
        for (const char* folder : {"meadow", "birds", "zinnias"})
            hgtest::WriteText(ContentFolder() / kFolder / folder / "images.json", Pics(std::string(1, folder[0]), 2));
        hgtest::WriteText(ContentFolder() / kFolder / "newest/images.json", R"({"TextureItems":[]})");
        hgtest::WriteText(ContentFolder() / kFolder / "hot/images.json", R"({"TextureItems":[]})");
        hgtest::WriteText(ContentFolder() / kFolder / "themes/themes_config.json", R"({"Themes":[]})");
    }
    ~CatalogOrder() override { Settle(); }

    huegarden::SelectionPanel* Catalog() {
        return dynamic_cast<huegarden::SelectionPanel*>(Panels().GetPanel(huegarden::PanelType::SelectionPanel));
    }
    void StartUp() {
        BuildScene();
        ASSERT_TRUE(RunUntil([this] { return Catalog() && Catalog()->IsAlbumDataReady(); }));
        Settle();
    }
};

TEST_F(CatalogOrder, TheAlbumsTheirTabsAndPagesAndTheBannersFollowTheConfigurationsOrder) {
    ASSERT_NO_FATAL_FAILURE(StartUp());

    std::vector<std::string> albums;
    for (const auto& [name, album] : root->GetAlbumDict()) albums.push_back(name);
    EXPECT_EQ(albums, kAlbums) << "the album registry";

    // The pages side by side, the tabs along their strip.
    std::vector<std::string> pages;
    for (GameObject* page : LeftToRight(*Catalog()->AlbumPager()->Content())) {
        for (const std::string& name : kPaged) {
            const auto& album = root->GetAlbumDict().at(name);
            if (album->NormalPanel_Scroll_NormalAlbum && &album->NormalPanel_Scroll_NormalAlbum->gameObject() == page)
                pages.push_back(name);
        }
    }
    EXPECT_EQ(pages, kPaged) << "the album pages";

    engine::Transform* tabStrip = Catalog()->gameObject().transform().Find("panel_Normal/btn_Scroll");
    ASSERT_NE(tabStrip, nullptr);
    auto* tabScroll = tabStrip->gameObject().GetComponent<engine::ui::ScrollRect>();
    ASSERT_NE(tabScroll, nullptr);
    std::vector<std::string> tabs;
    for (GameObject* tab : LeftToRight(*tabScroll->Content())) {
        engine::Transform* text = tab->transform().Find("text_AlbumName");
        ASSERT_NE(text, nullptr);
        tabs.push_back(text->gameObject().GetComponent<engine::ui::Text>()->GetText());
    }
    EXPECT_EQ(tabs, kPaged) << "the album tabs";
    // The first album listed is the one the catalog opens on.
    EXPECT_EQ(Catalog()->LastClickAlbumName(), "Meadow");

    std::vector<std::string> registered;
    for (const auto& [name, banner] : root->GetBannerItemDict()) registered.push_back(name);
    EXPECT_EQ(registered, kBanners) << "the banner registry";
    huegarden::BannerScroll* strip = Catalog()->Banners();
    ASSERT_NE(strip, nullptr);
    std::vector<std::string> shown;
    for (GameObject* node : LeftToRight(*strip->Content())) {
        for (const auto& [name, banner] : root->GetBannerItemDict())
            if (banner->bannerNode.Get() == node) shown.push_back(name);
    }
    EXPECT_EQ(shown, kBanners) << "the banner strip";
}

}  // namespace
