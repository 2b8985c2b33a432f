// The cube palette's positions: repeats and the first transparent black
// dropped, white and missing positions answered by fixed colours.

#include <array>
#include <vector>

#include <gtest/gtest.h>

#include "src/workbook3d/ColorSettings.h"

namespace {

using engine::Color;
using tesselka::ColorSettings;

// Checks how ColorSettings reduces a palette to a list of positions and how it answers lookups in
// both directions. The first test compares the list and the colour-to-position map after entries
// are dropped, the second asks for positions and colours outside the list. Each settings object is
// built from its own palette, so the cases share no state.
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kClear{0, 0, 0, 0};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kBlack{0, 0, 0, 1};

TEST(ColorSettings, DropsRepeatsThenTheFirstTransparentBlack) {
    struct Case {
        const char* name;
        std::vector<Color> palette;
        std::vector<Color> colors;
    };
    // Repeats go first: clear, red, clear, blue becomes clear, red, blue, and dropping the clear
    // entry leaves red, blue. In the other order the second clear would survive.
    const Case cases[] = {
        {"white repeated later", {kWhite, kRed, kBlue, kWhite, kBlack}, {kWhite, kRed, kBlue, kBlack}},
        {"transparent black twice", {kClear, kRed, kClear, kBlue}, {kRed, kBlue}},
        {"transparent black after a repeat", {kRed, kRed, kBlue, kClear}, {kRed, kBlue}},
        {"nothing to drop", {kBlack, kRed}, {kBlack, kRed}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ColorSettings settings(c.palette);
        EXPECT_EQ(settings.GetColorPalleteList(), c.colors);
        ASSERT_EQ(settings.GetColorPallete().size(), c.colors.size());
        for (std::size_t i = 0; i < c.colors.size(); ++i) EXPECT_EQ(settings.GetColorPallete().at(c.colors[i]), static_cast<int>(i));
    }
}

TEST(ColorSettings, AnswersWhiteAndMissingPositionsWithFixedColours) {
    const ColorSettings settings(std::vector<Color>{kRed, kWhite, kBlue});
    EXPECT_EQ(settings.GetColorByIndex(-1), kWhite);
    EXPECT_EQ(settings.GetColorByIndex(2), kBlue);
    EXPECT_EQ(settings.GetColorByIndex(3), kClear);
    EXPECT_EQ(settings.GetColorByIndex(-2), kClear);
    // White answers -1 although it was given at position 1, and an absent colour answers 0, which
    // is also a valid position.
    EXPECT_EQ(settings.GetNumberByColor(kWhite), -1);
    EXPECT_EQ(settings.GetNumberByColor(kBlue), 2);
    EXPECT_EQ(settings.GetNumberByColor(kBlack), 0);
}

}  // namespace
