// The built application's my works and photos pages played by its script
// option (saved_pages.script beside this file) on a data folder seeded by
// the content generator: the photos tab; on my works a work tapped,
// Delete, confirmed, and its tile gone; on photos a photo with a work
// deleted, and its work still first on my works. The store's files are
// read back afterwards; the screenshots show each step.
//
// What was drawn is kept under TESSELKA_APP_OUTPUT_DIR/saved_pages/ to look at.

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "engine/codec/Image.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "src/core/settings/AppPathsConfig.h"
#include "src/core/works/SavedWorksList.h"
#include "tests/support/TestRuntime.h"

namespace {

namespace fs = std::filesystem;

class SavedPagesScript : public testsupport::RuntimeTest {};

// The pages' part of the screen, between the top bar and the tab bar
// (rows bottom first).
std::vector<engine::Color32> PageArea(const engine::codec::DecodedImage& image) {
    std::vector<engine::Color32> area;
    for (int y = 80; y < 880; ++y) {
        for (int x = 0; x < image.width; ++x) area.push_back(image.pixels[static_cast<std::size_t>(y * image.width + x)]);
    }
    return area;
}

TEST_F(SavedPagesScript, DeletesTakeTilesOffTheirPagesAndAPhotoKeepsItsWork) {
    const fs::path run = Folder() / "run";
    const fs::path data = run / "data";
    fs::create_directories(run);
    const fs::path logFile = run / "log.txt";
    const std::string seed = "'" + std::string(TESSELKA_CONTENT_GENERATOR) + "' --seed-works '" + data.string() +
                             "' >'" + (run / "seed.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(seed.c_str()), 0) << "seeding failed; see " << run / "seed.txt";

    // What the store holds before: the photo's work is the newest.
    engine::storage::Paths::SetDataFolder(data);
    tesselka::AppPathsConfig::Init();
    std::vector<std::string> before;
    std::string photoWork;
    {
        tesselka::SavedWorksList store;
        store.Init();
        before = store.GetSaves();
        ASSERT_EQ(before.size(), 5u);
        photoWork = store.LastSaveOfImageId("photo_sunset").value_or("");
        ASSERT_EQ(before.front(), photoWork);
        ASSERT_EQ(store.GetPhotos().size(), 2u);
    }
    const std::string penguin = before[2];

    const fs::path script = fs::path(TESSELKA_APP_SCRIPTS_DIR) / "saved_pages.script";
    const std::string command = "cd '" + run.string() + "' && '" + TESSELKA_EXECUTABLE + "' --headless --script '" +
                                script.string() + "' --data-dir '" + data.string() + "' >'" + logFile.string() +
                                "' 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the application failed (status " << status << "); its log is " << logFile;
    const std::string log = engine::storage::ReadTextFile(logFile, 64 * 1024 * 1024).value_or("");
    EXPECT_NE(log.find("My works: deleted the saved work " + penguin), std::string::npos) << logFile;
    EXPECT_NE(log.find("Photos: deleted the photo photo_sunset"), std::string::npos) << logFile;

    // The penguin's work is gone; the sunset left the photo list, its work stayed.
    {
        tesselka::AppPathsConfig::Init();
        tesselka::SavedWorksList store;
        store.Init();
        std::vector<std::string> expected = before;
        std::erase(expected, penguin);
        EXPECT_EQ(store.GetSaves(), expected);
        const tesselka::PhotoList photos = store.GetPhotos();
        ASSERT_EQ(photos.size(), 1u);
        EXPECT_EQ(photos.front().Id, "photo_flower");
        EXPECT_TRUE(store.LoadById(photoWork));
        EXPECT_TRUE(fs::exists(fs::path(tesselka::AppPathsConfig::DownloadsPath()) / "photo_sunset.png"))
            << "the photo's picture stays for its work";
    }

    const fs::path kept = fs::path(TESSELKA_APP_OUTPUT_DIR) / "saved_pages";
    fs::create_directories(kept);
    std::map<std::string, engine::codec::DecodedImage> shots;
    for (const char* name : {"photos.png", "my_works.png", "works_sheet.png", "works_delete_dialog.png",
                             "works_deleted.png", "photo_sheet.png", "photo_deleted.png", "works_after_photo.png"}) {
        SCOPED_TRACE(name);
        const auto bytes = engine::storage::ReadFile(run / name);
        ASSERT_TRUE(bytes.has_value()) << "no screenshot " << name;
        ASSERT_TRUE(engine::storage::WriteFileAtomic(kept / name, *bytes));
        auto image = engine::codec::DecodeImage(*bytes);
        ASSERT_TRUE(image.has_value());
        ASSERT_EQ(image->width, 540);
        ASSERT_EQ(image->height, 960);
        shots[name] = std::move(*image);
    }
    const auto same = [&](const char* a, const char* b) { return PageArea(shots[a]) == PageArea(shots[b]); };
    EXPECT_FALSE(same("photos.png", "my_works.png"));
    EXPECT_FALSE(same("my_works.png", "works_sheet.png")) << "the big preview and the sheet";
    EXPECT_FALSE(same("works_sheet.png", "works_delete_dialog.png"));
    EXPECT_FALSE(same("my_works.png", "works_deleted.png")) << "the tile is gone";
    EXPECT_FALSE(same("photos.png", "photo_deleted.png")) << "the photo is gone";
    EXPECT_TRUE(same("works_deleted.png", "works_after_photo.png")) << "deleting the photo kept its work";
}

}  // namespace
