// The catalog's single-collection page against the loopback server: a
// theme's page opened from its row (banner, name, the buy button and its
// message), the puzzles, the calendar and a featured album on pages of
// their own, where each cell stands, the page's visibility pass, its
// release while another panel is above, and the way back.

#include <gtest/gtest.h>

#include "engine/codec/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "src/huegarden/catalog/CollectionPageLayout.h"
#include "src/huegarden/catalog/OpenPicture.h"
#include "src/huegarden/catalog/PuzzleItem.h"
#include "src/huegarden/catalog/SelectionPanel.h"
#include "src/huegarden/catalog/SelectionPanelTemplate.h"
#include "src/huegarden/catalog/TextureItem.h"
#include "src/huegarden/catalog/ThemeItem.h"
#include "tests/huegarden/catalog/catalog_fixture.h"

namespace {

using engine::GameObject;
using huegarden::MethodName;
using huegarden::SelectionPanel;
namespace layout = huegarden::collection_page;

// The path ends in a slash so file names can be appended directly. Callers wrap the other operand
// in std::string, because two char pointers cannot be added.
constexpr const char* kFolder = "Quorvex/TextureInfoFolder_v4/";

// Names run from prefix0 to prefix(n-1), so Pics("g", 5) lists g0 to g4. The comma goes before
// each entry except the first, because JSON takes no trailing comma; n = 0 gives an empty but
// valid list.
std::string Pics(const std::string& prefix, int n) {
    std::string text = R"({"TextureItems":[)";
    for (int i = 0; i < n; ++i)
        text += std::string(i ? "," : "") + R"({"name":")" + prefix + std::to_string(i) + R"(","isLock":false,"isNew":false})";
    return text + "]}";
}

// Needs no scene: the layout functions take an index or a count and answer in content coordinates,
// where y falls as the page goes down. The page tests below expect the same numbers on the item
// records, so a changed pitch has to be changed in both places.
TEST(CollectionPageLayout, CellsAndContentHeightsOfEachKindOfPage) {
    using glm::vec2;
    // A theme (or featured album) of 5: two columns on a pitch of 520.
    const vec2 theme[] = {{280, -250}, {800, -250}, {280, -770}, {800, -770}, {280, -1290}};
    // Index 4 falls in column 4 % 2 = 0 and row 4 / 2 = 2, so x = 280 and y = -250 - 2 * 520 =
    // -1290.
    for (std::size_t a = 0; a < 5; ++a) EXPECT_EQ(layout::PicturePosition(a), theme[a]) << a;
    // The height follows started rows, not pictures: 5 pictures take 3 rows, 3 * 520 + 40 = 1600,
    // while 4 take 2 rows, 2 * 520 + 40 = 1080.
    EXPECT_FLOAT_EQ(layout::PictureContentHeight(5), 1600);
    EXPECT_FLOAT_EQ(layout::PictureContentHeight(4), 1080);
    // Three puzzles: one column on a pitch of 945.
    const float puzzles[] = {-492.5f, -1437.5f, -2382.5f};
    for (std::size_t a = 0; a < 3; ++a) EXPECT_EQ(layout::PuzzlePosition(a), vec2(0, puzzles[a])) << a;
    // One row per puzzle plus the same margin of 40: 3 * 945 + 40 = 2875.
    EXPECT_FLOAT_EQ(layout::PuzzleContentHeight(3), 2875);
    // A calendar of four: the large first day, then pairs, odd days on the right.
    const vec2 calendar[] = {{0, -492.5f}, {230, -1202.5f}, {-230, -1202.5f}, {230, -1682.5f}};
    for (std::size_t a = 0; a < 4; ++a) EXPECT_EQ(layout::CalendarPosition(a), calendar[a]) << a;
    // The first day takes 985 and each started pair adds 480. Four days are the first plus two
    // rows, 985 + 2 * 480 = 1945; a fifth day fills the second row, so the height stays, and a
    // single day adds no row.
    EXPECT_FLOAT_EQ(layout::CalendarContentHeight(4), 1945);
    EXPECT_FLOAT_EQ(layout::CalendarContentHeight(1), 985);
    EXPECT_FLOAT_EQ(layout::CalendarContentHeight(5), 1945);
}

// The constructor writes the content to be served, StartUp builds the scene over it, and the
// helpers then reach the page by object paths below the catalog panel or by the album records.
// Catalog(), Find() and the record lookups are therefore of use only after StartUp.
class CollectionPage : public hgtest::CatalogTest {
protected:
    // Runs before the scene is built, so the panels are registered and the files are in place when
    // the catalog loads. GamePanel is needed by the test that pushes a panel above the page. The
    // seams are reached through static functions and outlive a single test, so they are reset
    // first.
    CollectionPage() {
        huegarden::SelectionPanelTemplate::RegisterPanel();
        RegisterPanel("GamePanel");
        huegarden::PictureSeams::Reset();
        Serve("Quorvex/album_config_v3.json", R"({"AlbumCategory":[
  {"name":"Animals","folder":"animals"},
  {"name":"Themes","folder":"themes","albumType":"Themes"},
  {"name":"Puzzles","folder":"puzzles","albumType":"Puzzles"},
  {"name":"Calendar","folder":"activity","albumType":"ActivityAlbum"},
  {"name":"Featured","folder":"featured","albumType":"Featured"}],
 "BannerCategory":[]})");
        // The text stops inside the currentDate value; the loop appends the day and closes the
        // quote, so day 8 ends as 2024/5/8. These four dated pictures of Animals are the ones the
        // calendar test expects. This constructor writes no picture list for the calendar's own
        // folder.
        const std::string range = R"(,"eventDate":"2024/5/1,2024/5/20","currentDate":"2024/5/)";
        std::string animals = R"({"TextureItems":[)";
        for (int day = 8; day <= 11; ++day)
            animals += std::string(day > 8 ? "," : "") + R"({"name":"d)" + std::to_string(day) +
                       R"(","isLock":false,"isNew":false)" + range + std::to_string(day) + R"("})";
        Serve(kFolder + std::string("animals/images.json"), animals + "]}");
        Serve(kFolder + std::string("themes/themes_config.json"), R"({"Themes":[
  {"name":"garden","folder":"g","bannerName":"gb","price":0,"updateTime":"2024/5/1"},
  {"name":"sea","folder":"s","bannerName":"sb","price":30,"updateTime":"2024/5/1"}]})");
        Serve(kFolder + std::string("themes/g/images.json"), Pics("g", 5));
        Serve(kFolder + std::string("themes/s/images.json"), Pics("s", 2));
        const std::vector<engine::Color32> pixels(8 * 8, engine::Color32{255, 140, 110, 255});
        // The colours do not matter, because the theme test compares texture pointers and not
        // pixels. Only the garden gets a banner file; sb.png is left out on purpose.
        hgtest::WriteBytes(ContentFolder() / kFolder / "themes/g/gb.png", engine::codec::EncodePng(8, 8, pixels));
        Serve(kFolder + std::string("puzzles/puzzles_config.json"), R"({"Puzzles":[
  {"name":"p0","folder":"f0","completionDiagramName":"c0"},
  {"name":"p1","folder":"f1","completionDiagramName":"c1"},
  {"name":"p2","folder":"f2","completionDiagramName":"c2"}]})");
        for (int i = 0; i < 3; ++i) Serve(kFolder + std::string("puzzles/f") + std::to_string(i) + "/images.json", Pics("q" + std::to_string(i) + "_", 2));
        Serve(kFolder + std::string("featured/images.json"), Pics("x", 3));
    }
    // StartUp stores a lambda that captures this fixture. The reset drops it, so that no later
    // test can call into a destroyed object.
    ~CollectionPage() override { huegarden::PictureSeams::Reset(); }

    void Serve(const std::string& path, const std::string& text) { hgtest::WriteText(ContentFolder() / path, text); }
    // Null while the panel does not exist or if it has another type; StartUp's wait relies on that
    // during the first frames.
    SelectionPanel* Catalog() {
        return dynamic_cast<SelectionPanel*>(Panels().GetPanel(huegarden::PanelType::SelectionPanel));
    }
    std::shared_ptr<huegarden::Album> A(const std::string& name) { return root->GetAlbumDict().at(name); }
    std::shared_ptr<huegarden::ThemeItem> Theme(const std::string& name) { return A("Themes")->Dict_ThemeItem.at(name); }
    // Paths are relative to the catalog's own object. The result is null for an unknown path, so
    // callers that dereference it directly count on the path being there.
    GameObject* Find(const std::string& path) {
        engine::Transform* t = Catalog()->gameObject().transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }
    // A missing object and a switched-off one both read as false. It reads the object's own flag,
    // so hiding a parent is tested on the parent's path.
    bool Active(const std::string& path) {
        GameObject* object = Find(path);
        return object && object->ActiveSelf();
    }
    // Invokes the click event directly, without a pointer event. A failed ASSERT here ends only
    // this helper, and the calling test goes on unless it checks for fatal failures.
    void Press(const std::string& path) {
        GameObject* object = Find(path);
        ASSERT_NE(object, nullptr) << path;
        object->GetComponent<engine::ui::Button>()->OnClick().Invoke();
    }
    // BuildScene has to come first: it installs its own offer handler, which the lambda then
    // replaces. In the other order the scene would overwrite the recorder and offers would stay
    // empty.
    void StartUp() {
        BuildScene();
        // The scene points the offer at its buy dialog; the tests record it.
        huegarden::PictureSeams::ShowWhetherToBuyThemes() = [this](huegarden::ThemeItem& theme) {
            offers.push_back(theme.themeName);
        };
        // The null check comes first because the condition is polled from the start, when the
        // catalog may not exist yet.
        ASSERT_TRUE(RunUntil([this] { return Catalog() && Catalog()->IsAlbumDataReady(); }));
        Settle();
    }
    // Objects at rest are children of the pool's default parent, so the rest of the count is in
    // use: 5 pooled cells with 4 parked give 1. A pool that does not exist yet counts as none
    // handed out.
    std::size_t HandedOut(const char* path) {
        huegarden::SubPool* pool = Pools().GetPool(path);
        if (!pool) return 0;
        return pool->Count() - static_cast<std::size_t>(pool->DefaultParent()->transform().ChildCount());
    }
    // The theme page through its row on the themes page.
    void OpenTheme(const std::string& name) {
        Press("tapBar_bottom/btn_Themes");
        // Waits for the row's cell and its banner, since both arrive some frames after the tab is
        // pressed. A theme without a banner file, such as sea, never meets this condition, so the
        // buy test opens its page with ShowAlonePanel instead.
        ASSERT_TRUE(RunUntil([&] { return Theme(name)->themeItemCell && BannerOfRow(name) != nullptr; }));
        // Taken before the click, because opening the page releases the row and its cell can no
        // longer be asked. The shared pointer also keeps the texture alive for the later
        // comparison.
        rowBanner = BannerOfRow(name);
        Theme(name)->themeItemCell->GetComponent<engine::ui::Button>()->OnClick().Invoke();
    }
    std::shared_ptr<engine::Texture2D> BannerOfRow(const std::string& name) {
        GameObject* cell = Theme(name)->themeItemCell.Get();
        if (!cell) return nullptr;
        return cell->transform().Find("img_themeBanner")->gameObject().GetComponent<engine::ui::RawImage>()->GetTexture();
    }
    // Usable only while a single-collection page is open; AloneScroll() is null once the page is
    // closed.
    engine::ui::RectTransform* AloneContent() { return Catalog()->AloneScroll()->Content(); }

    std::vector<std::string> offers;
    std::shared_ptr<engine::Texture2D> rowBanner;
};

