// The built application played by its script option (finishing.script
// beside this file) on a data folder seeded with works: a completed work
// opened from its library tile goes through the completion plate to the
// filter window, gets another filter, a pinch and a drag, and goes on to
// the share window, which saves it (the rendered JPEG in Images/ and a copy
// in the work's gallery album) and shares it; OK saves the work with its
// filter and framing and goes back to the library.
//
// What was drawn is kept under TESSELKA_APP_OUTPUT_DIR/finishing/ to look at.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/codec/Image.h"
#include "engine/storage/Files.h"
#include "tests/support/TestRuntime.h"
#include "tests/support/app/ScriptedPlay.h"

namespace {

namespace fs = std::filesystem;

class FinishingScript : public testsupport::RuntimeTest {};

TEST_F(FinishingScript, AFinishedWorkIsFilteredFramedSavedSharedAndKept) {
    testsupport::ScriptedPlay play(Folder() / "run", Folder() / "run" / "data", "finishing");
    const fs::path& data = play.Data();
    const fs::path gallery = play.Folder() / "gallery";
    ASSERT_TRUE(testsupport::SeedWorks(data, play.Folder() / "seed.txt"));
    // The gallery stand-in keeps its albums inside the test's folder.
    const std::string galleryFolder = R"("host.gallery.folder":{"s":")" + gallery.string() + R"("},)";
    ASSERT_TRUE(testsupport::SeedSettings(data, galleryFolder + std::string(testsupport::kSeenTutorial)));
    ASSERT_TRUE(play.Run("finishing.script"));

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

    EXPECT_NE(play.Log().find("DesktopActivity: share image/jpeg"), std::string::npos) << play.LogFile();
    EXPECT_TRUE(fs::exists(data / "Shared" / (saveId + ".png")));

    std::map<std::string, engine::storage::Bytes> shots;
    for (const char* name : {"plate.png", "filter.png", "filter_swiped.png", "filter_framed.png", "share.png",
                             "share_saved.png", "share_shared.png", "back_in_library.png"}) {
        ASSERT_TRUE(play.Keep(name, shots[name]));
    }
    EXPECT_NE(shots["filter.png"], shots["filter_swiped.png"]);
    EXPECT_NE(shots["filter_swiped.png"], shots["filter_framed.png"]);
    EXPECT_TRUE(
        engine::storage::WriteFileAtomic(fs::path(TESSELKA_APP_OUTPUT_DIR) / "finishing" / "render.jpg", *bytes));
}

}  // namespace
