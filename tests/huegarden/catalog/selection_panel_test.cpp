// The catalog screen against the loopback server: the start-up behind the
// overlay (offline, a bad album configuration, a bad list), the bottom tabs
// with their analytics and the discover red dot, the music button, and the
// screen's release of every cell while a panel is pushed over it.

#include <gtest/gtest.h>

#include "engine/storage/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "src/huegarden/catalog/LoadingPanel.h"
#include "src/huegarden/catalog/SelectionPanel.h"
#include "src/huegarden/catalog/SelectionPanelTemplate.h"
#include "src/huegarden/catalog/TextureItem.h"
#include "src/huegarden/catalog/ThemeItem.h"
#include "tests/huegarden/catalog/catalog_fixture.h"

namespace {

using engine::GameObject;
using huegarden::AlbumType;
using huegarden::SelectionPanel;
using tesselka::server::Fault;

constexpr const char* kConfigPath = "Quorvex/album_config_v3.json";
constexpr const char* kFolder = "Quorvex/TextureInfoFolder_v4/";

// Builds a picture list with names numbered from 0; Pics("f", 2) gives f0 and f1. The extra text
// goes into the first picture only and must begin with its own comma, since it follows another
// field.
std::string Pics(const std::string& prefix, int n, const std::string& extra = "") {
    std::string text = R"({"TextureItems":[)";
    for (int i = 0; i < n; ++i)
        text += std::string(i ? "," : "") + R"({"name":")" + prefix + std::to_string(i) + R"(","isLock":false,"isNew":false)" +
                (i == 0 ? extra : "") + "}";
    return text + "]}";
}

// The middle text is placed between Animals and Flowers and must end with a comma to keep the JSON
// whole. A broken entry put there has one album before it and the rest behind it.
std::string Config(const std::string& middle = "") {
    return R"({"AlbumCategory":[
  {"name":"Animals","folder":"animals"},)" +
           middle + R"(
  {"name":"Flowers","folder":"flowers","isNew":true},
  {"name":"Newest","folder":"newest","albumType":"Newest","newestDate":"2024/5/1"},
  {"name":"Hot","folder":"hot","albumType":"Hot"},
  {"name":"Themes","folder":"themes","albumType":"Themes"},
  {"name":"Puzzles","folder":"puzzles","albumType":"Puzzles"},
  {"name":"Calendar","folder":"activity","albumType":"ActivityAlbum"},
  {"name":"Featured","folder":"featured","albumType":"Featured"}],
 "BannerCategory":[]})";
}

// Both themes are free and carry a readable updateTime; one test replaces this text to give the
// second a bad one.
constexpr const char* kThemes = R"({"Themes":[
  {"name":"garden","folder":"g","bannerName":"gb","price":0,"updateTime":"2024/5/1"},
  {"name":"sea","folder":"s","bannerName":"sb","price":0,"updateTime":"2024/5/1"}]})";
constexpr const char* kPuzzles = R"({"Puzzles":[{"name":"p1","folder":"f1","completionDiagramName":"c1"}]})";

class CatalogScreen : public hgtest::CatalogTest {
protected:
    // All files are in place before a scene exists, so a test can overwrite one with Serve or set
    // a fault and then start up. GamePanel is registered because some tests put it on the stack
    // above the catalog.
    CatalogScreen() {
        huegarden::SelectionPanelTemplate::RegisterPanel();
        RegisterPanel("GamePanel");
        Serve(kConfigPath, Config());
        Serve("animals/images.json", Pics("a", 6, R"(,"newestDate":"2024/5/2")"));
        Serve("flowers/images.json", Pics("f", 4));
        Serve("newest/images.json", R"({"TextureItems":[{"name":"a0","insertIndex":0,"isShowHot":true}]})");
        Serve("themes/themes_config.json", kThemes);
        Serve("themes/g/images.json", Pics("g", 2));
        Serve("themes/s/images.json", Pics("s", 2));
        Serve("puzzles/puzzles_config.json", kPuzzles);
        Serve("puzzles/f1/images.json", Pics("q", 3));
        Serve("featured/images.json", Pics("x", 3));
    }

