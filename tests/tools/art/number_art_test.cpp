// The cubes' number faces: every number 1..255 in both inks, centred in
// its 64 x 64 box on transparent, one picture per number, the same files on
// every run, loadable by the resource path the cubes ask for.

#include "tools/art/NumberArt.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "engine/render/Resources.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "tests/support/TestRuntime.h"

namespace {

using tesselka::art::ArtImage;
using tesselka::art::kNumberSide;

// Built on first use and then shared by both tests, since drawing every number is the costly part.
// If the font cannot be read the map stays empty, and the size check in the first test stops it
// there.
const std::map<std::string, ArtImage>& Numbers() {
    static const std::map<std::string, ArtImage> numbers = [] {
        std::string error;
        auto images = tesselka::art::BuildNumberArt(tesselka::art::kDigitFont, &error);
        EXPECT_TRUE(images.has_value()) << error;
        std::map<std::string, ArtImage> byName;
        for (ArtImage& image : images.value_or(std::vector<ArtImage>{})) {
            // Copied first because the failure message still needs the name after the image may
            // have been moved into the map.
            const std::string name = image.name;
            EXPECT_TRUE(byName.emplace(name, std::move(image)).second) << name << " twice";
        }
        return byName;
    }();
    return numbers;
}

// Bounds are inclusive and start inside out, so the first inked pixel sets all four. A picture
// without ink keeps these starting values.
struct InkBox {
    int left = INT_MAX, right = INT_MIN, bottom = INT_MAX, top = INT_MIN;
    int inked = 0;
};

// Rows count from the bottom as they are stored, so the smallest y is the bottom of the ink.
InkBox BoxOf(const ArtImage& image) {
    InkBox box;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // Even the faintest edge pixel counts as ink here, which makes the margin checks
            // strict.
            if (image.pixels[static_cast<std::size_t>(y * image.width + x)].a == 0) continue;
            ++box.inked;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.bottom = std::min(box.bottom, y);
            box.top = std::max(box.top, y);
        }
    return box;
}

// Alpha alone is the shape of a number, whatever its ink, so faces of different inks can be
// compared.
std::vector<std::uint8_t> Alpha(const ArtImage& image) {
    std::vector<std::uint8_t> alpha;
    for (const engine::Color32& p : image.pixels) alpha.push_back(p.a);
    return alpha;
}

TEST(NumberArt, EveryNumberOfBothInksIsCentredInItsBoxOnTransparent) {
    ASSERT_EQ(Numbers().size(), 2u * 255u);
    for (const auto& ink : tesselka::art::NumberInks()) {
        // Started afresh for each ink, because the same number has the same alpha in both inks and
        // would clash in a shared set.
        std::set<std::vector<std::uint8_t>> distinct;
        for (int n = 1; n <= 255; ++n) {
            const std::string name = std::string(ink.folder) + "/" + std::to_string(n);
            SCOPED_TRACE(name);
            ASSERT_EQ(Numbers().count(name), 1u);
            const ArtImage& image = Numbers().at(name);
            ASSERT_EQ(image.width, kNumberSide);
            ASSERT_EQ(image.height, kNumberSide);
            ASSERT_EQ(image.pixels.size(), static_cast<std::size_t>(kNumberSide * kNumberSide));
            for (const engine::Color32& p : image.pixels) {
                // Clear pixels must be zero in every channel, unlike the white icons. A partly
                // covered pixel keeps the full ink colour and varies only in alpha, so the colour
                // is not multiplied by it.
                if (p.a == 0) ASSERT_EQ(p, (engine::Color32{0, 0, 0, 0}));
                else ASSERT_EQ(p, (engine::Color32{ink.ink.r, ink.ink.g, ink.ink.b, p.a}));
            }
            const InkBox box = BoxOf(image);
            // A blank picture would pass the four margin checks below with its starting bounds, so
            // this count is what catches it.
            EXPECT_GE(box.inked, 80) << "legible on a cube face";
            EXPECT_GE(box.left, tesselka::art::kNumberMargin);
            EXPECT_LE(box.right, kNumberSide - 1 - tesselka::art::kNumberMargin);
            EXPECT_GE(box.bottom, tesselka::art::kNumberMargin);
            EXPECT_LE(box.top, kNumberSide - 1 - tesselka::art::kNumberMargin);
            // Centred across within a pixel of rounding.
            EXPECT_LE(std::abs(box.left - (kNumberSide - 1 - box.right)), 2);
            distinct.insert(Alpha(image));
        }
        EXPECT_EQ(distinct.size(), 255u) << "no two numbers look alike";
    }
    // The grey and the black face of a number differ only in their ink, and
    // the grey ink is lighter.
    const auto& grey = Numbers().at("Grey/42");
    const auto& black = Numbers().at("Black/42");
    EXPECT_EQ(Alpha(grey), Alpha(black));
    // The first inked pixel is enough, since the loop above holds all inked pixels of a picture to
    // one colour.
    const auto inkOf = [](const ArtImage& image) {
        for (const engine::Color32& p : image.pixels)
            if (p.a != 0) return p;
        return engine::Color32{};
    };
    EXPECT_GT(inkOf(grey).r, inkOf(black).r + 64);
    // Wider numbers are drawn smaller; numbers of one length share a baseline.
    EXPECT_GT(BoxOf(Numbers().at("Black/8")).top - BoxOf(Numbers().at("Black/8")).bottom,
              BoxOf(Numbers().at("Black/188")).top - BoxOf(Numbers().at("Black/188")).bottom);
    EXPECT_EQ(BoxOf(Numbers().at("Black/23")).bottom, BoxOf(Numbers().at("Black/58")).bottom);
}