TEST_F(CollectionPage, AThemeRowOpensItsPageWithBannerAndNameAndEveryCellMeasuredButNoneMade) {
    StartUp();
    const auto garden = Theme("garden");
    // The sea's banner is missing: logged, its row stands without one.
    testsupport::LogCapture log(engine::LogType::Error);
    // OpenTheme's own ASSERTs only return from the helper. The wrapper stops the test here, where
    // the checks below would otherwise run on a page that never opened.
    ASSERT_NO_FATAL_FAILURE(OpenTheme("garden"));
    // Read before a frame has run after the click, so it counts what the opening itself made and
    // not what the first visibility pass adds.
    const std::size_t made = HandedOut(huegarden::TextureItem::kTemplatePath);
    ASSERT_TRUE(Catalog()->IsShowAlone());
    EXPECT_EQ(Catalog()->AloneTheme(), garden.get());
    EXPECT_TRUE(Active("panel_ShowAlone/node_theme"));
    EXPECT_FALSE(Active("panel_ShowAlone/node_puzzle"));
    EXPECT_FALSE(Active("panel_Themes")) << "the themes page is hidden under it";
    EXPECT_EQ(garden->themeItemCell.Get(), nullptr) << "the row went with the themes page";
    EXPECT_EQ(Find("panel_ShowAlone/node_theme/themeBanner")->GetComponent<engine::ui::RawImage>()->GetTexture(), rowBanner)
        << "the row's banner is the page's";
    int clicks = 0;
    // The key is looked up with count first, because at would throw on a subject record that has
    // no subject_click attribute.
    for (const auto& r : engine::host::Analytics::Records())
        if (r.name == "subject" && r.attributes.count("subject_click") && r.attributes.at("subject_click") == "garden") ++clicks;
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Find("panel_ShowAlone/node_theme/description/text_ThemeName")->GetComponent<engine::ui::Text>()->GetText(), "garden");
    EXPECT_FALSE(Active("panel_ShowAlone/node_theme/description/btn_buy")) << "a free theme counts as bought";

    // Every picture measured from the table; no cell made by the opening.
    const glm::vec2 expected[] = {{280, -250}, {800, -250}, {280, -770}, {800, -770}, {280, -1290}};
    for (int a = 0; a < 5; ++a) {
        auto item = garden->Dict_TextureItem.at("g" + std::to_string(a));
        EXPECT_EQ(item->AnchoredPosition_ShowAlone, expected[a]) << a;
        // Anchored at the content's top left, centred cells: the local
        // position is the anchored one.
        EXPECT_EQ(item->LocalPosition_ShowAlone, expected[a]) << a;
        EXPECT_FALSE(item->isTextureItemShow) << a;
    }
    EXPECT_FLOAT_EQ(AloneContent()->SizeDelta().y, 1600);
    EXPECT_EQ(made, 0u);

    // The pass shows what overlaps the view; scrolled down, the top rows go.
    Frames(1);
    for (auto& [name, item] : garden->Dict_TextureItem) EXPECT_TRUE(item->isTextureItemShow) << name;
    // Raising the content by 1200 puts the top of the view at y = -1200. The last row, centred on
    // -1290, lies just below that edge, while the rows centred on -770 and -250 are 430 and 950
    // above it.
    AloneContent()->SetAnchoredPosition({0, 1200});
    Frames(1);
    for (int a = 0; a < 5; ++a) EXPECT_EQ(garden->Dict_TextureItem.at("g" + std::to_string(a))->isTextureItemShow, a == 4) << a;
    // The flags alone would not show a leak: four of the five cells must really be back under the
    // pool's parent.
    EXPECT_EQ(HandedOut(huegarden::TextureItem::kTemplatePath), 1u);
}

