// The render step's size rule and its answers without GL (the null back
// end reads black, so the bytes are a JPEG of the right size all the same).

#include <gtest/gtest.h>

#include "engine/codec/Image.h"
#include "engine/render/Camera.h"
#include "engine/runtime/GameObject.h"
#include "src/library/FreeImageSaver.h"
#include "tests/support/TestRuntime.h"

namespace {

using tesselka::FreeImageSaver;

// The longer side becomes maxSize and the other is scaled by the same factor and cut to a whole
// number: 2 * 100 / 3 = 66.67 gives 66. Small sizes are scaled up as well, so 1 x 1 becomes 800 x
// 800.
TEST(FreeImageSaverSize, TheLongerSideIsTheLargestAndTheOtherKeepsTheProportion) {
    struct Case {
        int width, height, maxSize;
        glm::ivec2 expected;
    };
    // A zero or negative side, or a largest size of zero, gives {0, 0}.
    const Case cases[] = {
        {800, 800, 800, {800, 800}}, {400, 400, 400, {400, 400}}, {1, 1, 800, {800, 800}},
        {1000, 500, 800, {800, 400}}, {500, 1000, 800, {400, 800}},
        {3, 2, 100, {100, 66}},  // the whole part of 66.67
        {2, 3, 100, {66, 100}},  {0, 800, 800, {0, 0}}, {800, 800, 0, {0, 0}}, {-4, 2, 100, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at most " + std::to_string(c.maxSize));
        EXPECT_EQ(FreeImageSaver::OutputSize(c.width, c.height, c.maxSize), c.expected);
    }
}

// Game objects and components need a running runtime, which the size rule above does without.
class FreeImageSaverStep : public testsupport::RuntimeTest {};

TEST_F(FreeImageSaverStep, TheVoxelWorkbooksCallGivesA400JpegAndNothingWithoutACamera) {
    auto* camera = engine::GameObject::Create("ModelCamera")->AddComponent<engine::Camera>();
    const std::vector<std::uint8_t> bytes =
        FreeImageSaver::MakePngFromOurVirtualThingy(400, 400, 400, 100.0f, camera, true);
    // The bytes are JPEG despite the function's name.
    ASSERT_EQ(engine::codec::DetectImageFormat(bytes), engine::codec::ImageFormat::Jpeg);
    const auto image = engine::codec::DecodeImage(bytes);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, 400);
    EXPECT_EQ(image->height, 400);
    // The camera must be handed back without a target, and the target itself must be gone.
    EXPECT_EQ(camera->targetTexture(), nullptr);
    EXPECT_TRUE(FreeImageSaver::LastRender().target.expired());

    testsupport::LogCapture quiet(engine::LogType::Error);
    // Without a camera there is nothing to draw with, and the answer is empty bytes.
    EXPECT_TRUE(FreeImageSaver::MakePngFromOurVirtualThingy(400, 400, 400, 1.0f, nullptr, false).empty());
    // A height of 0 has no valid output size, so a working camera does not help either.
    EXPECT_TRUE(FreeImageSaver::MakePngFromOurVirtualThingy(400, 0, 400, 1.0f, camera, false).empty());
}

}  // namespace