    // A file of the server; paths of lists are under the picture folder.
    void Serve(const std::string& path, const std::string& text) {
        // A path that begins with Quorvex/ is used as it stands; anything else gets the picture
        // folder in front, so animals/images.json becomes
        // Quorvex/TextureInfoFolder_v4/animals/images.json.
        const bool root = path.rfind("Quorvex/", 0) == 0;
        hgtest::WriteText(ContentFolder() / (root ? path : kFolder + path), text);
    }
    // The server's request counts and faults go by the full path, so a list has to be named
    // through this and not by the short form Serve accepts.
    static std::string ListPath(const std::string& path) { return kFolder + path; }

    SelectionPanel* Catalog() {
        return dynamic_cast<SelectionPanel*>(Panels().GetPanel(huegarden::PanelType::SelectionPanel));
    }
    bool Loading() { return huegarden::LoadingPanel::Of(*root)->GetIsShowLoading(); }
    int Pages() { return Catalog()->AlbumPager()->Content()->transform().ChildCount(); }
    // Null for an album that was not built. Most callers dereference the result at once and so
    // count on the name being in the configuration.
    std::shared_ptr<huegarden::Album> A(const std::string& name) {
        auto& albums = root->GetAlbumDict();
        auto it = albums.find(name);
        return it == albums.end() ? nullptr : it->second;
    }
    GameObject* Find(const std::string& path) {
        engine::Transform* t = Catalog()->gameObject().transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }
    // Runs the button's click handlers directly, with no pointer input. A missing object ends
    // Press but not the calling test.
    void Press(const std::string& path) {
        GameObject* object = Find(path);
        ASSERT_NE(object, nullptr) << path;
        object->GetComponent<engine::ui::Button>()->OnClick().Invoke();
    }
    // Started and every list answered.
    void StartUp() {
        // Files and faults must be set before this call. The Settle after the wait matters:
        // IsAlbumDataReady can be true while picture lists are still on their way.
        BuildScene();
        ASSERT_TRUE(RunUntil([this] { return Catalog() && Catalog()->IsAlbumDataReady(); }));
        Settle();
    }
    // Counts the children of the album page's content, which stand for its cells. An album without
    // a page has 0, but the album itself must exist.
    int ShownCells(const std::string& album) {
        auto page = A(album)->NormalPanel_Scroll_NormalAlbum;
        return page ? page->Content()->transform().ChildCount() : 0;
    }
    // Objects of a pool that are handed out.
    std::size_t HandedOut(const char* path) {
        huegarden::SubPool* pool = Pools().GetPool(path);
        if (!pool) return 0;
        // Objects at rest hang under the pool's default parent, so the rest are in use: 10 in the
        // pool with 4 under the parent means 6 handed out. A pool not made yet counts as 0.
        return pool->Count() - static_cast<std::size_t>(pool->DefaultParent()->transform().ChildCount());
    }
};

