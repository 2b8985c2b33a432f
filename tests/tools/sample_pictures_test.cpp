// What the sample pictures must offer the 2D workbook beyond fitting the
// board: a small picture whose colours are one area each (three lasso taps
// finish it), and a picture whose palette needs a second page.

#include <algorithm>
#include <set>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "tools/content/Pictures.h"

namespace {

using tesselka::content::Canvas;
using tesselka::content::Rgb;

// A palette page holds 22 colours.
constexpr std::size_t kPalettePage = 22;

// The tuple gives std::set an order to sort by. Its channels are ints, so a failure message prints
// them as numbers and not as characters.
std::tuple<int, int, int> Key(Rgb c) { return {c.r, c.g, c.b}; }

// White pixels are left out, so the sizes compared in the tests below are numbers of non-white
// colours.
std::set<std::tuple<int, int, int>> Colours(const Canvas& c) {
    std::set<std::tuple<int, int, int>> colours;
    for (const Rgb p : c.Pixels()) {
        if (p != tesselka::content::kWhite) colours.insert(Key(p));
    }
    return colours;
}

// The 4-connected areas of one colour.
int Areas(const Canvas& c, Rgb colour) {
    const int w = c.Width(), h = c.Height();
    // One flag for each pixel, at index x + y * w. A set flag means the pixel already belongs to a
    // counted area.
    std::vector<char> seen(static_cast<std::size_t>(w * h), 0);
    int areas = 0;
    // The fill below marks a whole area before the scan goes on, so each area is counted once, at
    // its first pixel in scan order.
    for (int start = 0; start < w * h; ++start) {
        if (seen[start] || c.Get(start % w, start / w) != colour) continue;
        ++areas;
        std::vector<int> stack{start};
        seen[start] = 1;
        while (!stack.empty()) {
            const int i = stack.back();
            stack.pop_back();
            const int x = i % w, y = i / w;
            for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const int nx = x + dx, ny = y + dy;
                // Without this check, x = -1 would index the last pixel of the row before and join
                // areas across the picture's edge.
                if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                const int n = nx + ny * w;
                if (seen[n] || c.Get(nx, ny) != colour) continue;
                // Marked when pushed, not when popped, so a pixel reached from two neighbours
                // enters the stack only once.
                seen[n] = 1;
                stack.push_back(n);
            }
        }
    }
    return areas;
}

TEST(SamplePicturesTest, OneSmallPictureOfThreeColoursIsFinishedByThreeLassoTaps) {
    const auto& pictures = tesselka::content::GridPictures();
    const auto it = std::find_if(pictures.begin(), pictures.end(), [](const auto& p) { return p.id == "sunny_hill"; });
    // Stops the test when the id is missing, since the end iterator must not be dereferenced
    // below.
    ASSERT_NE(it, pictures.end());
    const Canvas c = it->draw();
    EXPECT_EQ(c.Width(), 16);
    EXPECT_EQ(c.Height(), 16);
    const auto colours = Colours(c);
    ASSERT_EQ(colours.size(), 3u);
    for (const auto& [r, g, b] : colours) {
        // The channels come back from the set as ints, and brace initialisation does not allow
        // narrowing them to bytes without a cast.
        EXPECT_EQ(Areas(c, Rgb{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)}), 1)
            << r << " " << g << " " << b;
    }
}

// Only the largest count matters, so any picture with 23 or more non-white colours will do. An
// empty list leaves the count at 0 and fails.
TEST(SamplePicturesTest, OnePictureNeedsASecondPalettePage) {
    std::size_t most = 0;
    for (const auto& picture : tesselka::content::GridPictures()) most = std::max(most, Colours(picture.draw()).size());
    EXPECT_GT(most, kPalettePage);
}

}  // namespace
