// Every generated HueGarden picture as the board would finish it, drawn by
// the renderer in a 4 x 4 grid: each region filled with its PartColor from
// its decoded mask (a colorful picture: its colour image through the
// masks; a pure-vector picture: its recolour image, index colour mapped to
// PartColor), the line art drawn over it. Compared with the reference
// picture by the rule of tests/ui/ScreenshotRule.h; the picture tells at a
// glance that lines sit on region borders and nothing is upside down.
//
// With TESSELKA_UPDATE_UI_REFERENCES=1 the reference in
// tests/tools/reference is replaced (look at it before keeping it).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/codec/Image.h"
#include "engine/codec/Zip.h"
#include "engine/render/Graphics.h"
#include "engine/render/UiDrawList.h"
#include "engine/storage/Files.h"
#include "src/huegarden/data/TextureInfo.h"
#include "tests/support/GlContext.h"
#include "tests/support/TestRuntime.h"
#include "tests/ui/ScreenshotRule.h"
#include "tools/content/HueGarden.h"

namespace tesselka::content {
namespace {

using engine::Color32;
using Bytes = std::vector<std::uint8_t>;

constexpr int kSide = 1024;
constexpr int kCell = 256;  // a picture shrunk four times
constexpr int kGap = 8;
constexpr int kColumns = 4;
constexpr int kScreen = kColumns * kCell + (kColumns + 1) * kGap;

std::string Unzip(const Bytes& zip) {
    const auto entry = engine::codec::ReadFirstZipEntry(zip);
    return std::string(entry.bytes.begin(), entry.bytes.end());
}

std::vector<Color32> Decode(const Bytes& png) {
    auto image = engine::codec::DecodeImage(png);
    EXPECT_TRUE(image && image->width == kSide && image->height == kSide);
    return image ? image->pixels : std::vector<Color32>(static_cast<std::size_t>(kSide) * kSide);
}

// The finished picture, bottom row first as textures hold it.
std::vector<Color32> Filled(const HueGardenPictureSummary& picture, const std::map<std::string, Bytes>& files,
                            const std::string& folder) {
    std::vector<Color32> pixels(static_cast<std::size_t>(kSide) * kSide, Color32{255, 255, 255, 255});
    const std::string description = Unzip(files.at(folder + "Json/" + picture.name + ".zip"));
    if (picture.kind == "pure vector") {
        const Bytes& recolourPng = files.at(folder + "Recolor/" + picture.name + ".png");
        auto info = huegarden::TextureInfo::FromPureVector(picture.name, description, "", recolourPng);
        EXPECT_TRUE(info.has_value());
        if (!info) return pixels;
        std::map<std::uint32_t, Color32> fill;
        auto key = [](Color32 c) { return (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b; };
        for (const huegarden::Part& part : info->PartsList) fill[key(part.ColorIndex)] = part.PartColor;
        const std::vector<Color32> index = Decode(recolourPng);
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            auto it = fill.find(key(index[i]));
            pixels[i] = it != fill.end() ? it->second : index[i];  // ink stays black
        }
        return pixels;
    }
    auto info = huegarden::TextureInfo::FromDescription(description);
    EXPECT_TRUE(info.has_value());
    if (!info) return pixels;
    info->ParseParts();
    std::vector<Color32> colour;
    if (picture.kind == "colorful") colour = Decode(files.at(folder + "Recolor/" + picture.name + ".png"));
    for (const huegarden::Part& part : info->PartsList)
        for (const huegarden::Vec2& v : *part.PixelsVectors) {
            // Texture coordinates: the board writes at (x + y * TexWidth).
            const std::size_t at = static_cast<std::size_t>(v.x) + static_cast<std::size_t>(v.y) * info->TexWidth;
            pixels[at] = colour.empty() ? part.PartColor : colour[at];
        }
    return pixels;
}

// Four times smaller, averaging each 4 x 4 block; colours weighted by alpha.
std::vector<Color32> Shrink(const std::vector<Color32>& full) {
    constexpr int f = kSide / kCell;
    std::vector<Color32> out(static_cast<std::size_t>(kCell) * kCell);
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
            int r = 0, g = 0, b = 0, a = 0;
            for (int dy = 0; dy < f; ++dy)
                for (int dx = 0; dx < f; ++dx) {
                    const Color32 c = full[static_cast<std::size_t>(y * f + dy) * kSide + x * f + dx];
                    r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
                }
            out[static_cast<std::size_t>(y) * kCell + x] =
                a == 0 ? Color32{0, 0, 0, 0}
                       : Color32{static_cast<std::uint8_t>(r / a), static_cast<std::uint8_t>(g / a),
                                 static_cast<std::uint8_t>(b / a), static_cast<std::uint8_t>(a / (f * f))};
        }
    return out;
}

std::shared_ptr<engine::Texture2D> Texture(const std::vector<Color32>& pixels) {
    auto texture = std::make_shared<engine::Texture2D>(kCell, kCell);
    std::copy(pixels.begin(), pixels.end(), texture->MutablePixels32().begin());
    texture->SetFilter(engine::FilterMode::Point);
    texture->SetWrap(engine::WrapMode::Clamp);
    texture->Apply();
    return texture;
}

engine::UiDrawCommand Quad(float x, float y, float size, const engine::Texture2D* texture) {
    engine::UiDrawCommand c;
    c.texture = texture;
    const Color32 white{255, 255, 255, 255};
    c.vertices = {{{x, y}, {0, 0}, white}, {{x + size, y}, {1, 0}, white}, {{x, y + size}, {0, 1}, white},
                  {{x + size, y + size}, {1, 1}, white}};
    c.indices = {0, 3, 1, 2, 3, 0};
    return c;
}

class HueGardenPicturesGl : public testsupport::RuntimeTest {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(testsupport::OpenOffscreenGlContext(kScreen, kScreen, &error)) << "no GL ES 3 context: " << error;
        ASSERT_TRUE(engine::Graphics::Init(kScreen, kScreen, true));
        Rt().AddSystem(engine::FramePhase::Render, [] { engine::Graphics::RenderFrame(); });
    }
    void TearDown() override {
        engine::CurrentUiDrawList().Clear();
        engine::Graphics::Shutdown();
    }
};

