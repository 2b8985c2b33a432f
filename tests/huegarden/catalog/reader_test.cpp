// The catalog reader as one table of cases: each case reads the album
// configuration and some lists into a fresh scene and checks what was
// registered, linked and laid out.

#include <gtest/gtest.h>

#include "src/huegarden/catalog/BannerItem.h"
#include "src/huegarden/catalog/PuzzleItem.h"
#include "src/huegarden/catalog/TextureItem.h"
#include "src/huegarden/catalog/ThemeItem.h"
#include "tests/huegarden/catalog/catalog_fixture.h"

namespace {

using huegarden::Album;
using huegarden::AlbumType;
using huegarden::BannerJumpType;
using Names = std::vector<std::string>;

// One album of each kind the cases need; an entry without an albumType is a normal one, here
// Animals and Flowers. The Newest date, 1 May 2024, is the limit that pictures' own dates are
// compared with.
constexpr const char* kAlbums = R"({"AlbumCategory":[
  {"name":"Animals","folder":"animals"},
  {"name":"Flowers","folder":"flowers","isNew":true},
  {"name":"Newest","folder":"newest","albumType":"Newest","newestDate":"2024/5/1"},
  {"name":"Hot","folder":"hot","albumType":"Hot"},
  {"name":"Themes","folder":"themes","albumType":"Themes"},
  {"name":"Puzzles","folder":"puzzles","albumType":"Puzzles"},
  {"name":"Calendar","folder":"activity","albumType":"ActivityAlbum"},
  {"name":"Featured","folder":"featured","albumType":"Featured"}],
 "BannerCategory":[]})";

// A picture entry of an album list, with extra keys as written.
std::string Pic(const std::string& name, const std::string& extra = "") {
    // The extra text goes in as raw JSON after the fixed keys, so Pic("a", "\"isHot\":true") ends
    // in "isNew":false,"isHot":true}. A new or locked picture is written out by hand instead,
    // since adding its key here would put it in twice.
    return R"({"name":")" + name + R"(","isLock":false,"isNew":false)" + (extra.empty() ? "" : "," + extra) + "}";
}
// Joins the entries with commas and checks nothing, so a case can also pass a broken entry.
std::string List(const std::vector<std::string>& entries) {
    std::string text = R"({"TextureItems":[)";
    for (std::size_t i = 0; i < entries.size(); ++i) text += (i ? "," : "") + entries[i];
    return text + "]}";
}

// Declared early because each needs the other: a case takes the fixture by reference, and the
// fixture takes the case as its test parameter.
class CatalogReader;
// One row of the table. The lambdas capture nothing and so turn into plain function pointers. An
// ASSERT that fails inside one returns from that lambda, which ends the case, as nothing follows
// it in the test body.
struct ReaderCase {
    const char* name;
    void (*run)(CatalogReader& t);
};
// GoogleTest finds this by argument lookup and prints the case's name in messages, where it would
// otherwise show the raw bytes of the struct.
void PrintTo(const ReaderCase& c, std::ostream* os) { *os << c.name; }

// Each case gets a fresh fixture and thus an empty scene. The usual order inside a case is
// Config() first, then Page() or MakePage() for the albums whose layout is checked, then the
// lists. Members are public, and the base's are lifted by using, because the cases are lambdas
// outside the class.
class CatalogReader : public hgtest::CatalogTest, public ::testing::WithParamInterface<ReaderCase> {
public:
    CatalogReader() {
        RegisterPanel("SelectionPanel");
        BuildScene();
    }
    using CatalogTest::MakePage;
    using CatalogTest::Pools;
    using CatalogTest::Reader;
    using CatalogTest::root;

