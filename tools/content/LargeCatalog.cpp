// The numbered catalog: ten thousand small pictures, each showing its
// number, for trying the library's strips and pages at scale. Written only
// on request (content_generator --large-catalog), never by the build.

#include <array>
#include <cstdio>
#include <exception>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "engine/log/Log.h"
#include "tools/content/LibraryContent.h"
#include "tools/content/PngWriter.h"

namespace tesselka::content {

namespace {

// Numbers from 1 to kLargeCatalogSize each become a theme, an id, a drawn and encoded picture and
// a catalog entry, all derived from the number alone. BuildLargeCatalogFiles gathers these in
// memory and puts the two catalog files ahead of the pictures. GenerateLargeCatalog first checks
// the target folder, then builds the whole list, and only then hands it to WriteGeneratedTree, so
// a failed build leaves the folder untouched.
constexpr int kWidth = 24;
constexpr int kHeight = 24;
constexpr const char* kFolder = "numbered";

// Digits of three by five cells, '#' inked.
constexpr std::array<std::array<const char*, 5>, 10> kDigits{{
    {"###", "#.#", "#.#", "#.#", "###"},
    {".#.", "##.", ".#.", ".#.", "###"},
    {"###", "..#", "###", "#..", "###"},
    {"###", "..#", ".##", "..#", "###"},
    {"#.#", "#.#", "###", "..#", "..#"},
    {"###", "#..", "###", "..#", "###"},
    {"###", "#..", "###", "#.#", "###"},
    {"###", "..#", "..#", ".#.", ".#."},
    {"###", "#.#", "###", "#.#", "###"},
    {"###", "#.#", "###", "..#", "###"},
}};

// The 2D themes after the long one, in turn.
constexpr std::array<ImageTheme, 7> kOtherThemes{ImageTheme::Cartoon, ImageTheme::Cute,  ImageTheme::Food,
                                                 ImageTheme::Natural, ImageTheme::Goods, ImageTheme::Character,
                                                 ImageTheme::Other};

// ThemePalette fills these by position, so changing their order would swap colours without a
// compile error.
struct Palette {
    Rgb ground, frame, ink;
};

Palette ThemePalette(ImageTheme theme) {
    switch (theme) {
        case ImageTheme::Animal: return {{250, 228, 196}, {222, 150, 80}, {96, 52, 24}};
        case ImageTheme::Cartoon: return {{214, 232, 252}, {90, 150, 230}, {24, 50, 110}};
        case ImageTheme::Cute: return {{252, 218, 232}, {232, 110, 160}, {110, 30, 70}};
        case ImageTheme::Food: return {{252, 240, 190}, {230, 180, 40}, {110, 70, 10}};
        case ImageTheme::Natural: return {{214, 242, 210}, {90, 180, 90}, {24, 80, 30}};
        case ImageTheme::Goods: return {{234, 222, 250}, {150, 110, 220}, {60, 30, 110}};
        case ImageTheme::Character: return {{210, 240, 240}, {60, 170, 170}, {20, 80, 80}};
        // ImageTheme::Other, the last of kOtherThemes, gets its greys here.
        default: return {{232, 232, 236}, {140, 140, 156}, {50, 50, 60}};
    }
}

ImageTheme ThemeOf(int number) {
    if (number <= kLargeThemeCount) return kLongCategory;
    // The subtraction makes the turn start at zero: 2501 gives index 0 (Cartoon), 2507 gives 6
    // (Other), and 2508 wraps to Cartoon again.
    return kOtherThemes[static_cast<std::size_t>(number - kLargeThemeCount - 1) % kOtherThemes.size()];
}

// Zero padding keeps ids in number order when sorted as text: 1 gives n00001 and 10000 gives
// n10000. The buffer has room for any 32-bit int.
std::string IdOf(int number) {
    char id[16];
    std::snprintf(id, sizeof id, "n%05d", number);
    return id;
}

// The number centred on a framed ground of the theme's colours, square as
// the library's tiles are; the ground takes one of four shades by the
// number, so that neighbours differ.
Canvas DrawNumbered(int number, ImageTheme theme) {
    const Palette palette = ThemePalette(theme);
    // The weight steps through 0, 0.12, 0.24 and 0.36, then starts over.
    Canvas canvas(kWidth, kHeight, Mix(palette.ground, kWhite, 0.12 * (number % 4)));
    canvas.FillRect(0, 0, kWidth - 1, 0, palette.frame);
    canvas.FillRect(0, kHeight - 1, kWidth - 1, kHeight - 1, palette.frame);
    canvas.FillRect(0, 0, 0, kHeight - 1, palette.frame);
    canvas.FillRect(kWidth - 1, 0, kWidth - 1, kHeight - 1, palette.frame);
    const std::string digits = std::to_string(number);
    // Each digit takes three columns and a gap, less the gap after the last. For 10000 that is 5 *
    // 4 - 1 = 19, so left starts at 2 and the ink ends at column 20, inside the frame at 0 and 23.
    const int width = static_cast<int>(digits.size()) * 4 - 1;
    int left = (kWidth - width) / 2;
    const int top = (kHeight - 5) / 2;
    for (char d : digits) {
        // Needs a number that is not negative, as a minus sign has no glyph to index.
        const auto& glyph = kDigits[static_cast<std::size_t>(d - '0')];
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 3; ++x)
                if (glyph[static_cast<std::size_t>(y)][x] == '#') canvas.Set(left + x, top + y, palette.ink);
        left += 4;
    }
    return canvas;
}

}  // namespace