TEST_F(CatalogScreen, OfflineTheOverlayStaysUpAndTheConfigurationIsAskedAgainUntilItAnswers) {
    // Set before the scene is built, so the very first request already fails.
    m_server.SetFault(kConfigPath, Fault::NotFound);
    testsupport::LogCapture log(engine::LogType::Error);
    BuildScene();
    ASSERT_NE(Catalog(), nullptr);
    // Four requests show that the screen repeats its question by itself, with no input from the
    // player.
    ASSERT_TRUE(RunUntil([this] { return m_server.RequestCount(kConfigPath) >= 4; }));
    EXPECT_TRUE(Loading());
    EXPECT_EQ(Pages(), 0);
    EXPECT_FALSE(Catalog()->IsAlbumDataReady());
    // One request at a time, each after the answer to the one before: never
    // more than one new request a frame, and it keeps asking.
    const int asked = m_server.RequestCount(kConfigPath);
    // The count is compared frame by frame, not just at the end, because a burst in one frame
    // could hide in the total over twelve.
    int seen = asked;
    for (int frame = 0; frame < 12; ++frame) {
        Frames(1);
        const int now = m_server.RequestCount(kConfigPath);
        EXPECT_LE(now, seen + 1) << "frame " << frame;
        seen = now;
    }
    // Measured from before the loop, so requests made during the twelve frames count too.
    EXPECT_TRUE(RunUntil([&] { return m_server.RequestCount(kConfigPath) >= asked + 2; }));

    m_server.SetFault(kConfigPath, Fault::None);
    ASSERT_TRUE(RunUntil([this] { return Catalog()->IsAlbumDataReady(); }));
    EXPECT_FALSE(Loading());
    // Animals, Flowers, Newest and Hot have pages and tabs; the first tab is selected.
    EXPECT_EQ(Pages(), 4);
    EXPECT_EQ(Catalog()->AlbumTabs()->Content()->transform().ChildCount(), 4);
    EXPECT_EQ(Catalog()->LastClickAlbumName(), "Animals");
    Settle();
    EXPECT_TRUE(A("Animals")->isImagesJsonLoaded);
    EXPECT_EQ(m_server.RequestCount(ListPath("hot/images.json")), 0) << "the Hot page has no list of its own";
    EXPECT_FALSE(A("Themes")->isImagesJsonLoaded) << "the themes album itself is never flagged";
    // A theme carries its own loaded flag, so readiness of the themes is read from each theme and
    // not from their album.
    EXPECT_TRUE(A("Themes")->Dict_ThemeItem.at("garden")->isImagesJsonLoaded);
    EXPECT_TRUE(RunUntil([this] { return Catalog()->IsLoadHistoricalAlbumDone(); }));
}

TEST_F(CatalogScreen, ABadAlbumConfigurationBuildsTheAlbumsReadBeforeIt) {
    // The bogus album type sits second. Reading stops there, so Animals is kept and the valid
    // albums after it are dropped as well, which leaves one album and one page.
    Serve(kConfigPath, Config(R"({"name":"Broken","folder":"b","albumType":"bogus"},)"));
    testsupport::LogCapture log(engine::LogType::Error);
    StartUp();
    EXPECT_FALSE(Loading()) << "the start-up ended behind the overlay";
    EXPECT_EQ(root->GetAlbumDict().size(), 1u);
    EXPECT_EQ(Pages(), 1);
    EXPECT_EQ(m_server.RequestCount(kConfigPath), 1) << "a configuration that answered is not fetched again";
    EXPECT_TRUE(A("Animals")->isImagesJsonLoaded);
    EXPECT_TRUE(log.Contains("album configuration"));
    // The my-works build must also finish with this shortened set of albums and not wait for those
    // that were never built.
    EXPECT_TRUE(RunUntil([this] { return Catalog()->IsLoadHistoricalAlbumDone(); }));
}

TEST_F(CatalogScreen, ABadPictureListIsLaidOutAsReadAndCountsAsLoaded) {
    // The third entry has text where isLock needs a boolean. a0 and a1 are kept, and a3 is lost
    // although it is valid, because it comes after the bad one.
    Serve("animals/images.json", R"({"TextureItems":[{"name":"a0","isLock":false,"isNew":false},
        {"name":"a1","isLock":false,"isNew":false},{"name":"bad","isLock":"yes","isNew":false},
        {"name":"a3","isLock":false,"isNew":false}]})");
    testsupport::LogCapture log(engine::LogType::Error);
    StartUp();
    // The flag must be set despite the error, since other steps wait for it.
    EXPECT_TRUE(A("Animals")->isImagesJsonLoaded);
    EXPECT_EQ(A("Animals")->List_TextureInfoName, (std::vector<std::string>{"a0", "a1"}));
    EXPECT_FLOAT_EQ(A("Animals")->NormalPanel_Scroll_NormalAlbum->Content()->GetRect().height, 560.0f);
    // The calendar and the my-works build wait for every Normal list.
    EXPECT_TRUE(RunUntil([this] { return A("Calendar")->isImagesJsonLoaded; }));
    EXPECT_TRUE(RunUntil([this] { return Catalog()->IsLoadHistoricalAlbumDone(); })) << "my works wait forever";
}

