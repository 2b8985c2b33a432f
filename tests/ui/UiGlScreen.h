#pragma once
// For the UI screenshot tests: a hidden offscreen SDL window of phone
// proportions with an OpenGL ES 3.0 context (opened once per process and
// kept), the renderer drawing each frame, and comparison of what was drawn
// against reference pictures by the rule of ScreenshotRule.h.
//
// What a test draws is written to TESSELKA_UI_OUTPUT_DIR/<name>.png. With
// TESSELKA_UPDATE_UI_REFERENCES=1 in the environment it also replaces the
// reference in TESSELKA_UI_REFERENCE_DIR (look at it before keeping it);
// record references as ctest runs the tests, one process per test:
//   TESSELKA_UPDATE_UI_REFERENCES=1 ctest --test-dir <build> -R UiScreens

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/codec/Image.h"
#include "engine/render/Graphics.h"
#include "engine/render/UiDrawList.h"
#include "engine/storage/Files.h"
#include "tests/support/GlContext.h"
#include "tests/support/TestRuntime.h"
#include "tests/ui/ScreenshotRule.h"

namespace tesselka::testing {

constexpr int kScreenWidth = 540;
constexpr int kScreenHeight = 960;

inline bool OpenUiGlContext(std::string& error) {
    return testsupport::OpenOffscreenGlContext(kScreenWidth, kScreenHeight, &error);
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
        EXPECT_TRUE(MatchesReference(shot, *expected)) << name << ": compare " << output << " with " << reference;
    }
};

}  // namespace tesselka::testing