class NumberArtFiles : public testsupport::RuntimeTest {
protected:
    // The loaded textures and the built-in folder are shared by the whole process, so they are
    // reset even when a test stops early; otherwise later tests would look in this test's folder.
    ~NumberArtFiles() override {
        engine::Resources::UnloadAll();
        engine::storage::Paths::SetBuiltinFolder({});
    }
};

TEST_F(NumberArtFiles, TwoRunsWriteTheSameFilesWhichLoadByTheCubesResourcePaths) {
    const auto a = Folder() / "a" / tesselka::art::kNumberArtFolder, b = Folder() / "b" / tesselka::art::kNumberArtFolder;
    ASSERT_TRUE(engine::storage::CreateDirectories(b / "Grey"));
    // 256 is one past the last number, so no run writes this file and only a clean-up can make it
    // disappear.
    ASSERT_TRUE(engine::storage::WriteFileAtomic(b / "Grey" / "256.png", std::string_view("old")));
    ASSERT_TRUE(tesselka::art::GenerateNumberArt(a));
    ASSERT_TRUE(tesselka::art::GenerateNumberArt(b));
    EXPECT_FALSE(std::filesystem::exists(b / "Grey" / "256.png")) << "stale numbers go";
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(a)) {
        if (!entry.is_regular_file()) continue;
        ++files;
        const auto relative = entry.path().lexically_relative(a);
        EXPECT_EQ(engine::storage::ReadFile(entry.path()), engine::storage::ReadFile(b / relative)) << relative;
    }
    // 255 numbers in two inks.
    EXPECT_EQ(files, 510);

    // The root is the parent of kNumberArtFolder, so the paths below begin with "Textures".
    // Unloading afterwards makes the loads read the files just written.
    engine::storage::Paths::SetBuiltinFolder(Folder() / "a");
    engine::Resources::UnloadAll();
    for (const char* path : {"Textures/Grey/1", "Textures/Black/255", "Textures/Black/17"}) {
        SCOPED_TRACE(path);
        const auto texture = engine::Resources::LoadTexture(path);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->Width(), kNumberSide);
        EXPECT_EQ(texture->Height(), kNumberSide);
    }
    // Pixels read back bottom row first, as drawn.
    const auto seventeen = engine::Resources::LoadTexture("Textures/Black/17");
    const ArtImage& drawn = Numbers().at("Black/17");
    // The steps of 7 and 5 sample 10 rows and 13 columns, 130 pixels in all, enough to show a
    // flipped or shifted picture.
    for (int y = 0; y < kNumberSide; y += 7)
        for (int x = 0; x < kNumberSide; x += 5)
            EXPECT_EQ(seventeen->GetPixel32(x, y), drawn.pixels[static_cast<std::size_t>(y * kNumberSide + x)]);

    // A font that cannot be found must come back as false to the caller; the runs above used the
    // default font.
    EXPECT_FALSE(tesselka::art::GenerateNumberArt(Folder() / "c", Folder() / "no-font.ttf"));
}

}  // namespace
