#pragma once
// The number tiles of the grid board, as plain pixel work: where the tiles
// lie, where a number's digits go in its cell and how one tile's cells are
// drawn (digits and grid lines). The board runs this over several frames
// (NumberColoring::GenerateNumbersRoutine); tests and benchmarks run it
// directly.
//
// The full number image is cell x width by cell x height pixels, bottom
// row first like every texture; it is cut into tiles of at most 3600
// pixels a side, in strips from left to right and, within a strip, from
// the bottom up.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/Texture2D.h"

namespace tesselka::tiles {

inline constexpr int kMaxTileSide = 3600;
// Cell sizes: 50 pixels, 20 on devices reported as small-memory.
inline constexpr int kCellLarge = 50;
inline constexpr int kCellSmall = 20;

struct Tile {
    int strip = 0;       // index from the left
    int row = 0;         // index from the bottom within the strip
    int x = 0, y = 0;    // lower-left pixel in the full number image
    int width = 0, height = 0;
    // The tile's first picture cell and how many cells it covers (the
    // last ones may be cut when 3600 is not a multiple of the cell).
    int firstColumn = 0, firstRow = 0;
    int columns = 0, rows = 0;
};

// The tiles of a picture of width x height cells; none for an empty
// picture or a cell size that is not positive.
std::vector<Tile> Layout(int width, int height, int cell);

// One set of ten digits, zero first, all of one size.
struct DigitArt {
    int width = 0;
    int height = 0;
    std::array<std::vector<engine::Color32>, 10> pixels;  // bottom row first
    // Every digit present with width x height pixels.
    bool Valid() const;
};

// Where one digit of a number goes: which digit, which set, and its lower
// left corner relative to the cell's lower-left corner.
struct DigitPlacement {
    int digit = 0;
    bool threeDigitSet = false;  // the 8 x 12 set of three-digit numbers in 50-pixel cells
    int x = 0, y = 0;
};
// The digits of a number in the order they are written (a later digit
// overwrites an earlier one where their boxes overlap); none for numbers
// below 1 or above 999.
std::vector<DigitPlacement> PlaceDigits(int number, int cell);

// Draws one tile. `numbers` holds, per picture cell (index x + y * width),
// the cell's colour number, 0 for a cell that is not numbered (white or
// empty). A tile is drawn column by column, in calls that may come frames
// apart, into pixels that start transparent black.
class TileWriter {
public:
    // `threeDigits` may be none when cell is not 50 (a three-digit number
    // then gets no digits).
    TileWriter(std::span<const int> numbers, int width, int height, const Tile& tile, int cell, const DigitArt& digits,
               const DigitArt* threeDigits, engine::Color32 borderColor, int borderWidth);

    // Draws the tile's cell columns [begin, end) into `pixels`
    // (tile.width x tile.height, bottom row first).
    void WriteColumns(std::span<engine::Color32> pixels, int begin, int end);

private:
    bool Numbered(int column, int row) const;
    void Blit(std::span<engine::Color32> pixels, const DigitArt& art, int digit, int x, int y) const;
    void FillRect(std::span<engine::Color32> pixels, int x, int y, int w, int h) const;

    std::span<const int> m_numbers;
    int m_width, m_height;
    Tile m_tile;
    int m_cell;
    const DigitArt& m_digits;
    const DigitArt* m_threeDigits;
    engine::Color32 m_border;
    int m_borderWidth;
    // Per cell row of the tile: whether the cell to the left is numbered.
    // It starts from the picture's cells left of the tile, so the line
    // between two tiles is drawn once, as inside a tile.
    std::vector<std::uint8_t> m_leftNumbered;
};

}  // namespace tesselka::tiles
