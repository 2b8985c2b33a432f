// What a texture keeps on the CPU once it is on the GPU, and which of its
// pixels the GPU copy still lacks.

#include <gtest/gtest.h>

#include "engine/render/Texture2D.h"
#include "tests/support/TestRuntime.h"

namespace {

using engine::Color32;
using engine::Texture2D;

constexpr Color32 kRed{255, 0, 0, 255};

TEST(TextureMemory, GivingThePixelsUpLeavesTheSizeAndReadsNothing) {
    testsupport::LogCapture log(engine::LogType::Error);
    Texture2D texture(300, 200);
    texture.SetPixel32(4, 5, kRed);
    EXPECT_EQ(texture.CpuBytes(), 300u * 200u * 4u);
    texture.Apply(false, true);  // no GL here: nothing could draw the pixels either

    EXPECT_FALSE(texture.IsReadable());
    EXPECT_EQ(texture.CpuBytes(), 0u);
    EXPECT_EQ(texture.Width(), 300);
    EXPECT_EQ(texture.Height(), 200);
    EXPECT_TRUE(texture.Pixels32().empty());
    EXPECT_EQ(texture.GetPixel32(4, 5), (Color32{0, 0, 0, 0}));
    texture.SetPixel32(4, 5, kRed);
    EXPECT_TRUE(texture.GetPixels().empty());
    ASSERT_EQ(log.Messages().size(), 1u) << "one line per texture, not one per read";
    EXPECT_TRUE(log.Contains("gave its pixels up"));

    // A new content makes it readable again.
    texture.Reinitialize(2, 2);
    EXPECT_TRUE(texture.IsReadable());
    texture.SetPixel32(1, 1, kRed);
    EXPECT_EQ(texture.GetPixel32(1, 1), kRed);
}

TEST(TextureMemory, SinglePixelWritesGrowTheDirtyRectangleOtherWritesDirtyTheWhole) {
    Texture2D texture(8, 8);
    EXPECT_TRUE(texture.Dirty().whole) << "never uploaded";
    texture.MarkUploaded();
    EXPECT_FALSE(texture.Dirty().whole);
    EXPECT_EQ(texture.Dirty().base, texture.Revision());

    texture.SetPixel32(2, 6, kRed);
    texture.SetPixel32(5, 1, kRed);
    texture.SetPixel32(3, 3, kRed);
    texture.Apply();  // an Apply after pixel writes adds nothing to upload
    const Texture2D::DirtyRegion& dirty = texture.Dirty();
    EXPECT_FALSE(dirty.whole);
    EXPECT_EQ(dirty.xMin, 2);
    EXPECT_EQ(dirty.xMax, 5);
    EXPECT_EQ(dirty.yMin, 1);
    EXPECT_EQ(dirty.yMax, 6);
    EXPECT_NE(dirty.base, texture.Revision());
    texture.SetPixel32(8, 8, kRed);  // outside: not a change
    EXPECT_EQ(texture.Dirty().xMax, 5);

    texture.MarkUploaded();
    std::span<Color32> raw = texture.MutablePixels32();
    raw[0] = kRed;
    texture.Apply();
    EXPECT_TRUE(texture.Dirty().whole);

    texture.MarkUploaded();
    const std::vector<engine::Color> block(4, engine::Color{1, 0, 0, 1});
    texture.SetPixels(0, 0, 2, 2, block);
    EXPECT_TRUE(texture.Dirty().whole);

    texture.MarkUploaded();
    texture.SetFilter(engine::FilterMode::Point);
    EXPECT_TRUE(texture.Dirty().whole) << "a new sampler goes with a whole upload";
}

}  // namespace