TEST_F(CollectionPage, TheBuyButtonOffersAnUnboughtThemeAndItsMessageHidesItOnceBought) {
    StartUp();
    const auto sea = Theme("sea");
    // Opened directly and with a null banner, so the test depends neither on the themes page nor
    // on the sea's absent picture.
    Catalog()->ShowAlonePanel(*sea, nullptr);
    const std::string buy = "panel_ShowAlone/node_theme/description/btn_buy";
    ASSERT_TRUE(Active(buy));
    EXPECT_EQ(Find(buy + "/Text")->GetComponent<engine::ui::Text>()->GetText(), "30");
    Press(buy);
    EXPECT_EQ(offers, std::vector<std::string>{"sea"});
    // A picture of the unbought theme offers the theme too.
    Frames(1);
    Settle();
    // The frame and the settling before this let the page's pass and its requests run first. The
    // click must add a second offer to the one from the button.
    sea->Dict_TextureItem.at("s0")->TextureItemClick();
    EXPECT_EQ(offers.size(), 2u);

    // Malformed messages change nothing.
    {
        testsupport::LogCapture log(engine::LogType::Error);
        root->SendEvent(MethodName::UpdateAlonePanel, {});
        // The first message has no argument and this one has an argument of the wrong type; each
        // must log one error and leave the button as it was.
        root->SendEvent(MethodName::UpdateAlonePanel, {std::string("sea")});
        EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Parameter error.", "Parameter error."}));
        EXPECT_TRUE(Active(buy));
    }
    // Bought in the dialog: the message carries the theme, the button goes at once.
    root->UpdateNumberOfDiamonds(7);
    // The purchase is recorded before the message is sent, because the message only makes the page
    // look at the theme again.
    root->SetThemePurchased("sea");
    root->SendEvent(MethodName::UpdateAlonePanel, {sea});
    EXPECT_FALSE(Active(buy));
    EXPECT_EQ(Find("tapBar_top/diamond/Text")->GetComponent<engine::ui::Text>()->GetText(),
              std::to_string(root->GetNumberOfDiamonds()));
    // The raw form of the record is understood as well.
    Find(buy)->SetActive(true);
    // The button was switched on by hand just before, otherwise its being hidden would prove
    // nothing about this second message. A raw pointer is a different argument type from the
    // shared pointer sent above.
    root->SendEvent(MethodName::UpdateAlonePanel, {sea.get()});
    EXPECT_FALSE(Active(buy));
    // A bought theme reopens without its button.
    Catalog()->HideAlonePanel();
    Catalog()->ShowAlonePanel(*sea, nullptr);
    EXPECT_FALSE(Active(buy));
}

