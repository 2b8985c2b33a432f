#pragma once
// For the tests that play the built application by its script option
// (tests/app/*.script): seed a fresh data folder, run
//   tesselka --headless --script <script> --data-dir <data>
// from a run folder (where the script's screenshots land and the log is
// written), then read back the log, the screenshots and the data folder.
// Every screenshot read is also kept under TESSELKA_APP_OUTPUT_DIR to look
// at after the run.
//
//   class GardenScript : public testsupport::RuntimeTest {};
//
//   TEST_F(GardenScript, ATapFillsTheSky) {
//       testsupport::ScriptedPlay play(Folder() / "run", Folder() / "run" / "data", "garden");
//       ASSERT_TRUE(testsupport::SeedSettings(play.Data(), testsupport::kSeenTutorial));
//       ASSERT_TRUE(play.Run("garden.script", {"--huegarden-url", url}));
//       ASSERT_TRUE(testsupport::FindInOrder(play.Log(), {"opens as New", "Workbook opens"}));
//       std::map<std::string, engine::codec::DecodedImage> shots;
//       ASSERT_TRUE(play.ReadShots({"board.png", "filled.png"}, shots));
//       EXPECT_NE(shots["board.png"].pixels, shots["filled.png"].pixels);
//   }

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/codec/Image.h"
#include "engine/storage/Files.h"

namespace testsupport {

// The size of the application's window, so of every screenshot it takes.
inline constexpr int kAppScreenWidth = 540;
inline constexpr int kAppScreenHeight = 960;

// The stored value of a player who has seen the tutorial: the first
// picture opened shows its board rather than the tutorial over it.
inline constexpr std::string_view kSeenTutorial = R"("tutorial":{"s":"1"})";

// Writes <data>/settings.json in the settings store's own format with the
// given values (`"key":{"s":"text"}`, `"key":{"i":1}`, `"key":{"f":0}`,
// joined by commas), as a player's earlier sessions would have left them.
::testing::AssertionResult SeedSettings(const std::filesystem::path& data, std::string_view values);

// Fills <data> with the content generator's sample works and photos; what
// the generator says goes to `report`.
::testing::AssertionResult SeedWorks(const std::filesystem::path& data, const std::filesystem::path& report);

// Finds each line in `text` after the one before, from `at`, and leaves
// `at` just past the last one found (so a caller may go on from there).
::testing::AssertionResult FindInOrder(const std::string& text, const std::vector<std::string>& lines,
                                       std::size_t& at);
::testing::AssertionResult FindInOrder(const std::string& text, const std::vector<std::string>& lines);

// The analytics the application wrote to <data>/analytics.jsonl, a line
// each; a missing file or a line that is not JSON fails the test.
std::vector<nlohmann::json> AnalyticsLines(const std::filesystem::path& data);

// The analytics' events (the lines of kind "event"), in order; the other
// lines left out, and read as AnalyticsLines reads them.
std::vector<nlohmann::json> AnalyticsEvents(const std::filesystem::path& data);

// The values of the events called `name`, in order (an event with no value
// gives an empty one).
std::vector<std::string> ValuesOf(const std::vector<nlohmann::json>& events, const std::string& name);

// The plain files of `folder` (none when it is missing), in no set order.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder);

// <data>/settings.json parsed; nothing when it is missing or not JSON.
std::optional<nlohmann::json> StoredSettings(const std::filesystem::path& data);

// One play of the built application on one data folder. A test may play
// several scripts one after another on the same data folder with one
// ScriptedPlay per run folder.
class ScriptedPlay {
public:
    // `kept` names the folder below TESSELKA_APP_OUTPUT_DIR that keeps the
    // screenshots, each under `keptPrefix` + its name (a test that plays
    // the same script twice keeps both runs apart by the prefix).
    ScriptedPlay(std::filesystem::path run, std::filesystem::path data, std::string kept, std::string keptPrefix = "");

    const std::filesystem::path& Folder() const { return m_run; }
    const std::filesystem::path& Data() const { return m_data; }
    std::filesystem::path LogFile() const { return m_run / "log.txt"; }

    // Runs the script of tests/app with more options after the data folder
    // (each passed as one argument); fails, naming the script, the exit
    // status and the log, unless the application exits with 0. A step
    // that finds nothing to act on also fails the run.
    //
    // The desktop gallery stand-in writes into the run folder unless the
    // seeded settings point it elsewhere: with no folder set, it would
    // fall back to the user's own pictures folder.
    ::testing::AssertionResult Run(const std::string& script, const std::vector<std::string>& options = {}) const;

    // The log of the run (empty when there is none).
    std::string Log() const;

    // The bytes of a screenshot the script took, kept; fails when the
    // script took none by that name or it could not be kept.
    ::testing::AssertionResult Keep(const std::string& name, engine::storage::Bytes& bytes) const;
    // A screenshot kept and decoded; an empty picture (and a failure) when
    // it is missing, unreadable or not of the window's size.
    engine::codec::DecodedImage Shot(const std::string& name) const;
    // The screenshots, each kept, decoded and of the window's size, by name;
    // fails at the first that is not.
    ::testing::AssertionResult ReadShots(const std::vector<std::string>& names,
                                         std::map<std::string, engine::codec::DecodedImage>& shots) const;

private:
    ::testing::AssertionResult ReadShot(const std::string& name, engine::codec::DecodedImage& image) const;

    std::filesystem::path m_run;
    std::filesystem::path m_data;
    std::filesystem::path m_kept;
    std::string m_keptPrefix;
};

// Reading a screenshot as the player sees it. Pictures are stored bottom
// row first; a point off the picture reads as transparent black.
engine::Color32 PixelAt(const engine::codec::DecodedImage& image, int x, int yFromBottom);
engine::Color32 PixelFromTop(const engine::codec::DecodedImage& image, int x, int yFromTop);

// Whether each channel of `a` lies within `maxDifference` levels of `b`
// (a drawn colour is blended at edges; a JPEG shifts it further).
bool Near(engine::Color32 a, engine::Color32 b, int maxDifference);

// The rows of the library's pages, between its top bar and its tab bar:
// the top bar's countdown moves with the wall clock, so two screenshots
// of the same page differ there. Empty for a picture not of the window's
// size.
std::vector<engine::Color32> PageArea(const engine::codec::DecodedImage& image);

}  // namespace testsupport
