// The built application enters HueGarden through the script's scene step
// and its root object receives rewarded-video answers from the host: a
// diamond reward that no video was asked for, and a hint video that failed
// to load. The failure is recorded in the analytics and nothing is paid.
// The run starts from a fresh data folder; its screenshots are kept under
// TESSELKA_APP_OUTPUT_DIR/huegarden/ to look at.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/codec/Image.h"
#include "engine/storage/Files.h"
#include "tests/support/TestRuntime.h"

namespace {

namespace fs = std::filesystem;

// The analytics lines of a data folder, each parsed; a line that is not
// JSON fails the test.
std::vector<nlohmann::json> AnalyticsLines(const fs::path& data) {
    std::vector<nlohmann::json> lines;
    const auto text = engine::storage::ReadTextFile(data / "analytics.jsonl");
    EXPECT_TRUE(text.has_value()) << "no analytics.jsonl in " << data;
    if (!text) return lines;
    std::size_t start = 0;
    while (start < text->size()) {
        std::size_t end = text->find('\n', start);
        if (end == std::string::npos) end = text->size();
        const std::string line = text->substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        auto parsed = nlohmann::json::parse(line, nullptr, false);
        EXPECT_FALSE(parsed.is_discarded()) << line;
        if (!parsed.is_discarded()) lines.push_back(std::move(parsed));
    }
    return lines;
}

bool HasEvent(const std::vector<nlohmann::json>& lines, const std::string& name, const std::string& value) {
    for (const auto& line : lines) {
        if (line.value("kind", "") == "event" && line.value("name", "") == name && line.value("value", "") == value)
            return true;
    }
    return false;
}

bool HasEventNamed(const std::vector<nlohmann::json>& lines, const std::string& name) {
    for (const auto& line : lines) {
        if (line.value("kind", "") == "event" && line.value("name", "") == name) return true;
    }
    return false;
}

class HueGardenScript : public testsupport::RuntimeTest {};

TEST_F(HueGardenScript, UnaskedRewardPaysNothingAndAFailedVideoIsRecorded) {
    const fs::path run = Folder() / "run";
    const fs::path data = run / "data";
    fs::create_directories(data);
    const fs::path script = fs::path(TESSELKA_APP_SCRIPTS_DIR) / "huegarden.script";
    const std::string command = "cd '" + run.string() + "' && '" + TESSELKA_EXECUTABLE + "' --headless --script '" +
                                script.string() + "' --data-dir '" + data.string() + "' >'" +
                                (run / "log.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    const auto log = engine::storage::ReadTextFile(run / "log.txt");
    // A message step fails the run when no active object takes it, so a
    // clean exit also says that the HueGarden root object was there.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the application failed (status " << status << "); its log:\n" << log.value_or("");

    const auto lines = AnalyticsLines(data);
    EXPECT_TRUE(HasEvent(lines, "video", "video_fail")) << "the failed hint video is not recorded";
    EXPECT_FALSE(HasEvent(lines, "video", "video_success ")) << "a reward was paid";
    EXPECT_FALSE(HasEventNamed(lines, "Diamonds")) << "the diamond balance changed";

    // The balance is stored only once something reads or changes it; it
    // is nothing or zero, never the 20 of a paid video.
    const auto settingsText = engine::storage::ReadTextFile(data / "settings.json");
    if (settingsText) {
        const auto settings = nlohmann::json::parse(*settingsText, nullptr, false);
        ASSERT_FALSE(settings.is_discarded()) << *settingsText;
        const auto& values = settings.value("values", nlohmann::json::object());
        if (values.contains("NumberOfDiamonds")) {
            EXPECT_EQ(values["NumberOfDiamonds"].value("i", -1), 0) << *settingsText;
        }
    }

    const fs::path kept = fs::path(TESSELKA_APP_OUTPUT_DIR) / "huegarden";
    fs::create_directories(kept);
    std::vector<engine::codec::DecodedImage> shots;
    for (const char* name : {"before_huegarden.png", "huegarden.png"}) {
        SCOPED_TRACE(name);
        const auto bytes = engine::storage::ReadFile(run / name);
        ASSERT_TRUE(bytes.has_value()) << "no screenshot " << name;
        ASSERT_TRUE(engine::storage::WriteFileAtomic(kept / name, *bytes));
        auto image = engine::codec::DecodeImage(*bytes);
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(image->width, 540);
        EXPECT_EQ(image->height, 960);
        shots.push_back(std::move(*image));
    }
    // The scene step replaced the library grid.
    EXPECT_NE(shots[0].pixels, shots[1].pixels) << "the screen did not change when HueGarden was entered";
}

}  // namespace
