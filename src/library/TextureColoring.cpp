/*
 * Counts the distinct colours of a texture and compares the count with a limit. Each check also
 * leaves its limit in a static member shared by all callers.
 */
#include "src/library/TextureColoring.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "src/core/base/DebugLogger.h"

namespace tesselka {

int TextureColoring::MaxColorCount = 64;
std::vector<engine::Color> TextureColoring::simpleColorPallete;

namespace {
// Red is in the lowest byte and alpha in the highest, so masking with 0xFFFFFF leaves the colour
// without its alpha.
std::uint32_t Packed(engine::Color32 c) {
    return static_cast<std::uint32_t>(c.r) | static_cast<std::uint32_t>(c.g) << 8 |
           static_cast<std::uint32_t>(c.b) << 16 | static_cast<std::uint32_t>(c.a) << 24;
}
}  // namespace

std::size_t TextureColoring::CountDistinctColors(std::span<const engine::Color32> pixels) {
    // Opaque pixels, nearly all of a photo, are marked in a bitmap over
    // every RGB value (2 MB, one pass). The rest are sorted by a three-pass
    // radix sort (11 bits a pass), so that equal values stand together.
    constexpr std::size_t kRgbValues = std::size_t{1} << 24;
    std::vector<std::uint64_t> opaque;
    std::vector<std::uint32_t> values;
    std::size_t count = 0;
    for (const engine::Color32 pixel : pixels) {
        if (pixel.a != 255) {
            values.push_back(Packed(pixel));
            continue;
        }
        // The bitmap is made at the first opaque pixel, so a picture without any does not pay for
        // it.
        if (opaque.empty()) opaque.assign(kRgbValues / 64, 0);
        const std::uint32_t rgb = Packed(pixel) & 0xFFFFFFu;
        // One bit stands for one RGB value: value 200 is bit 8 of word 3, as 3 * 64 + 8 = 200.
        std::uint64_t& word = opaque[rgb >> 6];
        const std::uint64_t bit = std::uint64_t{1} << (rgb & 63);
        // Tested before the bit is set on the next line; the other way round, nothing would be
        // counted.
        count += (word & bit) == 0 ? 1 : 0;
        word |= bit;
    }

    constexpr int kBits = 11;
    constexpr std::size_t kBuckets = std::size_t{1} << kBits;
    std::vector<std::uint32_t> scratch(values.size());
    // The shifts are 0, 11 and 22, the last covering the 10 bits that remain. Each pass keeps the
    // order of equal digits, which is what lets the later passes build on the earlier ones.
    for (int shift = 0; shift < 32 && !values.empty(); shift += kBits) {
        std::vector<std::size_t> start(kBuckets + 1, 0);
        // Counts go one place up, so that after the running sum start[d] is the first slot for
        // digit d. The scatter loop then moves that slot on with each value placed.
        for (const std::uint32_t v : values) ++start[((v >> shift) & (kBuckets - 1)) + 1];
        for (std::size_t b = 1; b <= kBuckets; ++b) start[b] += start[b - 1];
        for (const std::uint32_t v : values) scratch[start[(v >> shift) & (kBuckets - 1)]++] = v;
        values.swap(scratch);
    }
    // Sorted values 5, 5, 9 add 2. None of them was counted in the bitmap, since their alpha is
    // not 255.
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i == 0 || values[i] != values[i - 1]) ++count;
    }
    return count;
}

bool TextureColoring::CheckToNeedConverColor(const engine::Texture2D& texture, int maxColorCount) {
    // Recorded before the readability test, so a texture that cannot be read changes the limit
    // too.
    MaxColorCount = maxColorCount;
    if (!texture.IsReadable()) {
        DebugLogger::LogError("CheckToNeedConverColor: the texture's pixels cannot be read");
        return false;
    }
    const std::size_t count = CountDistinctColors(texture.Pixels32());
    // At least maxColorCount, without the overflow of maxColorCount - 1.
    const bool tooMany = static_cast<long long>(count) >= static_cast<long long>(maxColorCount);
    DebugLogger::Log(std::string(tooMany ? "CheckToNeedConverColor = true " : "CheckToNeedConverColor = false ") +
                     std::to_string(count));
    return tooMany;
}

}  // namespace tesselka
