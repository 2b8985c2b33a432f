/*
 * Draws the number faces in two inks and writes them as two sets of pictures. BuildNumberArt opens
 * the font and has SizeFor find one rendered digit set for each number length; DrawNumber then
 * composes the numbers from those bitmaps, so FreeType is no longer needed once the three sizes
 * are known. The colour comes from the ink table and the shape from the glyph coverage, which
 * becomes the alpha channel. GenerateNumberArt splits the finished list by folder and hands each
 * part to WriteArtFolder.
 */
#include "tools/art/NumberArt.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <climits>

#include "engine/log/Log.h"

namespace tesselka::art {
namespace {

// Digits taller than this look crowded on a cube face, however short the
// number; wider numbers shrink further to fit between the margins.
constexpr int kMaxInkHeight = 40;
// With a side of 64 and a margin of 5 this is 64 - 10 = 54 pixels.
constexpr int kMaxInkWidth = kNumberSide - 2 * kNumberMargin;

// Owns both FreeType handles. The face belongs to the library, so it has to be released first; a
// handle that is still null is skipped, which lets BuildNumberArt return early at either step.
struct Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Face() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

// A copy of one digit's bitmap and its metrics in whole pixels. left runs from the pen to the
// first ink column, top from the baseline up to the first ink row.
struct DigitGlyph {
    int width = 0, rows = 0, left = 0, top = 0, advance = 0;
    std::vector<std::uint8_t> coverage;  // top row first
};

// The ten digits at one pixel size, or nothing when FreeType refuses one.
std::optional<std::array<DigitGlyph, 10>> RenderDigits(FT_Face face, int pixelSize) {
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return std::nullopt;
    std::array<DigitGlyph, 10> glyphs;
    for (int d = 0; d < 10; ++d) {
        if (FT_Load_Char(face, static_cast<FT_ULong>('0' + d), FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0)
            return std::nullopt;
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return std::nullopt;
        DigitGlyph& g = glyphs[static_cast<std::size_t>(d)];
        g.width = static_cast<int>(bitmap.width);
        g.rows = static_cast<int>(bitmap.rows);
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        // The advance is in 26.6 fixed point, so the shift drops the fraction: 1472 becomes 23
        // pixels.
        g.advance = static_cast<int>(slot->advance.x >> 6);
        g.coverage.resize(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.rows));
        for (int r = 0; r < g.rows; ++r) {
            // Rows lie pitch bytes apart, which can be more than the width, so they are copied one
            // by one. The copy is needed because the next FT_Load_Char reuses the face's glyph
            // slot.
            const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(r) * bitmap.pitch;
            std::copy(row, row + g.width, g.coverage.begin() + static_cast<std::ptrdiff_t>(r) * g.width);
        }
    }
    return glyphs;
}

// Where the ink of a number's digits lies, with the pen starting at 0:
// the left and right ink columns.
std::pair<int, int> InkSpan(const std::array<DigitGlyph, 10>& glyphs, const std::string& digits) {
    // Two digits with left 2, width 10 and advance 14 give a span from 2 to 14 + 2 + 10 = 26: 24
    // columns of ink, although the pen moved 28. The string must not be empty, or the two limits
    // come back unset.
    int pen = 0, left = INT_MAX, right = INT_MIN;
    for (char c : digits) {
        const DigitGlyph& g = glyphs[static_cast<std::size_t>(c - '0')];
        left = std::min(left, pen + g.left);
        right = std::max(right, pen + g.left + g.width);
        pen += g.advance;
    }
    return {left, right};
}

// The height every digit shares: the tallest ascent and the deepest descent.
std::pair<int, int> CommonAscentDescent(const std::array<DigitGlyph, 10>& glyphs) {
    int ascent = 0, descent = 0;
    for (const DigitGlyph& g : glyphs) {
        ascent = std::max(ascent, g.top);
        // A digit with top 30 and 31 rows reaches 1 row below the baseline.
        descent = std::max(descent, g.rows - g.top);
    }
    return {ascent, descent};
}

// The largest pixel size at which every number of `count` digits fits the
// ink box; all numbers of one length share it, so a 17 and a 71 match.
std::optional<std::array<DigitGlyph, 10>> SizeFor(FT_Face face, int count) {
    int lowest = 1;
    for (int i = 1; i < count; ++i) lowest *= 10;
    // Lengths 1, 2 and 3 give 1..9, 10..99 and 100..255. The cap keeps numbers that are not drawn
    // from shrinking the last size.
    const int highest = std::min(lowest * 10 - 1, kLargestNumber);
    // Going down from the largest size makes the first fit the answer. A size that FreeType cannot
    // render is passed over and does not end the search.
    for (int size = kNumberSide; size >= 6; --size) {
        auto glyphs = RenderDigits(face, size);
        if (!glyphs) continue;
        const auto [ascent, descent] = CommonAscentDescent(*glyphs);
        if (ascent + descent > kMaxInkHeight) continue;
        bool fits = true;
        for (int n = lowest; n <= highest && fits; ++n) {
            const auto [left, right] = InkSpan(*glyphs, std::to_string(n));
            fits = right - left <= kMaxInkWidth;
        }
        if (fits) return glyphs;
    }
    return std::nullopt;
}

ArtImage DrawNumber(const std::array<DigitGlyph, 10>& glyphs, int number, const NumberInk& ink) {
    const std::string digits = std::to_string(number);
    ArtImage image;
    image.name = std::string(ink.folder) + "/" + digits;
    image.width = kNumberSide;
    image.height = kNumberSide;
    image.pixels.assign(static_cast<std::size_t>(kNumberSide) * kNumberSide, engine::Color32{0, 0, 0, 0});
    const auto [left, right] = InkSpan(glyphs, digits);
    const auto [ascent, descent] = CommonAscentDescent(glyphs);
    // Centred across by the number's own ink, and up and down by the
    // digits' common height, so every number sits on one baseline.
    const int originX = (kNumberSide - (right - left)) / 2 - left;
    // With ascent 30 and descent 1 the baseline is (64 - 31) / 2 + 30 = 46, so the digits lie in
    // rows 16 to 46.
    const int baseline = (kNumberSide - (ascent + descent)) / 2 + ascent;  // rows from the top
    int pen = 0;
    for (char c : digits) {
        const DigitGlyph& g = glyphs[static_cast<std::size_t>(c - '0')];
        const int x0 = originX + pen + g.left, y0 = baseline - g.top;
        for (int r = 0; r < g.rows; ++r) {
            for (int col = 0; col < g.width; ++col) {
                const std::uint8_t a = g.coverage[static_cast<std::size_t>(r) * static_cast<std::size_t>(g.width) +
                                                  static_cast<std::size_t>(col)];
                const int x = x0 + col, yFromTop = y0 + r;
                if (a == 0 || x < 0 || x >= kNumberSide || yFromTop < 0 || yFromTop >= kNumberSide) continue;
                engine::Color32& p =
                    image.pixels[static_cast<std::size_t>(kNumberSide - 1 - yFromTop) * kNumberSide + static_cast<std::size_t>(x)];
                // Neighbouring digits may share a column of coverage.
                p = engine::Color32{ink.ink.r, ink.ink.g, ink.ink.b, std::max(p.a, a)};
            }
        }
        pen += g.advance;
    }
    return image;
}

}  // namespace

const std::vector<NumberInk>& NumberInks() {
    static const std::vector<NumberInk> inks{{"Grey", engine::Color32{128, 128, 128, 255}},
                                             {"Black", engine::Color32{0, 0, 0, 255}}};
    return inks;
}

std::optional<std::vector<ArtImage>> BuildNumberArt(const std::filesystem::path& font, std::string* error) {
    Face ft;
    if (FT_Init_FreeType(&ft.library) != 0) {
        if (error) *error = "FreeType does not start";
        return std::nullopt;
    }
    if (FT_New_Face(ft.library, font.c_str(), 0, &ft.face) != 0) {
        if (error) *error = "cannot open the font " + font.string();
        return std::nullopt;
    }
    std::array<std::array<DigitGlyph, 10>, 3> sizes;
    for (int count = 1; count <= 3; ++count) {
        auto glyphs = SizeFor(ft.face, count);
        if (!glyphs) {
            if (error) *error = "no size of the font fits numbers of " + std::to_string(count) + " digits";
            return std::nullopt;
        }
        sizes[static_cast<std::size_t>(count - 1)] = std::move(*glyphs);
    }
    std::vector<ArtImage> images;
    images.reserve(NumberInks().size() * kLargestNumber);
    for (const NumberInk& ink : NumberInks()) {
        for (int n = 1; n <= kLargestNumber; ++n) {
            // The length picks the size: 42 has two digits and uses sizes[1].
            const std::size_t count = std::to_string(n).size();
            images.push_back(DrawNumber(sizes[count - 1], n, ink));
        }
    }
    return images;
}

bool GenerateNumberArt(const std::filesystem::path& outDir, const std::filesystem::path& font) {
    std::string error;
    auto images = BuildNumberArt(font, &error);
    if (!images) {
        engine::Log::Error("Number art not drawn: " + error);
        return false;
    }
    for (const NumberInk& ink : NumberInks()) {
        std::vector<ArtImage> set;
        // The slash makes the match cover a whole folder name. Cutting the prefix off leaves the
        // bare file name, so "Grey/7" becomes "7".
        const std::string prefix = std::string(ink.folder) + "/";
        for (const ArtImage& image : *images) {
            if (image.name.rfind(prefix, 0) != 0) continue;
            set.push_back(image);
            set.back().name = image.name.substr(prefix.size());
        }
        // WriteArtFolder removes PNG files that are not in its list, so a folder gets its whole
        // set in one call. A failure on the second set leaves the first one written.
        if (!WriteArtFolder(outDir / ink.folder, set)) return false;
    }
    return true;
}

}  // namespace tesselka::art
