#include "src/ui/TextFitting.h"

#include <gtest/gtest.h>

namespace tesselka {
namespace {

std::vector<float> Advances(std::size_t count, float each) { return std::vector<float>(count, each); }

TEST(TextFitting, WordWidthsWalkTheCharactersAndSkipOneForEachSpace) {
    // "ab cde": a=1 b=2 ' '=7 c=3 d=4 e=5
    const MeasuredWords words = TextFitting::MeasureWords("ab cde", {1, 2, 7, 3, 4, 5});
    ASSERT_EQ(words.wordWidths.size(), 2u);
    EXPECT_FLOAT_EQ(words.wordWidths[0], 3);
    EXPECT_FLOAT_EQ(words.wordWidths[1], 12);
    EXPECT_FLOAT_EQ(words.spaceWidth, 7);  // the character after the first word
}

TEST(TextFitting, SingleWordHasNoSpaceWidth) {
    const MeasuredWords words = TextFitting::MeasureWords("hello", Advances(5, 2));
    ASSERT_EQ(words.wordWidths.size(), 1u);
    EXPECT_FLOAT_EQ(words.wordWidths[0], 10);
    EXPECT_FLOAT_EQ(words.spaceWidth, 0);
}

TEST(TextFitting, MissingCharactersAddNothingAndTheWalkGoesOn) {
    // Only 4 laid-out characters for 7 letters and a space.
    const MeasuredWords words = TextFitting::MeasureWords("abc defg", {1, 1, 1, 9});
    ASSERT_EQ(words.wordWidths.size(), 2u);
    EXPECT_FLOAT_EQ(words.wordWidths[0], 3);
    EXPECT_FLOAT_EQ(words.wordWidths[1], 0);
    EXPECT_FLOAT_EQ(words.spaceWidth, 9);

    // The space index itself beyond the characters: no space width.
    const MeasuredWords short_ = TextFitting::MeasureWords("abc d", {1, 1});
    EXPECT_FLOAT_EQ(short_.spaceWidth, 0);
    EXPECT_FLOAT_EQ(short_.wordWidths[0], 2);
}

TEST(TextFitting, WordsCountCodepointsNotBytes) {
    // Two Chinese characters (three bytes each), a space, one more.
    const MeasuredWords words = TextFitting::MeasureWords("你好 吗", {10, 10, 4, 10});
    ASSERT_EQ(words.wordWidths.size(), 2u);
    EXPECT_FLOAT_EQ(words.wordWidths[0], 20);
    EXPECT_FLOAT_EQ(words.spaceWidth, 4);
    EXPECT_FLOAT_EQ(words.wordWidths[1], 10);
}

TEST(TextFitting, ConsecutiveSpacesGiveEmptyWords) {
    const MeasuredWords words = TextFitting::MeasureWords("a  b", {1, 5, 5, 1});
    ASSERT_EQ(words.wordWidths.size(), 3u);
    EXPECT_FLOAT_EQ(words.wordWidths[1], 0);
    EXPECT_FLOAT_EQ(words.wordWidths[2], 1);
}

// Font laid out at size 10 with line height 12.
constexpr FixedFontMetrics kFont{10, 12};

TEST(TextFitting, FitTestWrapsGreedilyAndEveryWordCarriesASpace) {
    MeasuredWords words;
    words.wordWidths = {40, 40};
    words.spaceWidth = 5;
    // One line needs 5 + 40 + 5 + 40 = 90 < width.
    EXPECT_TRUE(TextFitting::Fits(words, kFont, 10, 91, 13));
    // Width 90 is not strictly more: the second word needs a second line,
    // which needs a height above 2 * 12.
    EXPECT_FALSE(TextFitting::Fits(words, kFont, 10, 90, 24));
    EXPECT_TRUE(TextFitting::Fits(words, kFont, 10, 90, 24.5f));
    // A height at or below one line never fits.
    EXPECT_FALSE(TextFitting::Fits(words, kFont, 10, 1000, 12));
}

TEST(TextFitting, ScaledLineHeightIsRoundedUp) {
    MeasuredWords words;
    words.wordWidths = {1};
    // Size 15: k = 1.5, line height 18; size 11: 13.2 -> 14.
    EXPECT_FALSE(TextFitting::Fits(words, kFont, 15, 100, 18));
    EXPECT_TRUE(TextFitting::Fits(words, kFont, 15, 100, 18.01f));
    EXPECT_FALSE(TextFitting::Fits(words, kFont, 11, 100, 14));
    EXPECT_TRUE(TextFitting::Fits(words, kFont, 11, 100, 14.5f));
}

TEST(TextFitting, WordWiderThanTheRectangleUsesUpTheHeight) {
    MeasuredWords words;
    words.wordWidths = {500};
    EXPECT_FALSE(TextFitting::Fits(words, kFont, 10, 100, 1000));
}

TEST(TextFitting, SearchWhenNothingFitsTestsTheSizesInOrderAndGivesTheMinimum) {
    MeasuredWords words;
    words.wordWidths = {500};
    std::vector<int> tested;
    EXPECT_EQ(TextFitting::ChooseSize(words, kFont, 10, 20, 100, 1000, &tested), 10);
    EXPECT_EQ(tested, (std::vector<int>{20, 15, 12, 11, 10}));
}

TEST(TextFitting, SearchFindsTheLargestFittingSize) {
    // One word 100 wide at the font's own size 10, so 10 * s wide at size s:
    // a width of 125 takes sizes up to 12.
    MeasuredWords words;
    words.wordWidths = {100};
    struct Case {
        float width;
        int expected;
    };
    for (const Case& c : {Case{125, 12}, Case{171, 17}, Case{1000, 20}, Case{101, 10}, Case{111, 11}}) {
        EXPECT_EQ(TextFitting::ChooseSize(words, kFont, 10, 20, c.width, 1000), c.expected) << c.width;
    }
}

TEST(TextFitting, EqualBoundsGiveThatSizeWhetherOrNotItFits) {
    MeasuredWords words;
    words.wordWidths = {500};
    EXPECT_EQ(TextFitting::ChooseSize(words, kFont, 14, 14, 100, 1000), 14);
    words.wordWidths = {1};
    EXPECT_EQ(TextFitting::ChooseSize(words, kFont, 14, 14, 100, 1000), 14);
}

TEST(TextFitting, MinimumAboveMaximumEndsAtTheMaximum) {
    MeasuredWords words;
    words.wordWidths = {500};
    EXPECT_EQ(TextFitting::ChooseSize(words, kFont, 20, 10, 100, 1000), 10);
}

}  // namespace
}  // namespace tesselka