TEST_F(CatalogScreen, ABadThemeConfigurationStillFetchesTheListsOfTheThemesReadBeforeIt) {
    // The second theme's updateTime is no date, so only garden is read. Its picture list must
    // still be fetched, exactly once, or the my-works build would have a theme that never loads.
    Serve("themes/themes_config.json", R"({"Themes":[
      {"name":"garden","folder":"g","bannerName":"gb","price":0,"updateTime":"2024/5/1"},
      {"name":"sea","folder":"s","bannerName":"sb","price":0,"updateTime":"yesterday"}]})");
    testsupport::LogCapture log(engine::LogType::Error);
    StartUp();
    EXPECT_EQ(A("Themes")->List_ThemeItemName, (std::vector<std::string>{"garden"}));
    EXPECT_EQ(m_server.RequestCount(ListPath("themes/g/images.json")), 1);
    EXPECT_TRUE(A("Themes")->Dict_ThemeItem.at("garden")->isImagesJsonLoaded);
    EXPECT_TRUE(RunUntil([this] { return Catalog()->IsLoadHistoricalAlbumDone(); }));
}

TEST_F(CatalogScreen, ABottomTabShowsItsPageOnceAndTheDiscoverDotIsRecordedForTheDay) {
    StartUp();
    EXPECT_TRUE(Find("panel_Normal")->ActiveSelf());
    EXPECT_FALSE(Find("panel_Themes")->ActiveSelf());
    EXPECT_TRUE(Find("tapBar_bottom/btn_Discover/node_reddot")->ActiveSelf());

    // The album page is up from the start, so this press must change nothing and record no event.
    // That is why item_P reaches only 1 at the end of the test.
    Press("tapBar_bottom/btn_Album");  // already shown
    EXPECT_EQ(hgtest::CountEvents("item", "item_P"), 0);

    Press("tapBar_bottom/btn_Themes");
    // The second press finds the page already shown, and the event count stays at 1.
    Press("tapBar_bottom/btn_Themes");
    EXPECT_EQ(hgtest::CountEvents("item", "item_T"), 1);
    EXPECT_TRUE(Find("panel_Themes")->ActiveSelf());
    EXPECT_FALSE(Find("panel_Normal")->ActiveSelf());
    EXPECT_EQ(ShownCells("Animals"), 0) << "the hidden album page kept its cells";
    const auto* looks = Catalog()->Asset("btn_Themes");
    ASSERT_NE(looks, nullptr);
    // The pressed tab takes its on picture and the tab that was left goes back to off; checking
    // both catches a tab that stays lit.
    EXPECT_EQ(Find("tapBar_bottom/btn_Themes")->GetComponent<engine::ui::Image>()->GetSprite(), looks->sprite_on);
    EXPECT_EQ(Find("tapBar_bottom/btn_Album")->GetComponent<engine::ui::Image>()->GetSprite(),
              Catalog()->Asset("btn_Album")->sprite_off);

    Press("tapBar_bottom/btn_Discover");
    Press("tapBar_bottom/btn_Discover");
    EXPECT_EQ(hgtest::CountEvents("item", "item_f"), 1);
    // The dot is checked twice: the object on screen is hidden, and root no longer asks for it,
    // which is what a later build of the bar would go by.
    EXPECT_FALSE(Find("tapBar_bottom/btn_Discover/node_reddot")->ActiveSelf());
    EXPECT_FALSE(root->IsDiscoverButtonShowRedDot()) << "the dot is not recorded as seen today";
    EXPECT_FALSE(Find("panel_Themes")->ActiveSelf());

    Press("tapBar_bottom/btn_Album");
    EXPECT_EQ(hgtest::CountEvents("item", "item_P"), 1);
    // The cells were given back when the page was hidden, so they are waited for over some frames
    // and not expected at once.
    EXPECT_TRUE(RunUntil([this] { return ShownCells("Animals") > 0; })) << "the album page's cells did not return";
}

