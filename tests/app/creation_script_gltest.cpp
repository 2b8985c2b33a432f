// The built application's create-from-photo played by its script option
// (creation.script beside this file) through the library's photos page, on
// a data folder seeded by the content generator with the generated sample
// camera and gallery: the photos tab; the new-photo tile, which opens the
// camera preview already pixelated; a snapshot, a pinch, a drag, the wheel
// and the slider; OK, which writes Downloaded/<id>.png (N x N, at most M
// colours), records the photo in "myphotos.bin" and opens it in the 2D
// workbook as a new work; back, and the photo is listed; then the
// gallery's landscape.jpg confirmed twice with the same crop and slider,
// which gives the same pixels twice; last, the tile tapped twice opens one
// window, which one back key closes.
//
// What was drawn is kept under TESSELKA_APP_OUTPUT_DIR/creation/ to look at.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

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

class CreationScript : public testsupport::RuntimeTest {};

// The sample cameras and gallery, and a player who has seen the tutorial,
// so the new photo opens on its board rather than under the tutorial.
std::string SettingsValues(const fs::path& generated) {
    return R"("host.camera.folder":{"s":")" + (generated / "camera").string() + R"("},"host.gallery.folder":{"s":")" +
           (generated / "gallery").string() + R"("},"host.gallery.pick":{"s":"landscape.jpg"},)" +
           R"("host.camera.frame_seconds":{"f":0},)" + std::string(testsupport::kSeenTutorial);
}

// The photos the log reports saved, in order, with their sources.
std::vector<std::pair<std::string, std::string>> SavedPhotos(const std::string& log) {
    const std::string saved = "CreationWindow: photo ";
    std::vector<std::pair<std::string, std::string>> photos;
    for (std::size_t at = log.find(saved); at != std::string::npos; at = log.find(saved, at + 1)) {
        const std::string id = log.substr(at + saved.size(), 36);
        const std::size_t from = at + saved.size() + id.size() + std::string(" saved from ").size();
        photos.emplace_back(id, log.substr(from, log.find('\n', from) - from));
    }
    return photos;
}

