// The catalog records' own rules: a picture's and a puzzle's event range
// (the picture's end excluded, the puzzle's included), a malformed range,
// a theme's online-player count and its purchase.

#include <gtest/gtest.h>

#include "src/huegarden/catalog/PuzzleItem.h"
#include "src/huegarden/catalog/TextureItem.h"
#include "src/huegarden/catalog/ThemeItem.h"
#include "tests/huegarden/catalog/catalog_fixture.h"

namespace {

using huegarden::PuzzleItem;
using huegarden::TextureItem;
using huegarden::ThemeItem;

class CatalogRecords : public hgtest::CatalogTest {
protected:
    // The purchase test works through root, so the scene is built here, once the panel is
    // registered.
    CatalogRecords() {
        RegisterPanel("SelectionPanel");
        BuildScene();
    }
    // A null pointer becomes an absent optional, which lets a case leave out the range or the day.
    // The default day lies inside the ranges used below, so those cases turn on the range and the
    // clock alone.
    static TextureItem Picture(const char* eventDate, const char* currentDate = "2024/9/3") {
        return TextureItem("a", "f", "p", false, 0, false, false, false, false, false,
                           eventDate ? std::optional<std::string>(eventDate) : std::nullopt,
                           currentDate ? std::optional<std::string>(currentDate) : std::nullopt);
    }
};

TEST_F(CatalogRecords, EventRangesOfPicturesExcludeTheirEndAndOfPuzzlesIncludeIt) {
    struct Case {
        int month, day, hour, minute, second;
        bool picture, puzzle;
    };
    const Case cases[] = {
        {8, 31, 23, 59, 59, false, false},  // before the start
        {9, 1, 0, 0, 0, true, true},        // the start itself
        {9, 7, 23, 59, 59, true, true},     // the last moment of 7 September
        {9, 8, 0, 0, 0, false, true},       // the end: out for a picture, in for a puzzle
        {9, 8, 0, 0, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.day) + " " + std::to_string(c.hour) + ":" +
                     std::to_string(c.minute) + ":" + std::to_string(c.second));
        // The clock is set before the records are built, since both flags are plain fields that
        // are read straight from a fresh object.
        hgtest::SetNow(2024, c.month, c.day, c.hour, c.minute, c.second);
        EXPECT_EQ(Picture("2024/9/1,2024/9/8").IsActivityTextureItem, c.picture);
        EXPECT_EQ(PuzzleItem("a", "f", "z", "zf", "c", std::string("2024/9/1,2024/9/8"), nullptr).IsActivityPuzzle,
                  c.puzzle);
    }
}

TEST_F(CatalogRecords, ACalendarDayIsFreeOnceItHasComeAndAMalformedRangeMakesAnOrdinaryPicture) {
    hgtest::SetNow(2024, 9, 3, 8, 0, 0);
    EXPECT_TRUE(Picture("2024/9/1,2024/9/8", "2024/9/3").isCurrentDateFree);
    EXPECT_FALSE(Picture("2024/9/1,2024/9/8", "2024/9/4").isCurrentDateFree);
    // The day differs from the range's start on purpose: eventStartDate must be 1 September at
    // local midnight, taken from the range and not from the day.
    const TextureItem day = Picture("2024/9/1,2024/9/8", "2024/9/2");
    EXPECT_EQ(day.eventStartDate, *engine::DateTime::FromParts(2024, 9, 1, 0, 0, 0, engine::DateTimeKind::Local));
    // Among these are a lone date, a wrong separator, dates in words and a range whose end is
    // missing.
    for (const char* broken : {"2024/9/1", "2024/9/1;2024/9/8", "1 September,8 September", "", "2024/9/1,"})
        EXPECT_FALSE(Picture(broken).IsActivityTextureItem) << broken;
    // The day must be a date too.
    EXPECT_FALSE(Picture("2024/9/1,2024/9/8", "third").IsActivityTextureItem);
    EXPECT_FALSE(Picture("2024/9/1,2024/9/8", nullptr).IsActivityTextureItem);
    // The list form never makes a calendar day.
    EXPECT_FALSE(TextureItem("a", "f", "p", false, 0, false, false, false).IsActivityTextureItem);
    EXPECT_FALSE(PuzzleItem("a", "f", "z", "zf", "c", std::string("2024/9/1"), nullptr).IsActivityPuzzle);
}

TEST_F(CatalogRecords, OnlinePlayersGrowByTheHourRatesAndAFreeOrBoughtThemeIsPurchased) {
    ThemeItem theme("Themes", "themes", "garden", "g", "gb", 30, nullptr);
    ASSERT_TRUE(theme.SetOnlineUserData(1000, 0.5f, 0.2f, 0.1f, "2024/5/1"));
    // The counts fit rates per minute: 0.5 for the first three days, 0.2 up to the seventh, 0.1
    // after. Ten hours give 1000 + 600 * 0.5 = 1300. After 100 hours it is 1000 + 2160 + 28 * 12 =
    // 3496, and after 200 hours 1000 + 2160 + 96 * 12 + 32 * 6 = 4504.
    const struct {
        int day, hour;
        std::int32_t users;
    } cases[] = {{1, 10, 1300}, {5, 4, 3496}, {9, 8, 4504}};
    for (const auto& c : cases) {
        hgtest::SetNow(2024, 5, c.day, c.hour, 0, 0);
        EXPECT_EQ(theme.GetOnlineUser(), c.users) << c.day << " " << c.hour;
    }
    ThemeItem ahead("Themes", "themes", "sea", "s", "sb", 0, nullptr);
    // A start still in the future counts backwards: one hour early at rate 1 is 1000 - 60 = 940.
    ASSERT_TRUE(ahead.SetOnlineUserData(1000, 1, 0, 0, "2024/5/10 1:00"));
    hgtest::SetNow(2024, 5, 10, 0, 0, 0);
    EXPECT_EQ(ahead.GetOnlineUser(), 940);
    EXPECT_FALSE(ahead.SetOnlineUserData(5, 5, 5, 5, "soon"));
    // The refused date must leave the earlier data whole, so cardinality is still 1000 and not 5.
    EXPECT_FLOAT_EQ(ahead.cardinality, 1000.0f);

    // A price of 0 makes a theme purchased with no record of it, while the one priced 30 waits for
    // its name to be recorded through root.
    EXPECT_TRUE(ahead.IsPurchased());
    EXPECT_FALSE(theme.IsPurchased());
    root->SetThemePurchased("garden");
    EXPECT_TRUE(theme.IsPurchased());
}

}  // namespace