std::vector<GeneratedFile> BuildLargeCatalogFiles() {
    std::vector<GeneratedFile> pictures;
    std::vector<CatalogEntry> entries;
    pictures.reserve(kLargeCatalogSize);
    entries.reserve(kLargeCatalogSize);
    for (int number = 1; number <= kLargeCatalogSize; ++number) {
        const ImageTheme theme = ThemeOf(number);
        const std::string id = IdOf(number);
        // The same url goes into the picture's file and its entry, so the catalog points at the
        // path written.
        const std::string url = PictureUrl(kFolder, id);
        std::vector<std::uint8_t> png = EncodePng(DrawNumbered(number, theme));
        // An empty result counts as a failed encoding and ends the whole build;
        // GenerateLargeCatalog turns the exception into a logged false.
        if (png.empty()) throw std::runtime_error("could not encode " + id);
        pictures.push_back({url, std::move(png)});
        entries.push_back({"No. " + std::to_string(number), id, url, false, "gallery_2D", theme});
    }
    const std::string xml = WriteCatalogXml(entries);
    std::vector<GeneratedFile> files;
    files.push_back({kCatalog3D, {xml.begin(), xml.end()}});
    files.push_back({kCatalogClassic, {xml.begin(), xml.end()}});
    // Moving avoids copying ten thousand encoded images; pictures is not read afterwards.
    files.insert(files.end(), std::make_move_iterator(pictures.begin()), std::make_move_iterator(pictures.end()));
    return files;
}

bool GenerateLargeCatalog(const std::filesystem::path& outDir) {
    std::error_code error;
    // A missing or empty folder passes, and so does one already holding kCatalog3D, which lets a
    // rerun replace its own output. If is_empty fails it returns false, so the folder is treated
    // as occupied.
    if (std::filesystem::exists(outDir, error) && !std::filesystem::is_empty(outDir, error) &&
        !std::filesystem::exists(outDir / kCatalog3D, error)) {
        engine::Log::Error("Not writing the numbered catalog into " + outDir.string() +
                           ": it holds other files, which writing it would remove");
        return false;
    }
    std::vector<GeneratedFile> files;
    try {
        files = BuildLargeCatalogFiles();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Numbered catalog not generated: ") + e.what());
        return false;
    }
    return WriteGeneratedTree(outDir, files);
}

}  // namespace tesselka::content