// The item_T event is counted twice over: once when the tab opens the themes page and once more
// when the back button returns to it. The checks straight after the press run without a frame
// between, so closing itself must release the cells.
TEST_F(CollectionPage, ClosingAThemePageReturnsToTheThemesPageWithItsEvent) {
    StartUp();
    ASSERT_NO_FATAL_FAILURE(OpenTheme("garden"));
    EXPECT_EQ(hgtest::CountEvents("item", "item_T"), 1);
    Frames(1);
    ASSERT_TRUE(Theme("garden")->Dict_TextureItem.at("g0")->isTextureItemShow);
    Press("panel_ShowAlone/node_theme/btn_GoBack");
    EXPECT_FALSE(Catalog()->IsShowAlone());
    EXPECT_EQ(Catalog()->AloneTheme(), nullptr);
    EXPECT_EQ(Catalog()->AloneScroll(), nullptr);
    EXPECT_FALSE(Active("panel_ShowAlone"));
    EXPECT_FALSE(Active("panel_ShowAlone/node_theme"));
    EXPECT_TRUE(Active("panel_Themes"));
    EXPECT_EQ(hgtest::CountEvents("item", "item_T"), 2);
    for (auto& [name, item] : Theme("garden")->Dict_TextureItem) EXPECT_FALSE(item->isTextureItemShow) << name;
    // Zero means that every picture cell is back in its pool, not merely flagged as hidden.
    EXPECT_EQ(HandedOut(huegarden::TextureItem::kTemplatePath), 0u);
    // The themes page's rows come back by its own pass.
    EXPECT_TRUE(RunUntil([&] { return Theme("garden")->themeItemCell != nullptr; }));
}

