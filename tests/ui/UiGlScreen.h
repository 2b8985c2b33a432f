#pragma once
// For the UI screenshot tests: a hidden offscreen SDL window of phone
// proportions with an OpenGL ES 3.0 context (opened once per process and
// kept), the renderer drawing each frame, and comparison of what was drawn
// against reference pictures.
//
// What a test draws is written to TESSELKA_UI_OUTPUT_DIR/<name>.png. With
// TESSELKA_UPDATE_UI_REFERENCES=1 in the environment it also replaces the
// reference in TESSELKA_UI_REFERENCE_DIR (look at it before keeping it).

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/codec/Image.h"
#include "engine/render/Graphics.h"
#include "engine/render/UiDrawList.h"
#include "engine/storage/Files.h"
#include "tests/support/GlContext.h"
#include "tests/support/TestRuntime.h"

namespace tesselka::testing {

constexpr int kScreenWidth = 540;
constexpr int kScreenHeight = 960;

inline bool OpenUiGlContext(std::string& error) {
    return testsupport::OpenOffscreenGlContext(kScreenWidth, kScreenHeight, &error);
}

struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<engine::Color32> pixels;  // bottom row first
};

// Compares two pictures: equal sizes, and every channel of every pixel
// within `tolerance`, except for at most `outliers` of the pixels (text
// edges may differ a little between Mesa builds).
inline ::testing::AssertionResult SimilarPictures(const Screenshot& actual, const engine::codec::DecodedImage& expected,
                                                  int tolerance = 3, double outliers = 0.002) {
    if (actual.width != expected.width || actual.height != expected.height) {
        return ::testing::AssertionFailure() << "size " << actual.width << "x" << actual.height << " is not "
                                             << expected.width << "x" << expected.height;
    }
    std::size_t off = 0;
    int worst = 0;
    for (std::size_t i = 0; i < actual.pixels.size(); ++i) {
        const engine::Color32 a = actual.pixels[i], e = expected.pixels[i];
        const int d = std::max({std::abs(a.r - e.r), std::abs(a.g - e.g), std::abs(a.b - e.b), std::abs(a.a - e.a)});
        worst = std::max(worst, d);
        if (d > tolerance) ++off;
    }
    if (static_cast<double>(off) <= outliers * static_cast<double>(actual.pixels.size())) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << off << " pixels differ by more than " << tolerance << " (worst " << worst
                                         << ")";
}

class UiGlTest : public testsupport::RuntimeTest {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(OpenUiGlContext(error)) << "no GL ES 3 context: " << error;
        ASSERT_TRUE(engine::Graphics::Init(kScreenWidth, kScreenHeight, true));
        Rt().AddSystem(engine::FramePhase::Render, [] { engine::Graphics::RenderFrame(); });
    }
    void TearDown() override {
        engine::CurrentUiDrawList().Clear();
        engine::Graphics::Shutdown();
    }

    static Screenshot Grab() {
        const engine::PixelReadback read = engine::Graphics::ReadScreen();
        return {read.width, read.height, read.Pixels32()};
    }

    // Writes the picture and compares it with its reference.
    static void ExpectMatchesReference(const Screenshot& shot, const std::string& name) {
        const std::vector<std::uint8_t> png = engine::codec::EncodePng(shot.width, shot.height, shot.pixels);
        const std::filesystem::path output = std::filesystem::path(TESSELKA_UI_OUTPUT_DIR) / (name + ".png");
        std::filesystem::create_directories(output.parent_path());
        ASSERT_TRUE(engine::storage::WriteFileAtomic(output, png)) << output;

        const std::filesystem::path reference = std::filesystem::path(TESSELKA_UI_REFERENCE_DIR) / (name + ".png");
        const char* update = std::getenv("TESSELKA_UPDATE_UI_REFERENCES");
        if (update && std::string(update) == "1") {
            std::filesystem::create_directories(reference.parent_path());
            ASSERT_TRUE(engine::storage::WriteFileAtomic(reference, png)) << reference;
        }
        const auto expectedBytes = engine::storage::ReadFile(reference);
        ASSERT_TRUE(expectedBytes.has_value())
            << "no reference picture " << reference << "; what was drawn is in " << output;
        const auto expected = engine::codec::DecodeImage(*expectedBytes);
        ASSERT_TRUE(expected.has_value()) << reference;
        EXPECT_TRUE(SimilarPictures(shot, *expected)) << name << ": compare " << output << " with " << reference;
    }
};

}  // namespace tesselka::testing
