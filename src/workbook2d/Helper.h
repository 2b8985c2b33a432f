#pragma once
// Small utilities of the grid workbook: grids of 16-bit values stored row
// by row (width x height) and a colour comparer that ignores alpha.

#include <cstdint>
#include <vector>

#include "engine/render/Texture2D.h"

namespace tesselka {

class Helper {
public:
    // Turns the grid upside down in place (row r swaps with row
    // height - 1 - r) and returns it. A grid whose size does not match is
    // returned as it is.
    static std::vector<std::int16_t>& ReverseX(std::vector<std::int16_t>& grid, int width, int height);
    // A new grid of 2 x width by 2 x height in which every value fills a 2 x 2 block.
    static std::vector<std::int16_t> Double(const std::vector<std::int16_t>& grid, int width, int height);
    // A new grid of (width + 2) x (height + 2): the input in the middle and
    // a border of zeros one value wide.
    static std::vector<std::int16_t> Around(const std::vector<std::int16_t>& grid, int width, int height);
};

// Colours equal in red, green and blue; alpha plays no part. Every colour
// hashes alike, which keeps the hash consistent with that equality.
struct MyColorComparer {
    bool Equals(const engine::Color& a, const engine::Color& b) const { return a.r == b.r && a.g == b.g && a.b == b.b; }
    int GetHashCode(const engine::Color&) const { return kHash; }
    bool operator()(const engine::Color& a, const engine::Color& b) const { return Equals(a, b); }
    std::size_t operator()(const engine::Color& c) const { return static_cast<std::size_t>(GetHashCode(c)); }

    static constexpr int kHash = 0x2D5C0A;
};

}  // namespace tesselka