    // Reads an album configuration into the scene; the answer is the reader's own. A second call
    // adds to what is there and doesn't start over.
    bool Config(const char* json = kAlbums) { return Reader().ParseAlbumData(json); }
    // Looks the album up with find, so asking for an unknown name gives null and leaves the
    // dictionary as it was.
    std::shared_ptr<Album> A(const std::string& name) {
        auto& albums = root->GetAlbumDict();
        auto it = albums.find(name);
        return it == albums.end() ? nullptr : it->second;
    }
    // Gives an album its page on the catalog canvas.
    engine::ui::RectTransform* Page(const std::string& album) {
        // The album must exist, so Config() has to come first. The page must be set before the
        // list is read, or the read has nothing to size.
        A(album)->NormalPanel_Scroll_NormalAlbum = MakePage("page_" + album);
        return A(album)->NormalPanel_Scroll_NormalAlbum->Content();
    }
    // Throws for a picture the album doesn't hold, which fails the case at that point.
    huegarden::TextureItem& In(const std::string& album, const std::string& picture) {
        return *A(album)->Dict_TextureItem.at(picture);
    }
    // Asking for an unknown name adds an empty list under it. Checks that a name was not
    // registered therefore go to the dictionary itself with contains() or empty().
    const std::vector<std::shared_ptr<huegarden::TextureItem>>& Named(const std::string& picture) {
        return root->GetAllTextureItem()[picture];
    }
    static float Height(engine::ui::RectTransform* content) { return content->GetRect().height; }
    static float Width(engine::ui::RectTransform* content) { return content->GetRect().width; }
    void Frames(int n) { hgtest::CatalogTest::Frames(n); }
};

