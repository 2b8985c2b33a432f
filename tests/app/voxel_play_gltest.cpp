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
#include "tests/support/app/ScriptedPlay.h"

namespace {

namespace fs = std::filesystem;

// Pixels near this colour (within a few levels: the snapshot is a JPEG).
std::size_t CountNear(const engine::codec::DecodedImage& image, engine::Color32 colour, int tolerance) {
    std::size_t n = 0;
    for (const engine::Color32 c : image.pixels) n += testsupport::Near(c, colour, tolerance) ? 1 : 0;
    return n;
}

class VoxelPlay : public testsupport::RuntimeTest {};

TEST_F(VoxelPlay, AVisitColorsAutosavesContinuesCompletesAndTheLargeModelsOpen) {
    testsupport::ScriptedPlay play(Folder() / "run", Folder() / "run" / "data", "voxel_play");
    const fs::path& data = play.Data();
    // A player who has seen the tutorial: the model opens without it over it.
    ASSERT_TRUE(testsupport::SeedSettings(data, testsupport::kSeenTutorial));
    ASSERT_TRUE(play.Run("voxel_play.script"));

    const auto opened = play.Shot("opened.png");
    const auto taps = play.Shot("taps.png");
    const auto brush = play.Shot("brush.png");
    const auto orbit = play.Shot("orbit.png");
    const auto zoomed = play.Shot("zoomed.png");
    const auto bulbOff = play.Shot("bulb_off.png");
    const auto bulbOn = play.Shot("bulb_on.png");
    const auto libraryAgain = play.Shot("library_again.png");
    const auto reopened = play.Shot("reopened.png");
    const auto plate = play.Shot("plate.png");
    const auto share = play.Shot("share.png");
    const auto libraryDone = play.Shot("library_done.png");
    const auto windmill = play.Shot("windmill.png");
    const auto valley = play.Shot("valley.png");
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
    const engine::Color32 coral = testsupport::PixelAt(brush, 237, 385);
    EXPECT_EQ(testsupport::PixelAt(reopened, 237, 385), coral);
    EXPECT_NE(testsupport::PixelAt(opened, 237, 385), coral);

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
    EXPECT_TRUE(engine::storage::WriteFileAtomic(fs::path(TESSELKA_APP_OUTPUT_DIR) / "voxel_play" / "preview.jpg", stripes->Preview()));
    const auto preview = engine::codec::DecodeImage(stripes->Preview());
    ASSERT_TRUE(preview.has_value()) << "the preview is a JPEG";
    EXPECT_EQ(preview->width, 400);
    EXPECT_EQ(preview->height, 400);
    // Coral and cream faces, a large share of each.
    EXPECT_GT(CountNear(*preview, {195, 75, 65, 255}, 24), 10000u);
    EXPECT_GT(CountNear(*preview, {210, 203, 180, 255}, 24), 10000u);

    // One completion counted.
    const auto stored = testsupport::StoredSettings(data);
    ASSERT_TRUE(stored.has_value()) << "no settings.json, or not JSON, in " << data;
    const nlohmann::json& settings = *stored;
    EXPECT_EQ(settings["values"]["completedNum"]["i"], 1);
}

}  // namespace
