// The built application's create-from-photo window played by its script
// option (creation.script beside this file) on the generated sample camera
// and gallery: the camera preview already pixelated, a snapshot, a pinch, a
// drag, the wheel and the slider, then OK, which writes Downloaded/<id>.png
// (N x N, at most M colours), records the photo in "myphotos.bin" and
// opens it in the 2D workbook as a new work; then the same from the
// gallery's landscape.jpg.
//
// What was drawn is kept under TESSELKA_APP_OUTPUT_DIR/creation/ to look at.

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/codec/Image.h"
#include "engine/storage/Files.h"
#include "tests/support/TestRuntime.h"

namespace {

namespace fs = std::filesystem;

class CreationScript : public testsupport::RuntimeTest {};

std::string SettingsJson(const fs::path& generated) {
    return R"({"values":{"host.camera.folder":{"s":")" + (generated / "camera").string() +
           R"("},"host.gallery.folder":{"s":")" + (generated / "gallery").string() +
           R"("},"host.gallery.pick":{"s":"landscape.jpg"},"host.camera.frame_seconds":{"f":0}},"version":1})";
}

TEST_F(CreationScript, ASnapshotIsCroppedPixelatedSavedAndOpenedAsANewWork) {
    const fs::path generated = fs::path(TESSELKA_EXECUTABLE).parent_path().parent_path() / "generated";
    ASSERT_TRUE(fs::exists(generated / "camera" / "rear_1.jpg")) << "the build generates the sample photos";
    const fs::path run = Folder() / "run";
    const fs::path data = run / "data";
    fs::create_directories(data);
    ASSERT_TRUE(engine::storage::WriteFileAtomic(data / "settings.json", SettingsJson(generated)));
    const fs::path script = fs::path(TESSELKA_APP_SCRIPTS_DIR) / "creation.script";
    const fs::path logFile = run / "log.txt";
    const std::string command = "cd '" + run.string() + "' && '" + TESSELKA_EXECUTABLE + "' --headless --script '" +
                                script.string() + "' --data-dir '" + data.string() + "' >'" + logFile.string() +
                                "' 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the application failed (status " << status << "); its log is " << logFile;

    const std::string log = engine::storage::ReadTextFile(logFile, 64 * 1024 * 1024).value_or("");
    const std::string saved = "CreationHarness: photo ";
    const std::size_t at = log.find(saved);
    ASSERT_NE(at, std::string::npos) << "no photo saved; see " << logFile;
    const std::string id = log.substr(at + saved.size(), 36);
    EXPECT_NE(log.find(saved + id + " saved from Camera"), std::string::npos);
    EXPECT_NE(log.find("Workbook opens [ImageInfo: Id=" + id, at), std::string::npos) << logFile;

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

    // The gallery's photo comes second, under a new name.
    const std::size_t second = log.find(saved, at + 1);
    ASSERT_NE(second, std::string::npos) << "no photo saved from the gallery; see " << logFile;
    const std::string galleryId = log.substr(second + saved.size(), 36);
    EXPECT_NE(galleryId, id);
    EXPECT_NE(log.find(saved + galleryId + " saved from Album"), std::string::npos);
    EXPECT_TRUE(fs::exists(data / "Downloaded" / (galleryId + ".png")));

    const auto photos = engine::storage::ReadFile(data / "MyArt" / "myphotos.bin");
    ASSERT_TRUE(photos) << "no photo list";
    const std::string list(photos->begin(), photos->end());
    EXPECT_NE(list.find(id), std::string::npos);
    EXPECT_NE(list.find(galleryId), std::string::npos);

    const fs::path kept = fs::path(TESSELKA_APP_OUTPUT_DIR) / "creation";
    fs::create_directories(kept);
    std::map<std::string, engine::codec::DecodedImage> shots;
    const char* names[] = {"camera.png", "snapshot.png", "pinched.png", "dragged.png",
                           "wheeled.png", "slider.png",  "board.png",   "gallery.png"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const auto bytes = engine::storage::ReadFile(run / name);
        ASSERT_TRUE(bytes.has_value()) << "no screenshot " << name;
        ASSERT_TRUE(engine::storage::WriteFileAtomic(kept / name, *bytes));
        auto image = engine::codec::DecodeImage(*bytes);
        ASSERT_TRUE(image.has_value());
        shots[name] = std::move(*image);
    }
    // Every step changed what the player sees.
    for (std::size_t i = 1; i < std::size(names); ++i) {
        EXPECT_NE(shots[names[i - 1]].pixels, shots[names[i]].pixels) << names[i - 1] << " -> " << names[i];
    }
}

}  // namespace