TEST_F(CollectionPage, ThePuzzlesOpenOnAPageOfOneColumnAndCloseToTheDiscoverPage) {
    StartUp();
    Press("tapBar_bottom/btn_Discover");
    ASSERT_EQ(hgtest::CountEvents("item", "item_f"), 1);
    Press("panel_Discover/scroll_Discover/content/Puzzle/btn_viewAll");
    ASSERT_TRUE(Catalog()->IsShowAlone());
    EXPECT_EQ(Catalog()->AloneAlbum(), A("Puzzles").get());
    EXPECT_TRUE(Active("panel_ShowAlone/node_puzzle"));
    EXPECT_FALSE(Active("panel_Discover"));
    const float ys[] = {-492.5f, -1437.5f, -2382.5f};
    for (int a = 0; a < 3; ++a) {
        auto puzzle = A("Puzzles")->Dict_PuzzleItem.at("p" + std::to_string(a));
        EXPECT_EQ(puzzle->AnchoredPosition_ShowAlone, glm::vec2(0, ys[a])) << a;
        // Anchored at the top middle of a 1080-wide content.
        EXPECT_EQ(puzzle->LocalPosition_ShowAlone, glm::vec2(540, ys[a])) << a;
    }
    EXPECT_FLOAT_EQ(AloneContent()->SizeDelta().y, 2875);
    Frames(1);
    // A view of 1640 holds the first card and the top of the second.
    EXPECT_TRUE(A("Puzzles")->Dict_PuzzleItem.at("p0")->isPuzzleItemShow);
    EXPECT_TRUE(A("Puzzles")->Dict_PuzzleItem.at("p1")->isPuzzleItemShow);
    // The third card is centred 2382.5 down. Even half a pitch higher, at 1910, is below the 1640
    // of the view.
    EXPECT_FALSE(A("Puzzles")->Dict_PuzzleItem.at("p2")->isPuzzleItemShow);
    GameObject* card = A("Puzzles")->Dict_PuzzleItem.at("p0")->puzzleItemCard.Get();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(engine::ui::RectTransform::Of(*card)->AnchoredPosition(), glm::vec2(0, -492.5f));

    Press("panel_ShowAlone/node_puzzle/btn_GoBack");
    EXPECT_FALSE(Catalog()->IsShowAlone());
    EXPECT_TRUE(Active("panel_Discover"));
    EXPECT_EQ(hgtest::CountEvents("item", "item_f"), 2);
    for (auto& [name, puzzle] : A("Puzzles")->Dict_PuzzleItem) EXPECT_FALSE(puzzle->isPuzzleItemShow) << name;
}

