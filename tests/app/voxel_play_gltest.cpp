// The built application played by its own script option through a visit to
// the 3D workbook (tests/app/voxel_play.script), on a fresh data folder:
// from the library it opens the flat stripes model, taps right and wrong,
// brushes a row with a held press, orbits, pinches, turns the wheel and
// switches the bulb; the 30-s wait autosaves, back goes to the library,
// the work continues where it stopped, brushing completes it, the plate
// shows and OK saves and opens the share window. The version-200 windmill
// and the 20,000-cube valley open. Then the saved work is checked: its
// record completed with every cube's flag set and a 400 x 400 JPEG preview
// showing the model's colours, one completion counted.
//
// What was drawn is kept under TESSELKA_APP_OUTPUT_DIR/voxel_play/.

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/codec/Image.h"
#include "engine/storage/Files.h"
#include "src/core/serial/Serializer.h"
#include "src/core/works/SavedWorkData3D.h"
#include "tests/support/TestRuntime.h"

namespace {

namespace fs = std::filesystem;

engine::codec::DecodedImage Shot(const fs::path& run, const fs::path& kept, const std::string& name) {
    const auto bytes = engine::storage::ReadFile(run / name);
    EXPECT_TRUE(bytes.has_value()) << "no screenshot " << name;
    if (!bytes) return {};
    EXPECT_TRUE(engine::storage::WriteFileAtomic(kept / name, *bytes));
    auto image = engine::codec::DecodeImage(*bytes);
    EXPECT_TRUE(image.has_value()) << name;
    return image.value_or(engine::codec::DecodedImage{});
}

// Pixels near this colour (within a few levels: the snapshot is a JPEG).
std::size_t Near(const engine::codec::DecodedImage& image, engine::Color32 colour, int tolerance) {
    std::size_t n = 0;
    for (const engine::Color32 c : image.pixels)
        n += std::abs(c.r - colour.r) <= tolerance && std::abs(c.g - colour.g) <= tolerance &&
             std::abs(c.b - colour.b) <= tolerance;
    return n;
}

class VoxelPlay : public testsupport::RuntimeTest {};

TEST_F(VoxelPlay, AVisitColorsAutosavesContinuesCompletesAndTheLargeModelsOpen) {
    const fs::path run = Folder() / "run";
    const fs::path data = run / "data";
    fs::create_directories(data);
    // A player who has seen the tutorial: the model opens without it over it.
    ASSERT_TRUE(engine::storage::WriteFileAtomic(data / "settings.json",
                                                 std::string_view(R"({"values":{"tutorial":{"s":"1"}},"version":1})")));
    const fs::path script = fs::path(TESSELKA_APP_SCRIPTS_DIR) / "voxel_play.script";
    const std::string command = "cd '" + run.string() + "' && '" + TESSELKA_EXECUTABLE + "' --headless --script '" +
                                script.string() + "' --data-dir '" + data.string() + "' >'" +
                                (run / "log.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the application failed or a step found nothing to act on (status " << status << "); its log is "
        << (run / "log.txt");

    const fs::path kept = fs::path(TESSELKA_APP_OUTPUT_DIR) / "voxel_play";
    fs::create_directories(kept);
    const auto opened = Shot(run, kept, "opened.png");
    const auto taps = Shot(run, kept, "taps.png");
    const auto brush = Shot(run, kept, "brush.png");
    const auto orbit = Shot(run, kept, "orbit.png");
    const auto zoomed = Shot(run, kept, "zoomed.png");
    const auto bulbOff = Shot(run, kept, "bulb_off.png");
    const auto bulbOn = Shot(run, kept, "bulb_on.png");
    const auto libraryAgain = Shot(run, kept, "library_again.png");
    const auto reopened = Shot(run, kept, "reopened.png");
    const auto plate = Shot(run, kept, "plate.png");
    const auto share = Shot(run, kept, "share.png");
    const auto libraryDone = Shot(run, kept, "library_done.png");
    const auto windmill = Shot(run, kept, "windmill.png");
    const auto valley = Shot(run, kept, "valley.png");
    ASSERT_FALSE(HasFailure());
    // Each step shows something new on the screen.
    EXPECT_NE(taps.pixels, opened.pixels) << "the right tap colored a cube";
    EXPECT_NE(brush.pixels, taps.pixels) << "the brush colored the row";
    EXPECT_NE(orbit.pixels, brush.pixels) << "the orbit turned the model";
    EXPECT_NE(zoomed.pixels, orbit.pixels) << "the pinch and the wheel zoomed";
    EXPECT_NE(bulbOff.pixels, zoomed.pixels) << "the bulb went off";
    EXPECT_NE(bulbOn.pixels, bulbOff.pixels) << "and on again";
    EXPECT_NE(libraryAgain.pixels, bulbOn.pixels) << "back in the library";
    EXPECT_NE(plate.pixels, reopened.pixels) << "the plate shows";
    EXPECT_NE(share.pixels, plate.pixels) << "OK opened the share window";
    EXPECT_NE(windmill.pixels, libraryDone.pixels) << "the windmill opened";
    EXPECT_NE(valley.pixels, windmill.pixels) << "the valley opened";
    // The continued work shows the first visit's paint: the coral bottom row
    // (cube (3, 0) at (237, 385)).
    const engine::Color32 coral = brush.pixels[static_cast<std::size_t>(237 + 385 * brush.width)];
    EXPECT_EQ(reopened.pixels[static_cast<std::size_t>(237 + 385 * reopened.width)], coral);
    EXPECT_NE(opened.pixels[static_cast<std::size_t>(237 + 385 * opened.width)], coral);

    // The stripes' record: completed, every flag set, a JPEG preview of the model.
    std::shared_ptr<tesselka::SavedWorkData3D> stripes;
    int records = 0;
    for (const auto& entry : fs::directory_iterator(data / "Worked")) {
        if (entry.path().extension() != ".dat") continue;
        ++records;
        auto work = std::dynamic_pointer_cast<tesselka::SavedWorkData3D>(
            tesselka::Serializer::LoadFromFile<tesselka::ISavedWorkData>(entry.path().string()));
        ASSERT_NE(work, nullptr) << entry.path();
        if (work->GetImageInfo() && work->GetImageInfo()->Id == std::optional<std::string>("vox_stripes")) stripes = work;
    }
    EXPECT_EQ(records, 3) << "the stripes, the windmill and the valley, each saved once at leaving";
    ASSERT_NE(stripes, nullptr);
    EXPECT_TRUE(stripes->Completed());
    EXPECT_EQ(stripes->Progress(), std::vector<bool>(64, true));
    EXPECT_TRUE(engine::storage::WriteFileAtomic(kept / "preview.jpg", stripes->Preview()));
    const auto preview = engine::codec::DecodeImage(stripes->Preview());
    ASSERT_TRUE(preview.has_value()) << "the preview is a JPEG";
    EXPECT_EQ(preview->width, 400);
    EXPECT_EQ(preview->height, 400);
    // Coral and cream faces, a large share of each.
    EXPECT_GT(Near(*preview, {195, 75, 65, 255}, 24), 10000u);
    EXPECT_GT(Near(*preview, {210, 203, 180, 255}, 24), 10000u);

    // One completion counted.
    const auto settingsBytes = engine::storage::ReadFile(data / "settings.json");
    ASSERT_TRUE(settingsBytes.has_value());
    const auto settings = nlohmann::json::parse(settingsBytes->begin(), settingsBytes->end(), nullptr, false);
    ASSERT_FALSE(settings.is_discarded());
    EXPECT_EQ(settings["values"]["completedNum"]["i"], 1);
}

}  // namespace