TEST_F(HueGardenPicturesGl, EveryPictureFilledFromItsMasksUnderItsLineArt) {
    std::vector<HueGardenPictureSummary> pictures;
    std::map<std::string, Bytes> files;
    for (GeneratedFile& file : BuildHueGardenFiles(&pictures)) files[file.path] = std::move(file.bytes);
    ASSERT_EQ(pictures.size(), 16u);

    std::vector<std::shared_ptr<engine::Texture2D>> textures;
    auto& list = engine::CurrentUiDrawList();
    list.Clear();
    list.commands.push_back(Quad(0, 0, kScreen, nullptr));  // white paper
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        SCOPED_TRACE(pictures[i].name);
        // Any folder that lists the picture holds the same files.
        std::string folder;
        for (const auto& [path, bytes] : files)
            if (folder.empty() && path.ends_with("/Json/" + pictures[i].name + ".zip"))
                folder = path.substr(0, path.size() - pictures[i].name.size() - 9);
        ASSERT_FALSE(folder.empty());
        textures.push_back(Texture(Shrink(Filled(pictures[i], files, folder))));
        textures.push_back(Texture(Shrink(Decode(files.at(folder + "LineDraft/" + pictures[i].name + ".png")))));
        const int column = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        const float x = static_cast<float>(kGap + column * (kCell + kGap));
        const float y = static_cast<float>(kScreen - (kGap + row * (kCell + kGap)) - kCell);  // rows from the top
        list.commands.push_back(Quad(x, y, kCell, textures[textures.size() - 2].get()));
        list.commands.push_back(Quad(x, y, kCell, textures.back().get()));
    }
    Frames(1);
    const engine::PixelReadback read = engine::Graphics::ReadScreen();
    const testing::Screenshot shot{read.width, read.height, read.Pixels32()};
    ASSERT_EQ(shot.width, kScreen);

    // Upright: the first picture (a daisy meadow) has its sky at the top of
    // its cell and its grass at the bottom.
    auto at = [&](int x, int yFromTop) { return shot.pixels[static_cast<std::size_t>(kScreen - 1 - yFromTop) * kScreen + x]; };
    const Color32 sky = at(kGap + 40, kGap + 60), grass = at(kGap + 128, kGap + 240);
    EXPECT_GT(sky.b, sky.r) << "sky at the top";
    EXPECT_GT(grass.g, grass.b) << "grass at the bottom";
    EXPECT_GT(grass.g, grass.r);

    const std::vector<std::uint8_t> png =
        engine::codec::EncodePng(shot.width, shot.height, shot.pixels, engine::codec::PngChannels::Rgb);
    const std::filesystem::path output = std::filesystem::path(TESSELKA_UI_OUTPUT_DIR) / "huegarden_pictures.png";
    std::filesystem::create_directories(output.parent_path());
    ASSERT_TRUE(engine::storage::WriteFileAtomic(output, png)) << output;
    const std::filesystem::path reference = std::filesystem::path(TESSELKA_UI_REFERENCE_DIR) / "huegarden_pictures.png";
    const char* update = std::getenv("TESSELKA_UPDATE_UI_REFERENCES");
    if (update && std::string(update) == "1") {
        std::filesystem::create_directories(reference.parent_path());
        ASSERT_TRUE(engine::storage::WriteFileAtomic(reference, png)) << reference;
    }
    const auto expectedBytes = engine::storage::ReadFile(reference);
    ASSERT_TRUE(expectedBytes.has_value()) << "no reference picture " << reference << "; what was drawn is in " << output;
    const auto expected = engine::codec::DecodeImage(*expectedBytes);
    ASSERT_TRUE(expected.has_value()) << reference;
    EXPECT_TRUE(testing::MatchesReference(shot, *expected)) << "compare " << output << " with " << reference;
}

}  // namespace
}  // namespace tesselka::content
