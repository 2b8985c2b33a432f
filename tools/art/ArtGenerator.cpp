/*
 * Draws the board's small images, ten digits in three sizes rendered with FreeType and two plain
 * tiles, and writes them as PNG files. GenerateArt first has BuildArt make all images in memory
 * and only then lets WriteArtFolder touch the folder, so a font that fails leaves the old art in
 * place. FreeType delivers glyph rows from the top down, while the images hold their bottom row
 * first, and the flip is made when a digit is copied into its box. After a complete write, PNG
 * files that do not belong to the set are removed from the folder.
 */
#include "tools/art/ArtGenerator.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <set>
#include <system_error>

#include "engine/codec/Image.h"
#include "engine/log/Log.h"
#include "engine/storage/Files.h"

namespace tesselka::art {
namespace {

// The digits are dark on transparent: the theme's text colour, alpha from
// the glyph's coverage.
constexpr engine::Color32 kInk{31, 36, 48, 255};
// The cell frame: a white cell with a light grey edge one pixel wide, so
// two neighbouring cells show a line two pixels wide.
constexpr int kCellSide = 32;
constexpr engine::Color32 kCellFill{255, 255, 255, 255};
constexpr engine::Color32 kCellEdge{214, 218, 226, 255};
// The loupe's backdrop: the screen background.
constexpr int kLoupeSide = 16;
constexpr engine::Color32 kLoupeFill{242, 243, 247, 255};

// Owns both FreeType handles and releases the face before the library it came from. Null handles
// are skipped, so it also cleans up after a start that got only halfway. A copy would release the
// same handles twice.
struct FreeTypeFace {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~FreeTypeFace() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

struct Glyph {
    int width = 0, rows = 0, left = 0, top = 0;
    std::vector<std::uint8_t> coverage;  // top row first
};

// Renders '0' to '9' in order, so the index in glyphs is the digit. After a false return glyphs
// may hold only the first few digits and must not be used.
bool RenderDigits(FT_Face face, int pixelSize, std::vector<Glyph>& glyphs) {
    // A width of 0 tells FreeType to take the same value as for the height.
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
    glyphs.clear();
    for (char digit = '0'; digit <= '9'; ++digit) {
        if (FT_Load_Char(face, static_cast<FT_ULong>(digit), FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) return false;
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        // Only one byte of coverage per pixel can be copied below; a one-bit bitmap packs eight
        // pixels into a byte.
        if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return false;
        Glyph g;
        g.width = static_cast<int>(bitmap.width);
        g.rows = static_cast<int>(bitmap.rows);
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.coverage.resize(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.rows));
        for (int r = 0; r < g.rows; ++r) {
            // The face has a single glyph slot that the next FT_Load_Char overwrites, so the
            // pixels are copied out. Rows are pitch bytes apart, which may be more than the width,
            // hence the copy row by row.
            const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(r) * bitmap.pitch;
            std::copy(row, row + g.width, g.coverage.begin() + static_cast<std::ptrdiff_t>(r) * g.width);
        }
        glyphs.push_back(std::move(g));
    }
    return true;
}

// The ten digits of one set: the largest size at which every digit fits
// the box, each centred across, all on one baseline with the digits' common
// height centred in the box.
bool DrawDigitSet(FT_Face face, const DigitSet& set, std::vector<ArtImage>& out, std::string* error) {
    std::vector<Glyph> glyphs;
    int chosen = 0;
    // Tries sizes downwards, so the first that fits is the largest. It starts at twice the box
    // height, 40 for a box 20 high, because digits fill only part of the nominal font size.
    for (int size = set.height * 2; size >= 4; --size) {
        if (!RenderDigits(face, size, glyphs)) continue;
        bool fits = true;
        // top counts the rows above the baseline, so top >= rows means that nothing hangs below
        // it: with top 14 and 15 rows, one row would, and the size is rejected.
        for (const Glyph& g : glyphs) fits = fits && g.width <= set.width && g.top <= set.height && g.top >= g.rows;
        if (fits) {
            chosen = size;
            break;
        }
    }
    if (chosen == 0) {
        if (error) *error = "no size of the font fits digits into " + std::to_string(set.width) + "x" +
                            std::to_string(set.height);
        return false;
    }
    int height = 0;
    for (const Glyph& g : glyphs) height = std::max(height, g.top);
    // For a box 20 high and digits 14 high this is 3 + 14 = 17. A digit with top 14 then starts at
    // row 3 and ends at row 16, with three rows free above and below.
    const int baseline = (set.height - height) / 2 + height;  // rows from the top
    for (std::size_t d = 0; d < glyphs.size(); ++d) {
        const Glyph& g = glyphs[d];
        ArtImage image;
        image.name = DigitNames()[d] + set.suffix;
        image.width = set.width;
        image.height = set.height;
        image.pixels.assign(static_cast<std::size_t>(set.width) * static_cast<std::size_t>(set.height),
                            engine::Color32{0, 0, 0, 0});
        // An odd remainder goes to the right: a glyph 9 wide in a box of 14 starts at 2 and leaves
        // 3.
        const int x0 = (set.width - g.width) / 2;
        const int y0 = baseline - g.top;
        for (int r = 0; r < g.rows; ++r) {
            for (int c = 0; c < g.width; ++c) {
                const std::uint8_t a = g.coverage[static_cast<std::size_t>(r) * g.width + c];
                if (a == 0) continue;
                const int x = x0 + c, yFromTop = y0 + r;
                if (x < 0 || x >= set.width || yFromTop < 0 || yFromTop >= set.height) continue;
                // In a box 20 high, row 3 from the top becomes row 16 from the bottom.
                const int y = set.height - 1 - yFromTop;  // bottom row first
                image.pixels[static_cast<std::size_t>(y) * set.width + x] = engine::Color32{kInk.r, kInk.g, kInk.b, a};
            }
        }
        out.push_back(std::move(image));
    }
    return true;
}

ArtImage GridCell() {
    ArtImage image{"grid_cell", kCellSide, kCellSide, {}};
    image.pixels.assign(kCellSide * kCellSide, kCellFill);
    // One pass draws all four edges. The corners are written twice, with the same colour.
    for (int i = 0; i < kCellSide; ++i) {
        image.pixels[i] = kCellEdge;                                   // bottom
        image.pixels[(kCellSide - 1) * kCellSide + i] = kCellEdge;     // top
        image.pixels[i * kCellSide] = kCellEdge;                       // left
        image.pixels[i * kCellSide + kCellSide - 1] = kCellEdge;       // right
    }
    return image;
}

ArtImage LoupeBack() {
    ArtImage image{"loupeBack", kLoupeSide, kLoupeSide, {}};
    image.pixels.assign(kLoupeSide * kLoupeSide, kLoupeFill);
    return image;
}

}  // namespace

// The index is the digit, matching the order in which RenderDigits fills its list.
const std::vector<std::string>& DigitNames() {
    static const std::vector<std::string> names{"number_zero",  "number_one",  "number_two", "number_three",
                                                "number_four",  "number_five", "number_six", "number_seven",
                                                "number_eight", "number_nine"};
    return names;
}

const std::vector<DigitSet>& DigitSets() {
    // The suffix goes behind the digit's name, as in number_zero1. It must differ between sets, or
    // a later set would overwrite the files of an earlier one.
    static const std::vector<DigitSet> sets{{"", 14, 20}, {"1", 7, 10}, {"2", 8, 12}};
    return sets;
}

// All or nothing: if one digit set fails, the images drawn so far are dropped too. The reason goes
// to error, which may be null.
std::optional<std::vector<ArtImage>> BuildArt(const std::filesystem::path& font, std::string* error) {
    FreeTypeFace ft;
    if (FT_Init_FreeType(&ft.library) != 0) {
        if (error) *error = "FreeType does not start";
        return std::nullopt;
    }
    if (FT_New_Face(ft.library, font.c_str(), 0, &ft.face) != 0) {
        if (error) *error = "cannot open the font " + font.string();
        return std::nullopt;
    }
    std::vector<ArtImage> images;
    for (const DigitSet& set : DigitSets()) {
        if (!DrawDigitSet(ft.face, set, images, error)) return std::nullopt;
    }
    images.push_back(GridCell());
    images.push_back(LoupeBack());
    return images;
}

// Stops at the first image that cannot be written. Files written before it stay, and the removal
// of stale ones is not reached.
bool WriteArtFolder(const std::filesystem::path& outDir, const std::vector<ArtImage>& images) {
    if (!engine::storage::CreateDirectories(outDir)) {
        engine::Log::Error("Cannot create " + outDir.string());
        return false;
    }
    std::set<std::filesystem::path> written;
    for (const ArtImage& image : images) {
        const std::vector<std::uint8_t> png = engine::codec::EncodePng(image.width, image.height, image.pixels);
        const std::filesystem::path file = outDir / (image.name + ".png");
        // An empty result means the encoder failed, and no file is written for it.
        if (png.empty() || !engine::storage::WriteFileAtomic(file, png)) {
            engine::Log::Error("Could not write " + file.string());
            return false;
        }
        written.insert(file);
    }
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(outDir, ec)) {
        // Both sides of the lookup are outDir joined with a file name, so the paths compare equal
        // without being normalised. Files with another extension are left alone.
        if (entry.path().extension() == ".png" && !written.contains(entry.path())) {
            engine::Log::Info("Removing stale art " + entry.path().string());
            engine::storage::DeleteFile(entry.path());
        }
    }
    return true;
}

bool GenerateArt(const std::filesystem::path& outDir, const std::filesystem::path& font) {
    std::string error;
    auto images = BuildArt(font, &error);
    if (!images) {
        engine::Log::Error("Board art not drawn: " + error);
        return false;
    }
    return WriteArtFolder(outDir, *images);
}

}  // namespace tesselka::art
