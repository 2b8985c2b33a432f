// The number tiles: their layout, where a number's digits go and how the
// grid lines are drawn, one line between numbered cells, also across tiles.

#include <gtest/gtest.h>

#include "src/workbook2d/NumberTiles.h"

namespace {

using engine::Color32;
using namespace tesselka::tiles;

TEST(NumberTilesTest, APictureIsCutIntoTilesOfAtMost3600PixelsStripByStrip) {
    struct Case {
        int width, height, cell;
        std::vector<std::vector<int>> tiles;  // strip, row, x, y, width, height, first column, first row, columns, rows
    };
    const std::vector<Case> cases = {
        {73, 10, 50, {{0, 0, 0, 0, 3600, 500, 0, 0, 72, 10}, {1, 0, 3600, 0, 50, 500, 72, 0, 1, 10}}},
        {10, 10, 50, {{0, 0, 0, 0, 500, 500, 0, 0, 10, 10}}},
        {100, 100, 50,
         {{0, 0, 0, 0, 3600, 3600, 0, 0, 72, 72}, {0, 1, 0, 3600, 3600, 1400, 0, 72, 72, 28},
          {1, 0, 3600, 0, 1400, 3600, 72, 0, 28, 72}, {1, 1, 3600, 3600, 1400, 1400, 72, 72, 28, 28}}},
        {181, 2, 20, {{0, 0, 0, 0, 3600, 40, 0, 0, 180, 2}, {1, 0, 3600, 0, 20, 40, 180, 0, 1, 2}}},
        {0, 5, 50, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at " + std::to_string(c.cell));
        const std::vector<Tile> tiles = Layout(c.width, c.height, c.cell);
        ASSERT_EQ(tiles.size(), c.tiles.size());
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            const Tile& t = tiles[i];
            EXPECT_EQ((std::vector<int>{t.strip, t.row, t.x, t.y, t.width, t.height, t.firstColumn, t.firstRow, t.columns,
                                        t.rows}),
                      c.tiles[i]);
        }
    }
}

// Digit art whose every pixel tells the digit and its place in the art.
DigitArt CodedDigits(int width, int height, int tag) {
    DigitArt art;
    art.width = width;
    art.height = height;
    for (int d = 0; d < 10; ++d) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                art.pixels[d].push_back(Color32{static_cast<std::uint8_t>(tag + d), static_cast<std::uint8_t>(x),
                                                static_cast<std::uint8_t>(y), 255});
    }
    return art;
}

constexpr Color32 kLine{128, 128, 128, 255};

struct Drawn {
    int width, height;
    std::vector<Color32> pixels;
    Color32 At(int x, int y) const { return pixels[x + y * width]; }
};

// One tile of a picture, drawn in two halves as the board's routine does.
Drawn DrawOnly(const std::vector<int>& numbers, int w, int h, int cell, std::size_t tileIndex = 0) {
    static const DigitArt large = CodedDigits(14, 20, 10), small = CodedDigits(7, 10, 40), three = CodedDigits(8, 12, 70);
    const Tile tile = Layout(w, h, cell).at(tileIndex);
    Drawn d{tile.width, tile.height, std::vector<Color32>(static_cast<std::size_t>(tile.width) * tile.height)};
    TileWriter writer(numbers, w, h, tile, cell, cell == kCellSmall ? small : large, &three, kLine, 1);
    writer.WriteColumns(d.pixels, 0, tile.columns / 2);
    writer.WriteColumns(d.pixels, tile.columns / 2, tile.columns);
    return d;
}

