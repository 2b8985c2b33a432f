/*
 * Cuts the board's number picture into tiles and writes the pixels of each: the digits of the cell
 * numbers and the grid lines around them. Layout gives every tile its pixel and cell range, and a
 * TileWriter fills one tile, a range of columns per call. The writer remembers which rows of the
 * previous column were numbered, so columns must be written from left to right with none skipped.
 * Rows count upwards from the bottom.
 */
#include "src/workbook2d/NumberTiles.h"

#include <algorithm>
#include <cstring>

namespace tesselka::tiles {

// Tiles come strip by strip from the left, each strip from the bottom up. Pixel starts step by
// kMaxTileSide and cell starts by cellsPerTile, so the two agree only while the cell size divides
// kMaxTileSide.
std::vector<Tile> Layout(int width, int height, int cell) {
    std::vector<Tile> tiles;
    if (width <= 0 || height <= 0 || cell <= 0) return tiles;
    const long long fullWidth = static_cast<long long>(width) * cell;
    const long long fullHeight = static_cast<long long>(height) * cell;
    const int cellsPerTile = kMaxTileSide / cell;
    int strip = 0;
    for (long long x = 0; x < fullWidth; x += kMaxTileSide, ++strip) {
        int row = 0;
        for (long long y = 0; y < fullHeight; y += kMaxTileSide, ++row) {
            Tile t;
            t.strip = strip;
            t.row = row;
            t.x = static_cast<int>(x);
            t.y = static_cast<int>(y);
            t.width = static_cast<int>(std::min<long long>(kMaxTileSide, fullWidth - x));
            t.height = static_cast<int>(std::min<long long>(kMaxTileSide, fullHeight - y));
            t.firstColumn = strip * cellsPerTile;
            t.firstRow = row * cellsPerTile;
            t.columns = std::min(width - t.firstColumn, (t.width + cell - 1) / cell);
            t.rows = std::min(height - t.firstRow, (t.height + cell - 1) / cell);
            tiles.push_back(t);
        }
    }
    return tiles;
}

// Blit indexes the digit images by width and height alone, so a single image of another size makes
// the whole set unusable.
bool DigitArt::Valid() const {
    if (width <= 0 || height <= 0) return false;
    const std::size_t area = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    return std::all_of(pixels.begin(), pixels.end(), [area](const auto& p) { return p.size() == area; });
}

// Positions are each digit's lower left corner inside its cell. In a large cell 47 gives 4 at (9,
// 15) and 7 at (26, 15), and 345 takes the three-digit set at x 3, 11 and 19; a small cell keeps
// the common set. Outside 1 to 999 no digit is placed.
std::vector<DigitPlacement> PlaceDigits(int number, int cell) {
    if (number < 1 || number > 999) return {};
    const bool large = cell != kCellSmall;
    if (number < 10) return {{number, false, large ? 18 : 7, large ? 15 : 5}};
    if (number < 100) {
        if (large) return {{number / 10, false, 9, 15}, {number % 10, false, 26, 15}};
        return {{number / 10, false, 3, 5}, {number % 10, false, 10, 5}};
    }
    const int h = number / 100, t = number / 10 % 10, u = number % 10;
    if (large) return {{h, true, 3, 9}, {t, true, 11, 9}, {u, true, 19, 9}};
    return {{h, false, 0, 5}, {t, false, 6, 5}, {u, false, 13, 5}};
}

TileWriter::TileWriter(std::span<const int> numbers, int width, int height, const Tile& tile, int cell,
                       const DigitArt& digits, const DigitArt* threeDigits, engine::Color32 borderColor,
                       int borderWidth)
    : m_numbers(numbers),
      m_width(width),
      m_height(height),
      m_tile(tile),
      m_cell(cell),
      m_digits(digits),
      m_threeDigits(threeDigits),
      m_border(borderColor),
      m_borderWidth(std::clamp(borderWidth, 0, cell)),
      m_leftNumbered(static_cast<std::size_t>(std::max(0, tile.rows)), 0) {
    // Starts from the column left of the tile, so a line the neighbouring tile draws is not
    // doubled. At picture column 0 the flags stay 0 and the left lines are drawn.
    for (int j = 0; j < tile.rows; ++j) m_leftNumbered[j] = Numbered(tile.firstColumn - 1, tile.firstRow + j) ? 1 : 0;
}

bool TileWriter::Numbered(int column, int row) const {
    if (column < 0 || row < 0 || column >= m_width || row >= m_height) return false;
    const std::size_t index = static_cast<std::size_t>(column) + static_cast<std::size_t>(row) * m_width;
    return index < m_numbers.size() && m_numbers[index] > 0;
}

void TileWriter::Blit(std::span<engine::Color32> pixels, const DigitArt& art, int digit, int x, int y) const {
    const std::vector<engine::Color32>& source = art.pixels[static_cast<std::size_t>(digit)];
    // Clipped to the tile, so art larger than its box cannot write past it.
    const int x0 = std::max(0, x), x1 = std::min(m_tile.width, x + art.width);
    if (x1 <= x0) return;
    for (int r = 0; r < art.height; ++r) {
        const int ty = y + r;
        if (ty < 0 || ty >= m_tile.height) continue;
        // Copies without blending. x0 - x skips the art columns cut off on the left: at x = -2
        // each row starts with its third pixel.
        std::memcpy(&pixels[static_cast<std::size_t>(ty) * m_tile.width + x0],
                    &source[static_cast<std::size_t>(r) * art.width + (x0 - x)],
                    static_cast<std::size_t>(x1 - x0) * sizeof(engine::Color32));
    }
}

void TileWriter::FillRect(std::span<engine::Color32> pixels, int x, int y, int w, int h) const {
    const int x0 = std::max(0, x), x1 = std::min(m_tile.width, x + w);
    const int y0 = std::max(0, y), y1 = std::min(m_tile.height, y + h);
    for (int ty = y0; ty < y1; ++ty) {
        engine::Color32* row = &pixels[static_cast<std::size_t>(ty) * m_tile.width];
        std::fill(row + x0, row + x1, m_border);
    }
}

void TileWriter::WriteColumns(std::span<engine::Color32> pixels, int begin, int end) {
    // A buffer that is not exactly the tile's size is left untouched, and the row flags do not
    // move on.
    if (pixels.size() != static_cast<std::size_t>(m_tile.width) * static_cast<std::size_t>(m_tile.height)) return;
    const int cell = m_cell, bw = m_borderWidth;
    begin = std::max(begin, 0);
    end = std::min(end, m_tile.columns);
    for (int i = begin; i < end; ++i) {
        const int column = m_tile.firstColumn + i;
        // The row below the tile counts as this column's last numbered row
        // when it is numbered, so the tile's bottom line is not doubled.
        int last = Numbered(column, m_tile.firstRow - 1) ? -1 : -2;
        for (int j = 0; j < m_tile.rows; ++j) {
            const int row = m_tile.firstRow + j;
            const int number = m_numbers[static_cast<std::size_t>(column) + static_cast<std::size_t>(row) * m_width];
            if (number <= 0) {
                // The cell to the right must now draw its own left line.
                m_leftNumbered[j] = 0;
                continue;
            }
            // The tile starts transparent, and every write below stays
            // inside this cell, so the cell needs no blank block first.
            const int ox = cell * i, oy = cell * j;
            for (const DigitPlacement& p : PlaceDigits(number, cell)) {
                // Missing art (logged by the board) leaves the lines alone.
                const DigitArt* art = p.threeDigitSet ? m_threeDigits : &m_digits;
                if (art && art->Valid()) Blit(pixels, *art, p.digit, ox + p.x, oy + p.y);
            }
            // Lines go over the digits. A cell always draws its top and right line, but bottom and
            // left only beside a cell without a number, so two numbered neighbours share one line.
            if (bw > 0) {
                FillRect(pixels, ox, oy + cell - bw, cell, bw);  // top
                FillRect(pixels, ox + cell - bw, oy, bw, cell);  // right
                // With row 1 numbered and row 2 empty, row 3 gets 3 - 1 = 2 and draws the line. At
                // j = 0 a start of -1 gives 1 and no line, -2 gives 2 and a line.
                if (j - last > 1) FillRect(pixels, ox, oy, cell, bw);  // bottom
                if (!m_leftNumbered[j]) FillRect(pixels, ox, oy, bw, cell);  // left
            }
            m_leftNumbered[j] = 1;
            last = j;
        }
    }
}

}  // namespace tesselka::tiles
