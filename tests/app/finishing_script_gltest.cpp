// The built application played by its script option (finishing.script
// beside this file) on a data folder seeded with works: a completed work
// opened from its library tile goes through the completion plate to the
// filter window, gets another filter, a pinch and a drag, and goes on to
// the share window, which saves it (the rendered JPEG in Images/ and a copy
// in the work's gallery album) and shares it; OK saves the work with its
// filter and framing and goes back to the library.
//
// What was drawn is kept under TESSELKA_APP_OUTPUT_DIR/finishing/ to look at.

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/codec/Image.h"
#include "engine/storage/Files.h"
#include "tests/support/TestRuntime.h"

namespace {

namespace fs = std::filesystem;

class FinishingScript : public testsupport::RuntimeTest {};

TEST_F(FinishingScript, AFinishedWorkIsFilteredFramedSavedSharedAndKept) {
    const fs::path run = Folder() / "run";
    const fs::path data = run / "data";
    const fs::path gallery = run / "gallery";
    fs::create_directories(run);
    const std::string seed = "'" + std::string(TESSELKA_CONTENT_GENERATOR) + "' --seed-works '" + data.string() +
                             "' >'" + (run / "seed.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(seed.c_str()), 0) << "seeding failed; see " << (run / "seed.txt");
    // The gallery stand-in keeps its albums inside the test's folder.
    ASSERT_TRUE(engine::storage::WriteFileAtomic(
        data / "settings.json",
        R"({"values":{"host.gallery.folder":{"s":")" + gallery.string() + R"("},"tutorial":{"s":"1"}},"version":1})"));
    const fs::path script = fs::path(TESSELKA_APP_SCRIPTS_DIR) / "finishing.script";
    const fs::path logFile = run / "log.txt";
    const std::string command = "cd '" + run.string() + "' && '" + TESSELKA_EXECUTABLE + "' --headless --script '" +
                                script.string() + "' --data-dir '" + data.string() + "' >'" + logFile.string() +
                                "' 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the application failed (status " << status << "); its log is " << logFile;

    // One rendered picture, an 800 x 800 JPEG named by the work's identifier.
    std::vector<fs::path> images;
    for (const auto& entry : fs::directory_iterator(data / "Images")) images.push_back(entry.path());
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].extension(), ".png");
    const std::string saveId = images[0].stem().string();
    const auto bytes = engine::storage::ReadFile(images[0]);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(engine::codec::DetectImageFormat(*bytes), engine::codec::ImageFormat::Jpeg);
    const auto rendered = engine::codec::DecodeImage(*bytes);
    ASSERT_TRUE(rendered.has_value());
    EXPECT_EQ(rendered->width, 800);
    EXPECT_EQ(rendered->height, 800);

    // The album of the work holds one copy named by the capture pattern.
    std::vector<fs::path> copies;
    for (const auto& entry : fs::directory_iterator(gallery / saveId)) copies.push_back(entry.path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].filename().string().rfind("Capture_", 0), 0u);
    EXPECT_EQ(copies[0].extension(), ".jpg");

    const std::string log = engine::storage::ReadTextFile(logFile, 64 * 1024 * 1024).value_or("");
    EXPECT_NE(log.find("DesktopActivity: share image/jpeg"), std::string::npos) << logFile;
    EXPECT_TRUE(fs::exists(data / "Shared" / (saveId + ".png")));

    const fs::path kept = fs::path(TESSELKA_APP_OUTPUT_DIR) / "finishing";
    fs::create_directories(kept);
    for (const char* name : {"plate.png", "filter.png", "filter_swiped.png", "filter_framed.png", "share.png",
                             "share_saved.png", "share_shared.png", "back_in_library.png"}) {
        SCOPED_TRACE(name);
        const auto shot = engine::storage::ReadFile(run / name);
        ASSERT_TRUE(shot.has_value());
        EXPECT_TRUE(engine::storage::WriteFileAtomic(kept / name, *shot));
    }
    const auto filter = engine::storage::ReadFile(run / "filter.png");
    const auto swiped = engine::storage::ReadFile(run / "filter_swiped.png");
    const auto framed = engine::storage::ReadFile(run / "filter_framed.png");
    EXPECT_NE(filter, swiped);
    EXPECT_NE(swiped, framed);
    EXPECT_TRUE(engine::storage::WriteFileAtomic(kept / "render.jpg", *bytes));
}

}  // namespace