// The names become part of the test names, so each has to be unique and made of letters, digits
// and underscores.
const ReaderCase kCases[] = {
    {"FivePicturesMakeAPageOf1600WithCell4AtTheThirdRow",
     [](CatalogReader& t) {
         ASSERT_TRUE(t.Config());
         auto* content = t.Page("Animals");
         // Cells lie in two columns at x 280 and 800, with rows 520 apart from y -250. Picture e
         // has index 4: row 4 / 2 = 2, column 0, so y is -250 - 2 * 520 = -1290. The height is 3
         // rows * 520 + 40 = 1600.
         EXPECT_TRUE(t.Reader().ParseImagesData(List({Pic("a"), Pic("b"), Pic("c"), Pic("d"), Pic("e")}), t.A("Animals")));
         EXPECT_EQ(t.A("Animals")->List_TextureInfoName, (Names{"a", "b", "c", "d", "e"}));
         EXPECT_FLOAT_EQ(t.Height(content), 1600.0f);
         EXPECT_EQ(t.In("Animals", "e").NormalAlbumAnchoredPosition, glm::vec2(280, -1290));
         EXPECT_EQ(t.In("Animals", "e").NormalAlbumLocalPosition, glm::vec3(280, -1290, 0));
         // Index 1 is the second column of the first row.
         EXPECT_EQ(t.In("Animals", "b").NormalAlbumAnchoredPosition, glm::vec2(800, -250));
         EXPECT_EQ(t.In("Animals", "b").textureInfoFolderName, "animals");
         EXPECT_EQ(t.In("Animals", "b").ThisAlbum, t.A("Animals").get());
         // The cell the layout borrowed is back in its pool.
         EXPECT_EQ(content->transform().ChildCount(), 0);
         // The layout needs a real cell to measure with. One idle cell in the pool and no child on
         // the page show that it was borrowed once and given back.
         EXPECT_EQ(t.Pools().GetPool(huegarden::TextureItem::kTemplatePath)->Count(), 1u);
     }},
    {"ANewestDateEqualToTheAlbumsIsNewestAndOneDayEarlierIsNot",
     [](CatalogReader& t) {
         ASSERT_TRUE(t.Config());
         auto* newestPage = t.Page("Newest");
         // The limit is the first minute of 1 May. "same" meets it exactly and counts, "before"
         // misses it by a minute, and a picture with an empty date is left out.
         EXPECT_TRUE(t.Reader().ParseImagesData(
             List({Pic("same", R"("newestDate":"2024/5/1")"), Pic("before", R"("newestDate":"2024/4/30 23:59")"),
                   Pic("empty", R"("newestDate":"")"), Pic("later", R"("newestDate":"2024/5/9")")}),
             t.A("Animals")));
         EXPECT_EQ(t.A("Newest")->List_NewestTextureInfoName, (Names{"same", "later"}));
         EXPECT_TRUE(t.In("Animals", "same").IsNewestTextureItem);
         EXPECT_FALSE(t.In("Animals", "before").IsNewestTextureItem);
         // The Newest page has an order of its own: "later" is fourth in Animals but second here,
         // so it takes the right cell of the first row. One row makes 520 + 40 = 560.
         EXPECT_EQ(t.A("Newest")->Dict_NewestTextureItem.at("later")->NewestAlbumAnchoredPosition, glm::vec2(800, -250));
         EXPECT_FLOAT_EQ(t.Height(newestPage), 560.0f);
     }},
    {"WithoutANewestDateTheNewestAlbumComparesWith8August2020",
     [](CatalogReader& t) {
         // This Newest album has no newestDate, so the reader's default, 8 August 2020, is the
         // limit. The day itself counts and the day before doesn't.
         ASSERT_TRUE(t.Config(R"({"AlbumCategory":[{"name":"Animals","folder":"animals"},
             {"name":"Newest","folder":"n","albumType":"Newest"}],"BannerCategory":[]})"));
         EXPECT_TRUE(t.Reader().ParseImagesData(
             List({Pic("on", R"("newestDate":"2020/8/8")"), Pic("off", R"("newestDate":"2020/8/7")")}), t.A("Animals")));
         EXPECT_EQ(t.A("Newest")->List_NewestTextureInfoName, (Names{"on"}));
     }},
    {"NewPicturesGoFirstTheLaterOneFirstOfAll",
     [](CatalogReader& t) {
         ASSERT_TRUE(t.Config());
         t.Page("Animals");
         // A new picture is put at the front as it is read, the others at the end: a, then b a,
         // then c b a, then c b a d.
         EXPECT_TRUE(t.Reader().ParseImagesData(
             List({Pic("a"), R"({"name":"b","isLock":false,"isNew":true})", R"({"name":"c","isLock":true,"isNew":true})",
                   Pic("d")}),
             t.A("Animals")));
         EXPECT_EQ(t.A("Animals")->List_TextureInfoName, (Names{"c", "b", "a", "d"}));
         // Cells are given out by the final order, so c has the first cell although it was read
         // third.
         EXPECT_EQ(t.In("Animals", "c").NormalAlbumAnchoredPosition, glm::vec2(280, -250));
         EXPECT_TRUE(t.In("Animals", "c").isLock);
     }},
    {"ANameInTwoAlbumsLinksBothWaysAndAThirdRecordToTheOneBeforeIt",
     [](CatalogReader& t) {
         ASSERT_TRUE(t.Config());
         // A newly read record turns all earlier ones of its name towards itself and points to the
         // one just before it. With two records that makes a pair pointing at each other.
         EXPECT_TRUE(t.Reader().ParseImagesData(List({Pic("x"), Pic("only")}), t.A("Animals")));
         EXPECT_TRUE(t.Reader().ParseImagesData(List({Pic("x")}), t.A("Flowers")));
         const auto& both = t.Named("x");
         ASSERT_EQ(both.size(), 2u);
         EXPECT_NE(both[0], both[1]);
         EXPECT_EQ(both[0]->SameNameTextureItem.lock(), both[1]);
         EXPECT_EQ(both[1]->SameNameTextureItem.lock(), both[0]);
         // A name with one record links to nothing, not to itself.
         EXPECT_EQ(t.Named("only")[0]->SameNameTextureItem.lock(), nullptr);
         EXPECT_TRUE(t.Reader().ParseFeaturedImagesData(List({Pic("x")}), t.A("Featured")));
         ASSERT_EQ(t.Named("x").size(), 3u);
         // After the third record, 0 and 1 both point to 2, and 2 points back to 1. Following the
         // links from record 0 goes to 2 and then 1, and doesn't come back to 0.
         const auto& all = t.Named("x");
         EXPECT_EQ(all[0]->SameNameTextureItem.lock(), all[2]);
         EXPECT_EQ(all[1]->SameNameTextureItem.lock(), all[2]);
         EXPECT_EQ(all[2]->SameNameTextureItem.lock(), all[1]);
     }},
    {"BannersWithoutOrWithAnUnknownJumpAreNormalAndAPlayGameWithoutItsPictureStopsTheRead",
     [](CatalogReader& t) {
         testsupport::LogCapture log(engine::LogType::Error);
         // The configuration is read in order and stops at the first bad banner: b4 wants to open
         // a picture but names none. b0 to b3 stay registered, b5 is not reached and the answer is
         // false.
         EXPECT_FALSE(t.Config(R"({"AlbumCategory":[{"name":"Animals","folder":"animals"}],"BannerCategory":[
             {"name":"b0","folder":"f","picture":"p0"},
             {"name":"b1","folder":"f","picture":"p1","jumpType":"Teleport","albumName":"Animals"},
             {"name":"b2","folder":"f","picture":"p2","jumpType":"Themes","albumName":"Themes","themeName":"garden"},
             {"name":"b3","folder":"f","picture":"p3","jumpType":"PlayGame","albumName":"Animals","textureInfoName":"cat"},
             {"name":"b4","folder":"f","picture":"p4","jumpType":"PlayGame","albumName":"Animals"},
             {"name":"b5","folder":"f","picture":"p5"}]})"));
         EXPECT_TRUE(log.Contains("textureInfoName"));
         // The banner b2 is kept although this configuration has no Themes album, so a jump target
         // isn't checked while reading.
         auto& banners = t.root->GetBannerItemDict();
         EXPECT_EQ(banners.size(), 4u);
         EXPECT_FALSE(banners.contains("b4") || banners.contains("b5"));
         // An unknown jump type falls back to Normal and its album name is dropped, so b1 ends up
         // like b0, which asked for no jump at all.
         for (const char* normal : {"b0", "b1"}) {
             EXPECT_EQ(banners.at(normal)->bannerJumpType, BannerJumpType::Normal) << normal;
             EXPECT_FALSE(banners.at(normal)->albumName) << normal;
         }
         EXPECT_EQ(banners.at("b2")->themeName, "garden");
         EXPECT_EQ(banners.at("b3")->bannerJumpType, BannerJumpType::PlayGame);
         EXPECT_EQ(banners.at("b3")->textureInfoName, "cat");
         EXPECT_EQ(banners.at("b3")->pictureName, "p3");
         // Albums read before the failing banner stay in the scene.
         EXPECT_NE(t.A("Animals"), nullptr);
     }},
    {"TheNewestOrderWaitsForEveryNormalAlbumAndAnIndexPastTheEndAppends",
     [](CatalogReader& t) {
         ASSERT_TRUE(t.Config());
         auto* page = t.Page("Newest");
         // One day past the Newest limit, so both pictures enter the Newest list by their date, in
         // reading order.
         const std::string soon = R"("newestDate":"2024/5/2")";
         EXPECT_TRUE(t.Reader().ParseImagesData(List({Pic("a", soon), Pic("b", soon)}), t.A("Animals")));
         // Set by hand, as the case parses text directly. The waiting order looks at this flag on
         // the normal albums.
         t.A("Animals")->isImagesJsonLoaded = true;
         // The order can't be applied yet, because it may name pictures of albums still to be
         // read. Here z belongs to Flowers; the call succeeds and the moves wait.
         EXPECT_TRUE(t.Reader().ParseNewestImagesData(
             R"({"TextureItems":[{"name":"b","insertIndex":0,"isShowHot":true},{"name":"z","insertIndex":99},
                 {"name":"unknown","insertIndex":1}]})",
             t.A("Newest")));
         t.Frames(5);
         // Flowers has not read its list yet: nothing moved.
         EXPECT_EQ(t.A("Newest")->List_NewestTextureInfoName, (Names{"a", "b"}));
         // z has no date of its own and gets into the Newest list through the order alone. The
         // list must be parsed before the flag is set, or the waiting order would run without z.
         EXPECT_TRUE(t.Reader().ParseImagesData(List({Pic("z")}), t.A("Flowers")));
         t.A("Flowers")->isImagesJsonLoaded = true;
         t.Frames(2);
         // From a b, b moves to place 0, which gives b a. Index 99 lies past the end, so z is
         // appended; "unknown" is in no album and is passed over.
         EXPECT_EQ(t.A("Newest")->List_NewestTextureInfoName, (Names{"b", "a", "z"}));
         const auto& newest = t.A("Newest")->Dict_NewestTextureItem;
         EXPECT_TRUE(newest.at("b")->IsShowHot);
         EXPECT_FALSE(newest.at("a")->IsShowHot);
         // The page is laid out again after the moves: z has index 2, the first cell of the second
         // row, and two rows make 2 * 520 + 40 = 1080.
         EXPECT_EQ(newest.at("z")->NewestAlbumAnchoredPosition, glm::vec2(280, -770));
         EXPECT_EQ(newest.at("b")->NewestAlbumLocalPosition, glm::vec3(280, -250, 0));
         EXPECT_FLOAT_EQ(t.Height(page), 1080.0f);
     }},
    {"HotPicturesFillTheHotPage",
     [](CatalogReader& t) {
         ASSERT_TRUE(t.Config());
         auto* page = t.Page("Hot");
         // Hot pictures stay in their own album and are also listed on the Hot page, where c is
         // second and not third.
         EXPECT_TRUE(t.Reader().ParseImagesData(List({Pic("a", R"("isHot":true)"), Pic("b"), Pic("c", R"("isHot":true)")}),
                                                t.A("Animals")));
         EXPECT_EQ(t.A("Hot")->List_HotTextureInfoName, (Names{"a", "c"}));
         EXPECT_EQ(t.A("Hot")->Dict_HotTextureItem.at("c")->HotAlbumAnchoredPosition, glm::vec2(800, -250));
         EXPECT_FLOAT_EQ(t.Height(page), 560.0f);
     }},
    {"ThreeThemesMakeAListOf1379AndTheirPicturesLieInTheThemesFolder",
     [](CatalogReader& t) {
         ASSERT_TRUE(t.Config());
         // The themes page is set before the read because the list is laid out at the end of it.
         t.A("Themes")->ThemesPanel_Scroll_Themes = t.MakePage("themes");
         auto* content = t.A("Themes")->ThemesPanel_Scroll_Themes->Content();
         EXPECT_TRUE(t.Reader().ParseThemesData(R"({"Themes":[
             {"name":"garden","folder":"g","bannerName":"gb","price":30,"cardinality":"1000","increment0":"0.5","updateTime":"2024/5/10"},
             {"name":"sea","folder":"s","bannerName":"sb","price":0,"updateTime":"2024/5/1 8:00"},
             {"name":"sky","folder":"k","bannerName":"kb","price":10,"updateTime":"2024/5/1"}]})",
                                                t.A("Themes")));
         // Themes stand in one column, 453 apart: 3 * 453 + 20 = 1379. The third lies two steps
         // below the first, -236 - 2 * 453 = -1142.
         EXPECT_FLOAT_EQ(t.Height(content), 1379.0f);
         const auto& themes = t.A("Themes")->Dict_ThemeItem;
         EXPECT_EQ(t.A("Themes")->List_ThemeItemName, (Names{"garden", "sea", "sky"}));
         EXPECT_EQ(themes.at("sky")->ThemeAnchoredPosition, glm::vec2(540, -1142));
         EXPECT_EQ(themes.at("sea")->ThemeLocalPosition, glm::vec3(540, -689, 0));
         EXPECT_FLOAT_EQ(themes.at("garden")->cardinality, 1000.0f);
         // The theme was updated at midnight on 10 May and the fixture's clock stands at noon,
         // which makes 720 minutes. At 0.5 a minute that adds 360 to the base of 1000.
         EXPECT_EQ(themes.at("garden")->GetOnlineUser(), 1000 + 12 * 30);  // 12 hours at 0.5 a minute
         // A price of 0 counts as bought without any purchase.
         EXPECT_TRUE(themes.at("sea")->IsPurchased());
         EXPECT_FALSE(themes.at("garden")->IsPurchased());
         EXPECT_EQ(themes.at("garden")->themeParent.Get(), &content->gameObject());

         // A theme's pictures follow the rule of the albums, new ones first. Their folder is the
         // album's folder and the theme's joined, "themes/g", and they are registered in the
         // scene's dictionary too.
         EXPECT_TRUE(t.Reader().ParseThemesImagesData(
             List({Pic("t0"), R"({"name":"t1","isLock":false,"isNew":true,"price":5})"}), themes.at("garden")));
         const auto& garden = *themes.at("garden");
         EXPECT_EQ(garden.List_TextureInfoName, (Names{"t1", "t0"}));
         EXPECT_EQ(garden.Dict_TextureItem.at("t1")->textureInfoFolderName, "themes/g");
         EXPECT_EQ(garden.Dict_TextureItem.at("t1")->price, 5);
         // The way back to the theme is a raw pointer, so it is compared with get().
         EXPECT_EQ(garden.Dict_TextureItem.at("t1")->ThisTheme, themes.at("garden").get());
         EXPECT_EQ(t.Named("t0").size(), 1u);
     }},
    {"TheFirstActivityPuzzleStandsApartAndTheStripIsLaidOut",
     [](CatalogReader& t) {
         ASSERT_TRUE(t.Config());
         // The puzzles lie in a strip that runs across, so this page is made with the horizontal
         // flag, and its width is checked instead of its height.
         t.A("Puzzles")->DiscoverPanel_Scroll_Puzzles = t.MakePage("puzzles", true);
         auto* content = t.A("Puzzles")->DiscoverPanel_Scroll_Puzzles->Content();
         EXPECT_TRUE(t.Reader().ParsePuzzlesData(R"({"Puzzles":[
             {"name":"p0","folder":"f0","completionDiagramName":"c0","eventDate":"2024/5/1,2024/5/10 12:00"},
             {"name":"p1","folder":"f1","completionDiagramName":"c1"},
             {"name":"p2","folder":"f2","completionDiagramName":"c2","eventDate":"2024/5/1,2024/5/20"},
             {"name":"p3","folder":"f3","completionDiagramName":"c3","eventDate":"no range"}]})",
                                                 t.A("Puzzles")));
         // Just the first puzzle with a date range is taken out of the strip. p2 has one as well
         // and keeps its place in the list, marked as an activity puzzle; a text that is no range
         // makes p3 an ordinary puzzle, not an error.
         ASSERT_NE(t.A("Puzzles")->ActivityPuzzleItem, nullptr);
         EXPECT_EQ(t.A("Puzzles")->ActivityPuzzleItem->puzzleName, "p0");
         EXPECT_EQ(t.A("Puzzles")->List_PuzzleItemName, (Names{"p1", "p2", "p3"}));
         EXPECT_TRUE(t.A("Puzzles")->Dict_PuzzleItem.at("p2")->IsActivityPuzzle);
         EXPECT_FALSE(t.A("Puzzles")->Dict_PuzzleItem.at("p3")->IsActivityPuzzle);
         // With p0 gone, p2 has index 1. Tiles are 945 wide after a margin of 20, so its centre is
         // 20 + 1.5 * 945 = 1437.5, the middle of the strip's 2875.
         EXPECT_EQ(t.A("Puzzles")->Dict_PuzzleItem.at("p2")->PuzzleAnchoredPosition, glm::vec2(1437.5f, 0));
         EXPECT_FLOAT_EQ(t.Width(content), 945.0f * 3 + 40.0f);

         auto p1 = t.A("Puzzles")->Dict_PuzzleItem.at("p1");
         // The second q0 is skipped, so a name occurs once in a puzzle. That matters because the
         // list and the dictionary have to agree.
         EXPECT_TRUE(t.Reader().ParsePuzzlesImagesData(
             List({R"({"name":"q0","isLock":false,"isNew":true})", Pic("q1"), Pic("q0")}), p1));
         EXPECT_EQ(p1->List_PuzzleTextureInfoName, (Names{"q0", "q1"}));
         EXPECT_EQ(p1->Dict_PuzzleTextureItem.at("q1")->textureInfoFolderName, "puzzles/f1");
         EXPECT_EQ(p1->Dict_PuzzleTextureItem.at("q1")->ThisPuzzle, p1.get());
     }},
    {"CalendarDaysAreSortedByTheirDayAndLeaveTheirAlbumsPage",
     [](CatalogReader& t) {
         ASSERT_TRUE(t.Config());
         const std::string range = R"("eventDate":"2024/5/1,2024/5/20")";
         // A picture with a running range and a day of its own goes to the calendar album and
         // leaves the album it was read from. "plain" has neither, and the range of "over" ended
         // at midnight on 10 May, twelve hours before the clock, so both stay.
         EXPECT_TRUE(t.Reader().ParseImagesData(
             List({Pic("d12", range + R"(,"currentDate":"2024/5/12")"), Pic("plain"),
                   Pic("d9", range + R"(,"currentDate":"2024/5/9")"), Pic("d10", range + R"(,"currentDate":"2024/5/10")"),
                   Pic("over", R"("eventDate":"2024/4/1,2024/5/10","currentDate":"2024/4/2")")}),
             t.A("Animals")));
         // Sorted as dates, not as text: by characters "2024/5/9" would come after "2024/5/12".
         EXPECT_EQ(*t.A("Calendar")->List_ActivityAlbumTextureInfoName, (Names{"d9", "d10", "d12"}));
         EXPECT_EQ(t.A("Animals")->List_TextureInfoName, (Names{"plain", "over"}));
         const auto& days = *t.A("Calendar")->Dict_ActivityAlbumTextureItem;
         // The day that matches the clock, 10 May, is free; 12 May is still to come and isn't.
         EXPECT_TRUE(days.at("d10")->isCurrentDateFree);
         EXPECT_FALSE(days.at("d12")->isCurrentDateFree);
         // Moving to the calendar leaves one record in the scene's dictionary, not a second one of
         // the same name.
         EXPECT_EQ(t.Named("d9").size(), 1u);
     }},
    {"TheFeaturedStripIsLaidOutAcross",
     [](CatalogReader& t) {
         ASSERT_TRUE(t.Config());
         t.A("Featured")->DiscoverPanel_Scroll_Featured = t.MakePage("featured", true);
         auto* content = t.A("Featured")->DiscoverPanel_Scroll_Featured->Content();
         EXPECT_TRUE(t.Reader().ParseFeaturedImagesData(List({Pic("f0"), Pic("f1"), Pic("f2")}), t.A("Featured")));
         const auto& f = t.A("Featured")->Dict_FeaturedAlbumTextureItem;
         // Cells are 480 wide after a margin of 30, so index 2 has its centre at 30 + 2.5 * 480 =
         // 1230. The whole strip is 3 * 480 + 60 = 1500.
         EXPECT_EQ(f.at("f2")->FeaturedAlbumAnchoredPosition, glm::vec2(1230, 0));
         EXPECT_EQ(f.at("f2")->textureInfoFolderName, "featured");
         // Featured pictures carry the album's folder but no pointer back to it, so code that
         // follows ThisAlbum has to expect null.
         EXPECT_EQ(f.at("f2")->ThisAlbum, nullptr);
         EXPECT_FLOAT_EQ(t.Width(content), 480.0f * 3 + 60.0f);
     }},
    {"AListFailingMidwayKeepsAndLaysOutWhatWasRead",
     [](CatalogReader& t) {
         ASSERT_TRUE(t.Config());
         auto* content = t.Page("Animals");
         testsupport::LogCapture log(engine::LogType::Error);
         // The fourth entry has text where a boolean belongs. The read stops there and answers
         // false, but what came before it stays and is still laid out: three pictures, two rows,
         // 1080.
         EXPECT_FALSE(t.Reader().ParseImagesData(
             List({Pic("a"), Pic("b"), Pic("c"), R"({"name":"bad","isLock":"yes","isNew":false})", Pic("e")}),
             t.A("Animals")));
         EXPECT_TRUE(log.Contains("isLock"));
         EXPECT_EQ(t.A("Animals")->List_TextureInfoName, (Names{"a", "b", "c"}));
         // The bad entry must leave no half-made record behind, and e after it is not read.
         EXPECT_FALSE(t.root->GetAllTextureItem().contains("bad") || t.root->GetAllTextureItem().contains("e"));
         EXPECT_FLOAT_EQ(t.Height(content), 1080.0f);
         EXPECT_EQ(t.In("Animals", "c").NormalAlbumLocalPosition, glm::vec3(280, -770, 0));
         // A second read of the mended file adds what was missing and skips what is known.
         EXPECT_TRUE(t.Reader().ParseImagesData(List({Pic("a"), Pic("b"), Pic("c"), Pic("bad"), Pic("e")}), t.A("Animals")));
         EXPECT_EQ(t.A("Animals")->List_TextureInfoName.size(), 5u);
         EXPECT_EQ(t.Named("a").size(), 1u);
         EXPECT_FLOAT_EQ(t.Height(content), 1600.0f);
     }},
    {"AThemesFileFailingMidwayStillLaysOutItsThemes",
     [](CatalogReader& t) {
         ASSERT_TRUE(t.Config());
         t.A("Themes")->ThemesPanel_Scroll_Themes = t.MakePage("themes");
         auto* content = t.A("Themes")->ThemesPanel_Scroll_Themes->Content();
         testsupport::LogCapture log(engine::LogType::Error);
         // "yesterday" can't be read as a date, so sea is refused and the read fails. garden is
         // kept, and the list gets the height of one theme, 453 + 20 = 473.
         EXPECT_FALSE(t.Reader().ParseThemesData(R"({"Themes":[
             {"name":"garden","folder":"g","bannerName":"gb","price":30,"updateTime":"2024/5/10"},
             {"name":"sea","folder":"s","bannerName":"sb","price":0,"updateTime":"yesterday"}]})",
                                                 t.A("Themes")));
         EXPECT_EQ(t.A("Themes")->List_ThemeItemName, (Names{"garden"}));
         EXPECT_FLOAT_EQ(t.Height(content), 473.0f);
     }},
    {"TextThatIsNoCatalogFailsWithoutRegisteringAnything",
     [](CatalogReader& t) {
         testsupport::LogCapture log(engine::LogType::Error);
         // Three ways to fail: no JSON at all, a missing AlbumCategory, and an album type the
         // reader doesn't know. In the last one the album must not be registered before its type
         // has been read.
         EXPECT_FALSE(t.Config("not json"));
         EXPECT_FALSE(t.Config(R"({"Albums":[]})"));
         EXPECT_FALSE(t.Config(R"({"AlbumCategory":[{"name":"x","folder":"f","albumType":"normal"}],"BannerCategory":[]})"));
         EXPECT_TRUE(t.root->GetAlbumDict().empty());
         ASSERT_TRUE(t.Config());
         // From here on the configuration is good and the picture list is at fault, first with an
         // array where an object belongs.
         EXPECT_FALSE(t.Reader().ParseImagesData("[1,2]", t.A("Animals")));
         // A price has to be a whole number; 1.5 is refused rather than cut to 1.
         EXPECT_FALSE(t.Reader().ParseImagesData(List({R"({"name":"n","isLock":false,"isNew":false,"price":1.5})"}),
                                                 t.A("Animals")));
         // 4294967296 is 2 to the power of 32. Cut down to 32 bits it would become 0, a price that
         // makes a theme count as bought, so it has to be refused.
         EXPECT_FALSE(t.Reader().ParseImagesData(List({R"({"name":"n","isLock":false,"isNew":false,"price":4294967296})"}),
                                                 t.A("Animals")));
         // The raw string hands the escape on to the JSON parser, which turns it into a control
         // character. A name containing one is refused.
         EXPECT_FALSE(t.Reader().ParseImagesData(List({R"({"name":"n\u0001","isLock":false,"isNew":false})"}), t.A("Animals")));
         // Dates are written year first; this one begins with the month.
         EXPECT_FALSE(t.Reader().ParseImagesData(List({R"({"name":"n","isLock":false,"isNew":false,"newestDate":"5/1/2024"})"}),
                                                 t.A("Animals")));
         EXPECT_TRUE(t.A("Animals")->Dict_TextureItem.empty());
         // Asks the dictionary directly, since Named() would add an entry by looking.
         EXPECT_TRUE(t.root->GetAllTextureItem().empty());
         // A duplicate album entry is skipped whole, even with a bad value.
         EXPECT_TRUE(t.Config(R"({"AlbumCategory":[{"name":"Animals","folder":"other","albumType":"Nope"}],"BannerCategory":[]})"));
         EXPECT_EQ(t.A("Animals")->albumFolderName, "animals");
     }},
    {"APictureDescriptionMapsAtOnceOrOneFrameLater",
     [](CatalogReader& t) {
         const char* description = R"({"TexWidth":1024,"TexHeight":1024,"SVGWidth":512,"PartsList":[{"PartId":7,
             "MaxR":4,"CenterPoint":{"x":11,"y":21},"ColorId":1,"PartColor":{"r":200,"g":100,"b":50,"a":255},
             "PartStartPoint":{"x":10,"y":20},"PartWidth":3,"PartHeight":2,"Base64Str":"LQ=="}]})";
         EXPECT_TRUE(t.Reader().ParseTextureInfo(description));
         int calls = 0;
         bool mapped = false;
         // The answer comes in a later frame, not inside the call, so callers can't use the result
         // right after it. The callback holds references to locals here, which is why the case
         // runs frames before it returns.
         t.Reader().ParseTextureInfoAsyn(description, [&](std::optional<huegarden::TextureInfo> info) {
             ++calls;
             mapped = info.has_value();
         });
         // Still zero right after the call; two frames later the callback has run exactly once.
         EXPECT_EQ(calls, 0);
         t.Frames(2);
         EXPECT_EQ(calls, 1);
         EXPECT_TRUE(mapped);
         // Broken text is reported as an empty optional, and the callback still comes. mapped was
         // true before, so the false below proves that it ran.
         t.Reader().ParseTextureInfoAsyn("{", [&](std::optional<huegarden::TextureInfo> info) { mapped = info.has_value(); });
         t.Frames(2);
         EXPECT_FALSE(mapped);
     }},
};

// The single test body; everything a case does is in its lambda.
TEST_P(CatalogReader, Case) { GetParam().run(*this); }

// Names each test after its row, for example Files/CatalogReader.Case/HotPicturesFillTheHotPage,
// so one case can be picked with a filter instead of by its index.
INSTANTIATE_TEST_SUITE_P(Files, CatalogReader, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ReaderCase>& info) { return std::string(info.param.name); });

}  // namespace
