// The built application's my works and photos pages played by its script
// option (saved_pages.script beside this file) on a data folder seeded by
// the content generator: the photos tab; on my works a work tapped,
// Delete, confirmed, and its tile gone; on photos a photo with a work
// deleted, and its work still first on my works. The store's files are
// read back afterwards; the screenshots show each step.
//
// What was drawn is kept under TESSELKA_APP_OUTPUT_DIR/saved_pages/ to look at.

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
#include "tests/support/app/ScriptedPlay.h"

namespace {

namespace fs = std::filesystem;

class SavedPagesScript : public testsupport::RuntimeTest {};

TEST_F(SavedPagesScript, DeletesTakeTilesOffTheirPagesAndAPhotoKeepsItsWork) {
    testsupport::ScriptedPlay play(Folder() / "run", Folder() / "run" / "data", "saved_pages");
    const fs::path& data = play.Data();
    ASSERT_TRUE(testsupport::SeedWorks(data, play.Folder() / "seed.txt"));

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

    ASSERT_TRUE(play.Run("saved_pages.script"));
    const std::string log = play.Log();
    EXPECT_NE(log.find("My works: deleted the saved work " + penguin), std::string::npos) << play.LogFile();
    EXPECT_NE(log.find("Photos: deleted the photo photo_sunset"), std::string::npos) << play.LogFile();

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

    std::map<std::string, engine::codec::DecodedImage> shots;
    ASSERT_TRUE(play.ReadShots({"photos.png", "my_works.png", "works_sheet.png", "works_delete_dialog.png",
                                "works_deleted.png", "photo_sheet.png", "photo_deleted.png", "works_after_photo.png"},
                               shots));
    const auto same = [&](const char* a, const char* b) {
        return testsupport::PageArea(shots[a]) == testsupport::PageArea(shots[b]);
    };
    EXPECT_FALSE(same("photos.png", "my_works.png"));
    EXPECT_FALSE(same("my_works.png", "works_sheet.png")) << "the big preview and the sheet";
    EXPECT_FALSE(same("works_sheet.png", "works_delete_dialog.png"));
    EXPECT_FALSE(same("my_works.png", "works_deleted.png")) << "the tile is gone";
    EXPECT_FALSE(same("photos.png", "photo_deleted.png")) << "the photo is gone";
    EXPECT_TRUE(same("works_deleted.png", "works_after_photo.png")) << "deleting the photo kept its work";
}

}  // namespace