TEST_F(CollectionPage, TheCalendarOpensWithItsLargeFirstDayThenPairs) {
    StartUp();
    Press("tapBar_bottom/btn_Discover");
    // The calendar section may become active some frames after the tab is pressed, so its button
    // is pressed only once the section shows.
    ASSERT_TRUE(RunUntil([&] { return Active("panel_Discover/scroll_Discover/content/ActivityAlbum"); }));
    Press("panel_Discover/scroll_Discover/content/ActivityAlbum/btn_viewAll");
    ASSERT_TRUE(Catalog()->IsShowAlone());
    EXPECT_TRUE(Active("panel_ShowAlone/node_activityAlbum"));
    // The days that came lead, the latest first: 10, 9, 8, then 11.
    EXPECT_EQ(*A("Calendar")->List_ActivityAlbumTextureInfoName, (std::vector<std::string>{"d10", "d9", "d8", "d11"}));
    const struct {
        const char* day;
        glm::vec2 at;
    } cases[] = {{"d10", {0, -492.5f}}, {"d9", {230, -1202.5f}}, {"d8", {-230, -1202.5f}}, {"d11", {230, -1682.5f}}};
    for (const auto& c : cases) {
        auto item = A("Calendar")->Dict_ActivityAlbumTextureItem->at(c.day);
        EXPECT_EQ(item->ActivityAlbumAnchoredPosition_ShowAlone, c.at) << c.day;
        // Anchored positions count from the content's top middle and local ones from its left
        // edge, so half of the 1080 width is added: d9 goes from 230 to 770 and d8 from -230 to
        // 310.
        EXPECT_EQ(item->ActivityAlbumLocalPosition_ShowAlone, c.at + glm::vec2(540, 0)) << c.day;
    }
    EXPECT_FLOAT_EQ(AloneContent()->SizeDelta().y, 1945);
    Frames(1);
    GameObject* first = A("Calendar")->Dict_ActivityAlbumTextureItem->at("d10")->textureItemCell.Get();
    ASSERT_NE(first, nullptr);
    // The large cell is 925 square around y = -492.5, so it spans -30 to -955. With 30 more below
    // it, that is the 985 which a calendar of one day takes.
    EXPECT_EQ(engine::ui::RectTransform::Of(*first)->SizeDelta(), glm::vec2(925, 925));
    EXPECT_EQ(engine::ui::RectTransform::Of(*first)->AnchoredPosition(), glm::vec2(0, -492.5f));
    EXPECT_TRUE(A("Calendar")->Dict_ActivityAlbumTextureItem->at("d11")->isTextureItemShow);
}