TEST_F(CatalogScreen, TheMusicButtonFlipsTheSwitchAndItsPicture) {
    StartUp();
    auto* image = Find("tapBar_top/btn_Audio")->GetComponent<engine::ui::Image>();
    const auto* looks = Catalog()->Asset("btn_Audio");
    ASSERT_NE(looks, nullptr);
    // The starting state is read and not assumed. The first press must give its opposite and the
    // second must bring it back, for the switch and the picture alike.
    const bool on = root->GetIsAudioOn();
    EXPECT_EQ(image->GetSprite(), on ? looks->sprite_on : looks->sprite_off);
    for (int press = 1; press <= 2; ++press) {
        Press("tapBar_top/btn_Audio");
        const bool now = press % 2 ? !on : on;
        EXPECT_EQ(root->GetIsAudioOn(), now) << "press " << press;
        EXPECT_EQ(image->GetSprite(), now ? looks->sprite_on : looks->sprite_off) << "press " << press;
    }
}

TEST_F(CatalogScreen, APanelAboveTakesBackEveryCellAndStopsTheLoopsUntilItIsPopped) {
    // A list that never answers keeps the my-works build waiting.
    m_server.SetFault(ListPath("puzzles/f1/images.json"), Fault::NotFound);
    testsupport::LogCapture log(engine::LogType::Error);
    StartUp();
    SelectionPanel* catalog = Catalog();
    // Flowers has cells too, though Animals is the selected tab, so the push below has more than
    // one page to clear.
    ASSERT_TRUE(RunUntil([this] { return ShownCells("Animals") > 0 && ShownCells("Flowers") > 0; }));
    EXPECT_TRUE(catalog->IsUnloadRunning());
    EXPECT_TRUE(catalog->IsHistoricalBuildRunning());
    EXPECT_GT(HandedOut(huegarden::TextureItem::kTemplatePath), 0u);

    ASSERT_TRUE(Panels().PushPanel(huegarden::PanelType::GamePanel));
    // No frame runs between the push and these checks: the cells must be back in the pool and both
    // loops stopped by the time PushPanel returns.
    EXPECT_EQ(HandedOut(huegarden::TextureItem::kTemplatePath), 0u);
    EXPECT_FALSE(catalog->IsUnloadRunning());
    EXPECT_FALSE(catalog->IsHistoricalBuildRunning());
    EXPECT_FALSE(catalog->IsUpdateAlbumShow());
    const int unloads = catalog->UnloadCount();
    // Ten frames give a loop that was still alive the chance to show cells or unload again;
    // neither count may move.
    Frames(10);
    EXPECT_EQ(HandedOut(huegarden::TextureItem::kTemplatePath), 0u) << "a hidden catalog showed cells";
    EXPECT_EQ(catalog->UnloadCount(), unloads);

    Panels().PopPanel();
    // Both loops must be running as soon as PopPanel returns, and the first unload happens within
    // that call, so the count has already grown.
    EXPECT_TRUE(catalog->IsUnloadRunning());
    EXPECT_TRUE(catalog->IsHistoricalBuildRunning());
    EXPECT_GT(catalog->UnloadCount(), unloads) << "the loop unloads at once";
    EXPECT_TRUE(RunUntil([this] { return ShownCells("Animals") > 0; })) << "the visible cells did not return";
}

TEST_F(CatalogScreen, PlayGameWithoutAPictureIsAParameterError) {
    StartUp();
    testsupport::LogCapture log(engine::LogType::Error);
    // One call has no argument and the other a string where a picture belongs. Neither may open
    // the game, so the catalog stays alone on the stack.
    root->SendEvent(huegarden::MethodName::PlayGame, {});
    root->SendEvent(huegarden::MethodName::PlayGame, {std::string("cat")});
    EXPECT_TRUE(log.Contains("Parameter error."));
    EXPECT_EQ(Panels().StackCount(), 1u);

    // The picture is passed as the shared pointer held by the album. The game must then use that
    // same object, which is why the addresses are compared and not the names.
    auto picture = A("Animals")->Dict_TextureItem.at("a1");
    root->SendEvent(huegarden::MethodName::PlayGame, {picture});
    EXPECT_EQ(Panels().StackCount(), 2u);
    EXPECT_EQ(root->GetCurrentGameTextureItem().get(), picture.get());
}

}  // namespace
