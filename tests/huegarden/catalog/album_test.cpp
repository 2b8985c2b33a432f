// The album record's behaviour: the activity calendar's layout, the
// overlap test with its touching edges, and the visibility pass that keeps
// cells only where the viewport is.

#include <gtest/gtest.h>

#include "src/huegarden/catalog/PuzzleItem.h"
#include "src/huegarden/catalog/TextureItem.h"
#include "src/huegarden/catalog/ThemeItem.h"
#include "tests/huegarden/catalog/catalog_fixture.h"

namespace {

using huegarden::Album;
using huegarden::AlbumType;
using huegarden::SelectionPanelEnum;
using huegarden::TextureItem;
using Names = std::vector<std::string>;

// Day 0 is centred in a cell 985 wide, at 492.5. The later days fill columns 480 apart that start
// at 1202.5, an odd index in the upper row at +230 and an even one below at -230. Day 3 therefore
// opens the second column, at 1202.5 + 480 = 1682.5.
TEST(AlbumCalendar, DaysStandInALargeCellThenTwoRowsColumnByColumn) {
    struct Case {
        std::size_t index;
        glm::vec2 position;
    };
    for (const Case& c : {Case{0, {492.5f, 0}}, Case{1, {1202.5f, 230}}, Case{2, {1202.5f, -230}},
                          Case{3, {1682.5f, 230}}, Case{4, {1682.5f, -230}}}) {
        EXPECT_EQ(Album::ActivityAlbumCellPosition(c.index), c.position) << "day " << c.index;
    }
}

// The large cell takes 985 and each column begun after it adds 480. Two or three days need one
// column, 1465; four or five need two, 1945. An empty calendar keeps the width of the large cell.
TEST(AlbumCalendar, TheStripIsWideEnoughForItsDays) {
    struct Case {
        std::size_t days;
        float width;
    };
    for (const Case& c : {Case{0, 985}, Case{1, 985}, Case{2, 1465}, Case{3, 1465}, Case{4, 1945}, Case{5, 1945}}) {
        EXPECT_FLOAT_EQ(Album::ActivityAlbumContentWidth(c.days), c.width) << c.days << " days";
    }
}

// The view's own edges count as inside. At 1210 the record's left edge is at 1210 - 250 = 960,
// exactly on the view's right edge, and overlaps; a hundredth further it does not. At 700 the
// record spans 450 to 950 and lies wholly inside.
TEST(AlbumOverlap, AnEdgeTouchingTheViewportCounts) {
    struct Case {
        float position;
        bool overlaps;
    };
    // A record of extent +-250 against the viewport [-960, 960].
    for (const Case& c : {Case{0, true}, Case{1210, true}, Case{1210.01f, false}, Case{-1210, true},
                          Case{-1210.01f, false}, Case{700, true}}) {
        EXPECT_EQ(Album::Overlaps(c.position, -250, 250, -960, 960), c.overlaps) << "at " << c.position;
    }
    // A record larger than the view with both edges outside it is not tested as overlapping.
    EXPECT_FALSE(Album::Overlaps(0, -2000, 2000, -960, 960));
}

// The end of the range is exclusive, so an end of 5/8 is written as 5.7. Months and days carry no
// leading zero, and a text without the placeholder comes back unchanged.
TEST(AlbumDateLabel, FillsThePlaceholderWithTheLastDayOfTheRange) {
    const auto start = *engine::DateTime::FromParts(2024, 5, 1, 0, 0, 0, engine::DateTimeKind::Utc);
    const auto end = *engine::DateTime::FromParts(2024, 5, 8, 0, 0, 0, engine::DateTimeKind::Utc);
    EXPECT_EQ(Album::DateLabel("Event {0}", start, end), "Event 5.1-5.7");
    EXPECT_EQ(Album::DateLabel("no placeholder", start, end), "no placeholder");
}

class AlbumPass : public hgtest::CatalogTest {
protected:
    // The panel's template has to be registered before the scene is built, so that it is there
    // when the scene asks for it.
    AlbumPass() {
        RegisterPanel("SelectionPanel");
        BuildScene();
    }

