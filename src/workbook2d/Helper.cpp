/*
 * Flips, doubles and pads grids of 16-bit values stored row by row. A grid that does not match its
 * dimensions is left as it is by the flip and gives an empty result from the other two.
 */
#include "src/workbook2d/Helper.h"

#include <algorithm>

namespace tesselka {
namespace {

// Signs are tested first: cast to unsigned, -2 and -3 would wrap around to a product of 6 and
// match six values.
bool Fits(const std::vector<std::int16_t>& grid, int width, int height) {
    return width >= 0 && height >= 0 &&
           grid.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

}  // namespace

std::vector<std::int16_t>& Helper::ReverseX(std::vector<std::int16_t>& grid, int width, int height) {
    if (!Fits(grid, width, height)) return grid;
    // Half the rows are enough; with height 5, rows 0-4 and 1-3 swap and row 2 stays.
    for (int r = 0; r < height / 2; ++r) {
        auto a = grid.begin() + static_cast<std::ptrdiff_t>(r) * width;
        auto b = grid.begin() + static_cast<std::ptrdiff_t>(height - 1 - r) * width;
        std::swap_ranges(a, a + width, b);
    }
    return grid;
}

std::vector<std::int16_t> Helper::Double(const std::vector<std::int16_t>& grid, int width, int height) {
    if (!Fits(grid, width, height)) return {};
    const int w2 = width * 2;
    std::vector<std::int16_t> out(static_cast<std::size_t>(w2) * static_cast<std::size_t>(height) * 2);
    for (int y = 0; y < height * 2; ++y)
        for (int x = 0; x < w2; ++x)
            out[static_cast<std::size_t>(y) * w2 + x] = grid[static_cast<std::size_t>(y / 2) * width + x / 2];
    return out;
}

std::vector<std::int16_t> Helper::Around(const std::vector<std::int16_t>& grid, int width, int height) {
    if (!Fits(grid, width, height)) return {};
    const int w2 = width + 2;
    std::vector<std::int16_t> out(static_cast<std::size_t>(w2) * static_cast<std::size_t>(height + 2), 0);
    // The +1 terms skip the border: with width 3, row 0 starts at index 6.
    for (int y = 0; y < height; ++y)
        std::copy_n(grid.begin() + static_cast<std::ptrdiff_t>(y) * width, width,
                    out.begin() + static_cast<std::ptrdiff_t>(y + 1) * w2 + 1);
    return out;
}

}  // namespace tesselka
