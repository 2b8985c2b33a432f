// Textures and sprites of the built-in folder by resource path.

#include "engine/render/Resources.h"

#include <gtest/gtest.h>

#include "engine/codec/Image.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "tests/support/TestRuntime.h"

namespace {

using engine::Color32;
using engine::Resources;

// Points the built-in resource folder at a directory under the test's own Folder() and empties the
// Resources cache on both sides of each test. Loaded textures are kept by path, so without this a
// test could get an object loaded by an earlier one.
class ResourcesTest : public testsupport::RuntimeTest {
protected:
    ResourcesTest() {
        engine::storage::Paths::SetBuiltinFolder(Folder() / "builtin");
        Resources::UnloadAll();
    }
    ~ResourcesTest() override {
        Resources::UnloadAll();
        engine::storage::Paths::SetBuiltinFolder({});
    }
    // Takes rows from the bottom up: entry y * width + x becomes pixel (x, y). It returns void
    // because the ASSERT macros need that, and a failed one leaves only this helper, not the test
    // that called it.
    void WritePng(const std::string& relative, int width, int height, const std::vector<Color32>& bottomFirst) {
        const auto file = Folder() / "builtin" / relative;
        ASSERT_TRUE(engine::storage::CreateDirectories(file.parent_path()));
        ASSERT_TRUE(engine::storage::WriteFileAtomic(file, engine::codec::EncodePng(width, height, bottomFirst)));
    }
};

TEST_F(ResourcesTest, ATextureIsDecodedOnceBottomRowFirstAndStaysReadable) {
    const Color32 red{255, 0, 0, 255}, clear{0, 0, 0, 0};
    WritePng("art/number_one.png", 2, 2, {red, clear, clear, {0, 0, 255, 128}});
    auto texture = Resources::LoadTexture("art/number_one");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 2);
    EXPECT_EQ(texture->Height(), 2);
    EXPECT_TRUE(texture->IsReadable());
    EXPECT_EQ(texture->GetPixel32(0, 0), red);
    EXPECT_EQ(texture->GetPixel32(1, 1), (Color32{0, 0, 255, 128})) << "alpha kept";
    EXPECT_EQ(texture->Name(), "art/number_one");

    // A changed file is not read again: the first load stands.
    WritePng("art/number_one.png", 1, 1, {red});
    EXPECT_EQ(Resources::LoadTexture("art/number_one"), texture);

    auto sprite = Resources::LoadSprite("art/number_one");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texture(), texture);
    EXPECT_EQ(Resources::LoadSprite("art/number_one"), sprite);
    EXPECT_FLOAT_EQ(sprite->pivot().x, 0.5f);
    EXPECT_FLOAT_EQ(sprite->bounds().size().x, 0.02f) << "2 pixels at 100 per unit";
}

TEST_F(ResourcesTest, PathsOutsideTheFolderMissingFilesAndBrokenPicturesGiveNothing) {
    testsupport::LogCapture log(engine::LogType::Error);
    const auto folder = Folder() / "builtin";
    ASSERT_TRUE(engine::storage::CreateDirectories(folder));
    ASSERT_TRUE(engine::storage::WriteFileAtomic(folder / "not_png.png", std::string_view("GIF89a")));
    // A valid PNG one pixel wider than the limit, so its size alone makes it unusable.
    WritePng("wide.png", Resources::kMaxSide + 1, 1, std::vector<Color32>(Resources::kMaxSide + 1));
    // This lands in Folder() itself, one level above the built-in folder, so the file does exist
    // and a null result must come from refusing the path.
    WritePng("../outside.png", 1, 1, {Color32{}});

    for (const char* path : {"missing", "not_png", "wide", "../outside", "/etc/passwd", ""}) {
        EXPECT_EQ(Resources::LoadTexture(path), nullptr) << path;
        EXPECT_EQ(Resources::LoadSprite(path), nullptr) << path;
    }
    // Twelve loads give six lines: the sprite load that follows the texture load of the same path
    // adds none.
    EXPECT_EQ(log.Messages().size(), 6u) << "one line per path";
    EXPECT_TRUE(log.Contains("not a resource path"));
    EXPECT_TRUE(log.Contains("no texture at resource path 'missing'"));
    EXPECT_TRUE(log.Contains("not a usable PNG"));
}

}  // namespace