TEST_F(CreationScript, APhotoMadeOnThePhotosPageIsSavedOpenedAsNewAndListed) {
    const fs::path generated = fs::path(TESSELKA_EXECUTABLE).parent_path().parent_path() / "generated";
    ASSERT_TRUE(fs::exists(generated / "camera" / "rear_1.jpg")) << "the build generates the sample photos";
    testsupport::ScriptedPlay play(Folder() / "run", Folder() / "run" / "data", "creation");
    const fs::path& data = play.Data();
    ASSERT_TRUE(testsupport::SeedWorks(data, play.Folder() / "seed.txt"));
    ASSERT_TRUE(testsupport::SeedSettings(data, SettingsValues(generated)));

    engine::storage::Paths::SetDataFolder(data);
    tesselka::AppPathsConfig::Init();
    std::vector<std::string> seededPhotos;
    {
        tesselka::SavedWorksList store;
        store.Init();
        for (const tesselka::PhotoInfo& photo : store.GetPhotos()) seededPhotos.push_back(photo.Id);
        ASSERT_EQ(seededPhotos.size(), 2u);
    }

    ASSERT_TRUE(play.Run("creation.script"));
    const std::string log = play.Log();

    // The snapshot first, then the gallery's picture twice, each under a new name.
    const auto saved = SavedPhotos(log);
    ASSERT_EQ(saved.size(), 3u) << "photos saved; see " << play.LogFile();
    EXPECT_EQ(saved[0].second, "Camera");
    EXPECT_EQ(saved[1].second, "Album");
    EXPECT_EQ(saved[2].second, "Album");
    const std::string id = saved[0].first;
    EXPECT_NE(saved[1].first, id);
    EXPECT_NE(saved[2].first, saved[1].first);
    // Each opens at once in the 2D workbook as a new work.
    std::size_t at = 0;
    for (const auto& [photo, source] : saved) {
        ASSERT_TRUE(testsupport::FindInOrder(log,
                                             {"CreationWindow: photo " + photo, "Photos: " + photo + " opens as New",
                                              "Workbook opens [ImageInfo: Id=" + photo},
                                             at))
            << " of " << play.LogFile();
    }

    // The grid picture: N x N with at most the colours the slider allows.
    const auto png = engine::storage::ReadFile(data / "Downloaded" / (id + ".png"));
    ASSERT_TRUE(png) << "no Downloaded/" << id << ".png";
    const auto picture = engine::codec::DecodeImage(*png);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, picture->height);
    const int n = picture->width;
    EXPECT_GT(n, 30) << "the slider was moved up from the middle";
    EXPECT_LE(n, 40);
    // N = int(40 v) puts v below (N + 1) / 40; M = int(15 + 35 (v - 0.5) / 0.5).
    const int maxColours = static_cast<int>(15.0 + 35.0 * ((n + 1) / 40.0 - 0.5) / 0.5);
    std::set<std::uint32_t> colours;
    for (const engine::Color32 c : picture->pixels) colours.insert(c.r | c.g << 8 | c.b << 16);
    EXPECT_LE(static_cast<int>(colours.size()), maxColours);
    EXPECT_GT(colours.size(), 5u) << "a photo, not a flat picture";

    // The same gallery picture with the same crop and slider: the same pixels.
    const auto first = engine::storage::ReadFile(data / "Downloaded" / (saved[1].first + ".png"));
    const auto second = engine::storage::ReadFile(data / "Downloaded" / (saved[2].first + ".png"));
    ASSERT_TRUE(first && second);
    const auto firstPicture = engine::codec::DecodeImage(*first);
    const auto secondPicture = engine::codec::DecodeImage(*second);
    ASSERT_TRUE(firstPicture && secondPicture);
    EXPECT_EQ(firstPicture->width, 30) << "the slider in the middle";
    EXPECT_EQ(firstPicture->width, secondPicture->width);
    EXPECT_EQ(firstPicture->pixels, secondPicture->pixels);

    // The photo list: the seeded photos, then the new ones in the order made.
    {
        tesselka::AppPathsConfig::Init();
        tesselka::SavedWorksList store;
        store.Init();
        std::vector<std::string> ids;
        for (const tesselka::PhotoInfo& photo : store.GetPhotos()) ids.push_back(photo.Id);
        std::vector<std::string> expected = seededPhotos;
        for (const auto& [photo, source] : saved) expected.push_back(photo);
        EXPECT_EQ(ids, expected);
    }

    std::map<std::string, engine::codec::DecodedImage> shots;
    const char* names[] = {"photos.png",  "camera.png", "snapshot.png",      "pinched.png",
                           "dragged.png", "wheeled.png", "slider.png",       "board.png",
                           "photos_listed.png", "gallery.png", "gallery_board.png", "gallery_again.png",
                           "photos_all.png", "creation_closed.png", "library.png"};
    ASSERT_TRUE(play.ReadShots({std::begin(names), std::end(names)}, shots));
    // Every step up to the board changed what the player sees.
    for (std::size_t i = 1; i < 8; ++i) {
        EXPECT_NE(shots[names[i - 1]].pixels, shots[names[i]].pixels) << names[i - 1] << " -> " << names[i];
    }
    const auto same = [&](const char* a, const char* b) {
        return testsupport::PageArea(shots[a]) == testsupport::PageArea(shots[b]);
    };
    EXPECT_FALSE(same("photos.png", "photos_listed.png")) << "the new photo's tile";
    EXPECT_FALSE(same("photos_listed.png", "photos_all.png")) << "the gallery's photos' tiles";
    EXPECT_TRUE(same("gallery.png", "gallery_again.png")) << "the same pick shows the same crop";
    EXPECT_TRUE(same("photos_all.png", "creation_closed.png")) << "one back closes the window opened by a double tap";
    EXPECT_FALSE(same("creation_closed.png", "library.png")) << "the next back goes to the library";
}

}  // namespace