    // A Normal album of n pictures with its page laid out by the reader.
    std::shared_ptr<Album> NormalAlbum(int n) {
        // Parsing the configuration creates the album inside the root, which is why it can be
        // fetched by name right after.
        EXPECT_TRUE(Reader().ParseAlbumData(R"({"AlbumCategory":[{"name":"Animals","folder":"animals"}],"BannerCategory":[]})"));
        auto album = root->GetAlbumDict().at("Animals");
        // The page is attached before the pictures are parsed, since the reader lays their
        // positions out on it.
        album->NormalPanel_Scroll_NormalAlbum = MakePage("page");
        std::string list = R"({"TextureItems":[)";
        // A comma goes before each entry but the first, so n = 2 gives p0,p1 and n = 0 leaves a
        // valid empty list.
        for (int i = 0; i < n; ++i)
            list += std::string(i ? "," : "") + R"({"name":"p)" + std::to_string(i) + R"(","isLock":false,"isNew":false})";
        EXPECT_TRUE(Reader().ParseImagesData(list + "]}", album));
        return album;
    }
    // Walks the name list and not the dictionary, so the result has the album's own order and can
    // be compared with a literal list.
    static Names Shown(const Album& album) {
        Names names;
        for (const auto& name : album.List_TextureInfoName)
            if (album.Dict_TextureItem.at(name)->isTextureItemShow) names.push_back(name);
        return names;
    }
    // Counts the objects really standing on the page. Checked beside Shown, it catches a record
    // whose flag and cell disagree.
    static int Cells(const Album& album) { return album.NormalPanel_Scroll_NormalAlbum->Content()->transform().ChildCount(); }
};

// Follows the flags and the cells together through show, scroll, an idle pass and hide. The pass
// depends on AlbumShow having come first; before that it leaves the records alone.
TEST_F(AlbumPass, ShowsTheRecordsInTheViewportAndGivesTheOthersBack) {
    auto album = NormalAlbum(5);
    // Not showing on its page: the pass does nothing.
    album->AlbumChildrenScrollDragEvent(SelectionPanelEnum::Normal);
    EXPECT_TRUE(Shown(*album).empty());

    album->AlbumShow(SelectionPanelEnum::Normal);
    album->AlbumChildrenScrollDragEvent(SelectionPanelEnum::Normal);
    EXPECT_EQ(Shown(*album), (Names{"p0", "p1", "p2", "p3", "p4"}));
    EXPECT_EQ(Cells(*album), 5);

    // Scrolled up by 1000: the first row (its lower edge 40 above the view) leaves.
    album->NormalPanel_Scroll_NormalAlbum->Content()->SetAnchoredPosition({0, 1000});
    album->AlbumChildrenScrollDragEvent(SelectionPanelEnum::Normal);
    // The pictures stand two to a row, so losing the first row takes p0 and p1 together.
    EXPECT_EQ(Shown(*album), (Names{"p2", "p3", "p4"}));
    EXPECT_EQ(Cells(*album), 3);

    // A second pass with nothing moved changes nothing in the pool.
    const auto idle = Pools().GetPool(TextureItem::kTemplatePath)->Count();
    album->AlbumChildrenScrollDragEvent(SelectionPanelEnum::Normal);
    EXPECT_EQ(Pools().GetPool(TextureItem::kTemplatePath)->Count(), idle);

    // Hiding gives the remaining cells back by itself; no further pass is run before the checks.
    album->AlbumHide(SelectionPanelEnum::Normal);
    EXPECT_TRUE(Shown(*album).empty());
    EXPECT_EQ(Cells(*album), 0);
    EXPECT_FALSE(album->isAlubmShow_Normal);
}

TEST_F(AlbumPass, TheCalendarWaitsForItsListThenLaysOutTheDaysThatHaveComeFirst) {
    // Built by hand and apart from the root's albums, so the test decides when its list counts as
    // loaded.
    Album calendar(AlbumType::ActivityAlbum, "Calendar", "activity", false, {});
    calendar.Discover_Scroll_ActivityAlbum = MakePage("strip", true);
    calendar.ActivityAlbumNode = engine::ui::CreateUiObject("ActivityAlbum", engine::GameObject::Find("Canvas"), false);
    // Today is 2024/5/10: days 8 and 9 have come, 11 and 12 are to come.
    for (const char* day : {"2024/5/8", "2024/5/9", "2024/5/11", "2024/5/12"}) {
        auto item = std::make_shared<TextureItem>("Calendar", "activity", day, false, 0, false, false, false, false,
                                                  false, std::string("2024/5/1,2024/6/1"), std::string(day));
        calendar.List_ActivityAlbumTextureInfoName->push_back(day);
        (*calendar.Dict_ActivityAlbumTextureItem)[day] = item;
    }

    // Asked to show too early, the calendar must leave both flags down. Otherwise the later call
    // could take the layout as done while there was still nothing to lay out.
    calendar.AlbumShow(SelectionPanelEnum::Discover);
    EXPECT_FALSE(calendar.isAlbumShow_DisCover) << "shown before its list was read";
    EXPECT_FALSE(calendar.isInitActivityAlbumTextureItem);

    calendar.isImagesJsonLoaded = true;
    calendar.AlbumShow(SelectionPanelEnum::Discover);
    EXPECT_TRUE(calendar.isAlbumShow_DisCover);
    EXPECT_TRUE(calendar.ActivityAlbumNode->ActiveSelf());
    // Days that have come stand first, newest to oldest, and the coming ones follow, soonest
    // first. The order decides the index and so the cell: 5/9 gets the large cell and 5/8, 5/11
    // and 5/12 the three after it.
    EXPECT_EQ(*calendar.List_ActivityAlbumTextureInfoName, (Names{"2024/5/9", "2024/5/8", "2024/5/11", "2024/5/12"}));
    auto& days = *calendar.Dict_ActivityAlbumTextureItem;
    EXPECT_EQ(days.at("2024/5/9")->ActivityAlbumAnchoredPosition, glm::vec2(492.5f, 0));
    EXPECT_EQ(days.at("2024/5/8")->ActivityAlbumAnchoredPosition, glm::vec2(1202.5f, 230));
    EXPECT_EQ(days.at("2024/5/11")->ActivityAlbumAnchoredPosition, glm::vec2(1202.5f, -230));
    EXPECT_EQ(days.at("2024/5/12")->ActivityAlbumAnchoredPosition, glm::vec2(1682.5f, 230));
    // Half a cell's width, measured from its centre. The large cell is 925 wide and leaves 30 on
    // each side of its 985; a small one is 460 wide in a column of 480.
    EXPECT_FLOAT_EQ(days.at("2024/5/9")->ActivityAlbumRectXMax, 462.5f);
    EXPECT_FLOAT_EQ(days.at("2024/5/8")->ActivityAlbumRectXMax, 230.0f);
    // The strip's content starts at its left edge, so the local positions are the anchored ones.
    EXPECT_EQ(days.at("2024/5/12")->ActivityAlbumLocalPosition, glm::vec2(1682.5f, 230));
    EXPECT_FLOAT_EQ(calendar.Discover_Scroll_ActivityAlbum->Content()->GetRect().width, 1945.0f);
    EXPECT_EQ(calendar.Discover_Scroll_ActivityAlbum->Content()->transform().ChildCount(), 0) << "a measuring cell was kept";

    // The strip is wider than the view (1080): the far days have no cell.
    calendar.AlbumChildrenScrollDragEvent(SelectionPanelEnum::Discover);
    // With the strip at its start the view covers 0 to 1080. Day 5/9 spans 30 to 955 and day 5/8
    // begins at 1202.5 - 230 = 972.5, so both are in view. Day 5/12 begins at 1452.5 and is not.
    EXPECT_TRUE(days.at("2024/5/9")->isTextureItemShow);
    EXPECT_TRUE(days.at("2024/5/8")->isTextureItemShow);
    EXPECT_FALSE(days.at("2024/5/12")->isTextureItemShow);
    // Hiding takes the cells away but not the computed positions, which a later show can use
    // again.
    calendar.AlbumHide(SelectionPanelEnum::Discover);
    EXPECT_FALSE(days.at("2024/5/9")->isTextureItemShow);
    EXPECT_TRUE(calendar.isInitActivityAlbumTextureItem) << "the layout is kept";
}

// The theme is put in the album by hand and both the show and the pass are run, so the flag
// staying false comes from the sideways page and not from a step left out.
TEST_F(AlbumPass, AThemeListThatScrollsSidewaysShowsNoTheme) {
    Album themes(AlbumType::Themes, "Themes", "themes", false, {});
    themes.ThemesPanel_Scroll_Themes = MakePage("themes", true);
    // The theme is given the page's content object, the same one the album's scroll uses, so it
    // belongs to the page being tested.
    auto theme = std::make_shared<huegarden::ThemeItem>("Themes", "themes", "garden", "garden", "banner", 0,
                                                        &themes.ThemesPanel_Scroll_Themes->Content()->gameObject());
    themes.List_ThemeItemName.push_back("garden");
    themes.Dict_ThemeItem["garden"] = theme;
    themes.AlbumShow(SelectionPanelEnum::Themes);
    themes.AlbumChildrenScrollDragEvent(SelectionPanelEnum::Themes);
    EXPECT_FALSE(theme->isThemeItemShow);
}

}  // namespace