TEST(NumberTilesTest, DigitsGoWhereTheirNumberOfDigitsAndTheCellSizeSay) {
    struct Digit {
        int digit, x, y, width, height, tag;
    };
    struct Case {
        int number, cell;
        std::vector<Digit> digits;
    };
    const std::vector<Case> cases = {
        {7, 50, {{7, 18, 15, 14, 20, 10}}},
        {7, 20, {{7, 7, 5, 7, 10, 40}}},
        {42, 50, {{4, 9, 15, 14, 20, 10}, {2, 26, 15, 14, 20, 10}}},
        {42, 20, {{4, 3, 5, 7, 10, 40}, {2, 10, 5, 7, 10, 40}}},
        {123, 50, {{1, 3, 9, 8, 12, 70}, {2, 11, 9, 8, 12, 70}, {3, 19, 9, 8, 12, 70}}},
        {123, 20, {{1, 0, 5, 7, 10, 40}, {2, 6, 5, 7, 10, 40}, {3, 13, 5, 7, 10, 40}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.number) + " in a cell of " + std::to_string(c.cell));
        const Drawn d = DrawOnly({c.number}, 1, 1, c.cell);
        for (const Digit& g : c.digits) {
            // The middle of each digit's box shows that digit's art.
            const int ax = g.width / 2, ay = g.height / 2;
            EXPECT_EQ(d.At(g.x + ax, g.y + ay), (Color32{static_cast<std::uint8_t>(g.tag + g.digit),
                                                         static_cast<std::uint8_t>(ax), static_cast<std::uint8_t>(ay), 255}));
            // Its lower-left corner too, unless the cell's left line is there.
            if (g.x > 0 && g.y > 0) {
                EXPECT_EQ(d.At(g.x, g.y), (Color32{static_cast<std::uint8_t>(g.tag + g.digit), 0, 0, 255}));
            }
        }
    }
    // Three digits in a cell of 20 overlap: the later digit wins.
    const Drawn d = DrawOnly({123}, 1, 1, 20);
    EXPECT_EQ(d.At(6, 10), (Color32{42, 0, 5, 255})) << "tens over hundreds";
    EXPECT_EQ(d.At(13, 10), (Color32{43, 0, 5, 255})) << "units over tens";
    // A thousand or more, and no number, draw no digits.
    for (int n : {1000, 0}) {
        const Drawn none = DrawOnly({n}, 1, 1, 50);
        EXPECT_EQ(none.At(25, 25), (Color32{})) << n;
    }
}

TEST(NumberTilesTest, NumberedCellsShareSingleLinesAndTheOutlineClosesAtEmptyCells) {
    // Bottom row first: 1 2 0 / 3 4 5. The cell at (2, 0) is not numbered.
    const std::vector<int> numbers = {1, 2, 0, 3, 4, 5};
    const Drawn d = DrawOnly(numbers, 3, 2, 20);
    auto line = [&](int x, int y) { return d.At(x, y) == kLine; };
    // Between (0, 0) and (1, 0): the left cell's right line only.
    EXPECT_TRUE(line(19, 2));
    EXPECT_FALSE(line(20, 2));
    // Between rows 0 and 1: the lower cell's top line only.
    EXPECT_TRUE(line(2, 19));
    EXPECT_FALSE(line(2, 20));
    // The outer edges are closed.
    EXPECT_TRUE(line(0, 2));
    EXPECT_TRUE(line(2, 0));
    EXPECT_TRUE(line(59, 22));
    EXPECT_TRUE(line(42, 39));
    // Around the cell that is not numbered: (2, 1) draws its bottom line,
    // (1, 0) its right line; the empty cell itself stays clear.
    EXPECT_TRUE(line(45, 20));
    EXPECT_TRUE(line(39, 5));
    EXPECT_EQ(d.At(50, 10), (Color32{}));
    EXPECT_FALSE(line(40, 5)) << "nothing drawn inside the empty cell";
}

TEST(NumberTilesTest, TilesMeetWithOneLineLikeCellsInsideATile) {
    // 181 columns at 20 pixels: tile 0 holds columns 0..179, tile 1 column 180.
    const std::vector<int> wide(181 * 2, 1);
    const Drawn left = DrawOnly(wide, 181, 2, 20, 0), right = DrawOnly(wide, 181, 2, 20, 1);
    EXPECT_EQ(left.At(3599, 10), kLine) << "the last column's right line";
    EXPECT_NE(right.At(0, 10), kLine) << "no second line at the next tile's edge";
    EXPECT_EQ(right.At(19, 10), kLine);
    // The same upward: 1 x 181 cells.
    const std::vector<int> tall(181, 1);
    const Drawn bottom = DrawOnly(tall, 1, 181, 20, 0), top = DrawOnly(tall, 1, 181, 20, 1);
    EXPECT_EQ(bottom.At(10, 3599), kLine);
    EXPECT_NE(top.At(10, 0), kLine) << "no second line at the upper tile's edge";
    EXPECT_EQ(top.At(10, 19), kLine);
    // A tile whose neighbouring cells are not numbered closes its outline.
    std::vector<int> gap(181 * 2, 1);
    gap[179] = gap[179 + 181] = 0;
    EXPECT_EQ(DrawOnly(gap, 181, 2, 20, 1).At(0, 10), kLine);
}

}  // namespace