TEST_F(CollectionPage, AFeaturedAlbumOpensUnderItsNameAndItsCellsLeaveWhileAPanelIsAboveIt) {
    StartUp();
    Press("tapBar_bottom/btn_Discover");
    Frames(1);
    GameObject* section = nullptr;
    auto* content = &Find("panel_Discover/scroll_Discover/content")->transform();
    // The section is looked up by object name among the content's children, as its place among the
    // other sections is not fixed here. If several matched, the last would be used.
    for (int i = 0; i < content->ChildCount(); ++i)
        if (content->GetChild(i)->gameObject().Name() == "item_FeaturedAlbum") section = &content->GetChild(i)->gameObject();
    ASSERT_NE(section, nullptr);
    section->transform().Find("btn_viewAll")->gameObject().GetComponent<engine::ui::Button>()->OnClick().Invoke();
    ASSERT_TRUE(Catalog()->IsShowAlone());
    EXPECT_EQ(Find("panel_ShowAlone/node_featured/title")->GetComponent<engine::ui::Text>()->GetText(), "Featured");
    auto& featured = A("Featured")->Dict_FeaturedAlbumTextureItem;
    // x2 is index 2, the left cell of the second row. Three pictures start two rows, hence the
    // height of 1080 below.
    EXPECT_EQ(featured.at("x2")->AnchoredPosition_ShowAlone, glm::vec2(280, -770));
    EXPECT_FLOAT_EQ(AloneContent()->SizeDelta().y, 1080);
    Frames(1);
    for (auto& [name, item] : featured) ASSERT_TRUE(item->isTextureItemShow) << name;
    EXPECT_EQ(engine::ui::RectTransform::Of(*featured.at("x1")->textureItemCell)->AnchoredPosition(), glm::vec2(800, -250));

    // A picture opened from the page: the cells go, the page stays open.
    Panels().PushPanel(huegarden::PanelType::GamePanel);
    Frames(1);
    EXPECT_TRUE(Catalog()->IsShowAlone());
    for (auto& [name, item] : featured) EXPECT_FALSE(item->isTextureItemShow) << name;
    // Two more frames would be enough for a running pass to bring the cells back, so this shows
    // that the pass itself is stopped and not just that the cells were released once.
    Frames(2);
    for (auto& [name, item] : featured) EXPECT_FALSE(item->isTextureItemShow) << "no pass while hidden: " << name;
    Panels().PopPanel();
    Frames(1);
    for (auto& [name, item] : featured) EXPECT_TRUE(item->isTextureItemShow) << name;
}

}  // namespace
