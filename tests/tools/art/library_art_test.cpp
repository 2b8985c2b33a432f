// The library's art and the work filters: every picture in its box, the
// "on" look of each pair filled where the "off" look is an outline, and the
// filters small translucent textures, the same on every run.

#include "tools/art/UiArt.h"

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/storage/Files.h"
#include "tests/support/TestRuntime.h"

namespace {

using tesselka::art::ArtImage;

// The map points into the vector it is given, so that vector must outlive the map and keep its
// size. A repeated name fails the running test, and the first picture of that name stays.
std::map<std::string, const ArtImage*> ByName(const std::vector<ArtImage>& art) {
    std::map<std::string, const ArtImage*> byName;
    for (const ArtImage& image : art) EXPECT_TRUE(byName.emplace(image.name, &image).second) << image.name << " twice";
    return byName;
}

// Folds each pixel into one number, red in the top byte and alpha in the lowest, so that whole
// pictures can be kept in an ordered set and compared there.
std::vector<std::uint32_t> Packed(const ArtImage& image) {
    std::vector<std::uint32_t> packed;
    for (const engine::Color32& p : image.pixels) packed.push_back(p.r << 24 | p.g << 16 | p.b << 8 | p.a);
    return packed;
}

// Counts pixels of at least half alpha, so the faint outer part of a smoothed edge adds nothing to
// a picture's weight.
int Inked(const ArtImage& image) {
    int inked = 0;
    for (const engine::Color32& p : image.pixels) inked += p.a >= 128;
    return inked;
}

// Alpha at (x, y) counted from the top left, as the shapes are drawn.
int AlphaAt(const ArtImage& image, int x, int y) {
    // Pixels are stored bottom row first, so y is turned over: (0, 0) in a picture 96 high reads
    // row 95, which starts at pixel 9120.
    return image.pixels[static_cast<std::size_t>((image.height - 1 - y) * image.width + x)].a;
}

// Stems only; the tests add "_on" and "_off", so these 14 names stand for 28 pictures.
const std::vector<std::string>& PairNames() {
    static const std::vector<std::string> names{
        "theme_image3d", "theme_animal", "theme_cartoon", "theme_cute",  "theme_food",    "theme_natural",
        "theme_goods",   "theme_character", "theme_other", "tab_library", "tab_allcat",   "tab_myworks",
        "tab_photos",    "tab_settings"};
    return names;
}

TEST(LibraryArt, EveryIconIsWhiteInkOnClearWhiteInItsBox) {
    const std::vector<ArtImage> art = tesselka::art::BuildLibraryArt();
    // The sound pair is listed here and not among the pairs, because its two looks need only
    // differ; neither has to be the heavier. With the 28 paired looks the set comes to 34 names,
    // compared exactly, so a new picture must be listed too.
    std::set<std::string> expected{"mark_completed", "mark_voxel", "mark_plus", "sound_on", "sound_off", "filter_none"};
    for (const std::string& pair : PairNames()) {
        expected.insert(pair + "_on");
        expected.insert(pair + "_off");
    }
    std::set<std::string> names;
    for (const ArtImage& image : art) {
        SCOPED_TRACE(image.name);
        names.insert(image.name);
        EXPECT_EQ(image.width, 96);
        EXPECT_EQ(image.height, 96);
        // Fatal, because AlphaAt below indexes the pixels without a bounds check.
        ASSERT_EQ(image.pixels.size(), 96u * 96u);
        int soft = 0;
        for (const engine::Color32& p : image.pixels) {
            // Three byte channels reach 765 only when each is 255, and clear pixels are held to
            // this as well.
            EXPECT_EQ(p.r + p.g + p.b, 3 * 255);
            soft += p.a > 0 && p.a < 255;
        }
        EXPECT_GT(Inked(image), 96 * 96 / 40) << "something is drawn";
        EXPECT_GT(soft, 0) << "edges are smoothed";
        EXPECT_EQ(AlphaAt(image, 0, 0), 0);
        EXPECT_EQ(AlphaAt(image, 95, 95), 0);
    }
    EXPECT_EQ(names, expected);
}

TEST(LibraryArt, AnOnLookIsFilledWhereItsOffLookIsAnOutline) {
    const std::vector<ArtImage> art = tesselka::art::BuildLibraryArt();
    const auto byName = ByName(art);
    // One set for all pairs, so an "on" look may not match another pair's "off" look either.
    std::set<std::vector<std::uint32_t>> looks;
    for (const std::string& pair : PairNames()) {
        SCOPED_TRACE(pair);
        const ArtImage& on = *byName.at(pair + "_on");
        const ArtImage& off = *byName.at(pair + "_off");
        // A quarter more ink is the least allowed: with 1000 inked pixels in the outline, the
        // filled look needs 1251.
        EXPECT_GT(Inked(on), Inked(off) * 5 / 4) << "the on look is the heavier";
        // Each look tells its theme or page from the others.
        EXPECT_TRUE(looks.insert(Packed(on)).second);
        EXPECT_TRUE(looks.insert(Packed(off)).second);
    }
    // A few shapes that must read at their size.
    EXPECT_EQ(AlphaAt(*byName.at("theme_cute_on"), 48, 50), 255) << "a filled heart";
    EXPECT_EQ(AlphaAt(*byName.at("theme_cute_off"), 48, 50), 0) << "an outlined heart";
    EXPECT_EQ(AlphaAt(*byName.at("tab_settings_on"), 48, 48), 0) << "the gear has its hole";
    EXPECT_EQ(AlphaAt(*byName.at("mark_completed"), 48, 48), 255);
    EXPECT_EQ(AlphaAt(*byName.at("mark_plus"), 48, 48), 255);
    // The centre is inked but this point on the diagonal is clear, which tells a plus from a
    // filled square.
    EXPECT_EQ(AlphaAt(*byName.at("mark_plus"), 25, 25), 0);
    EXPECT_NE(byName.at("sound_on")->pixels, byName.at("sound_off")->pixels);
}

TEST(LibraryArt, FiltersAreSmallTranslucentTexturesNamedByTheirKeys) {
    const std::vector<ArtImage> filters = tesselka::art::BuildFilters();
    std::vector<std::string> names;
    for (const ArtImage& filter : filters) {
        SCOPED_TRACE(filter.name);
        names.push_back(filter.name);
        EXPECT_EQ(filter.width, tesselka::art::kFilterSide);
        EXPECT_EQ(filter.height, tesselka::art::kFilterSide);
        ASSERT_EQ(filter.pixels.size(), 32u * 32u);
        std::set<int> levels;
        int opaque = 0, clear = 0;
        for (const engine::Color32& p : filter.pixels) {
            EXPECT_TRUE(p.r == p.g && p.g == p.b) << "a grey that shades the cell's own colour";
            // Grey and alpha together make one level: grey 255 at alpha 40 gives 65320. A pattern
            // may therefore vary in shade, in alpha or in both.
            levels.insert(p.r * 256 + p.a);
            opaque += p.a > 200;
            clear += p.a == 0;
        }
        EXPECT_EQ(opaque, 0) << "the cell's colour shows through everywhere";
        EXPECT_LT(clear, 32 * 32) << "the filter changes the cell";
        EXPECT_GE(levels.size(), 3u) << "a pattern, not one flat tint";
    }
    // Compared as a list, so the order of the filters counts as well as their names.
    EXPECT_EQ(names, (std::vector<std::string>{"filter_canvas", "filter_wood", "filter_glass", "filter_knit"}));
}

TEST(LibraryArt, TwoRunsWriteTheSameFiles) {
    testsupport::TempFolder folder;
    for (const char* run : {"a", "b"}) {
        // Nothing here makes these folders first, so the generators have to create the whole path.
        ASSERT_TRUE(tesselka::art::GenerateLibraryArt(folder.Path() / run / tesselka::art::kLibraryArtFolder));
        ASSERT_TRUE(tesselka::art::GenerateFilters(folder.Path() / run / tesselka::art::kFilterFolder));
    }
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path() / "a")) {
        if (!entry.is_regular_file()) continue;
        ++files;
        const auto relative = entry.path().lexically_relative(folder.Path() / "a");
        EXPECT_EQ(engine::storage::ReadFile(entry.path()), engine::storage::ReadFile(folder.Path() / "b" / relative)) << relative;
    }
    // One file for each picture and no others; the library's folder also receives the pictures of
    // BuildLibraryPictures.
    EXPECT_EQ(files, static_cast<int>(tesselka::art::BuildLibraryArt().size() + tesselka::art::BuildLibraryPictures().size() +
                                      tesselka::art::BuildFilters().size()));
}

}  // namespace
