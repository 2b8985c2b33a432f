// The built application plays HueGarden's daily sign-in and a banner tap
// from a script: the doubled reward is paid once through the rewarded
// video of the desktop ads stand-in (20 diamonds on the first day, "Sign"
// sent with the day's value and then "sign_double"), and the tapped banner
// reports its name. Its screenshots are kept under
// TESSELKA_APP_OUTPUT_DIR/huegarden_sign_in/ to look at.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/storage/Files.h"
#include "tests/support/TestRuntime.h"

namespace {

namespace fs = std::filesystem;

std::vector<nlohmann::json> Events(const fs::path& data) {
    std::vector<nlohmann::json> events;
    const auto text = engine::storage::ReadTextFile(data / "analytics.jsonl");
    EXPECT_TRUE(text.has_value()) << "no analytics.jsonl in " << data;
    if (!text) return events;
    std::size_t start = 0;
    while (start < text->size()) {
        std::size_t end = text->find('\n', start);
        if (end == std::string::npos) end = text->size();
        const std::string line = text->substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        auto parsed = nlohmann::json::parse(line, nullptr, false);
        EXPECT_FALSE(parsed.is_discarded()) << line;
        if (!parsed.is_discarded() && parsed.value("kind", "") == "event") events.push_back(std::move(parsed));
    }
    return events;
}

std::vector<std::string> ValuesOf(const std::vector<nlohmann::json>& events, const std::string& name) {
    std::vector<std::string> values;
    for (const auto& e : events)
        if (e.value("name", "") == name) values.push_back(e.value("value", ""));
    return values;
}

class HueGardenSignInScript : public testsupport::RuntimeTest {};

TEST_F(HueGardenSignInScript, TheDoubledSignInIsPaidOnceAndABannerTapReportsItsName) {
    const fs::path run = Folder() / "run";
    const fs::path data = run / "data";
    fs::create_directories(data);
    const fs::path script = fs::path(TESSELKA_APP_SCRIPTS_DIR) / "huegarden_sign_in.script";
    const std::string command = "cd '" + run.string() + "' && '" + TESSELKA_EXECUTABLE + "' --headless --script '" +
                                script.string() + "' --data-dir '" + data.string() + "' >'" +
                                (run / "log.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    const auto log = engine::storage::ReadTextFile(run / "log.txt");
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the application failed (status " << status << "); its log:\n" << log.value_or("");

    const auto events = Events(data);
    EXPECT_EQ(ValuesOf(events, "Sign"), (std::vector<std::string>{"sign_first", "sign_double"})) << log.value_or("");
    EXPECT_EQ(ValuesOf(events, "video"), (std::vector<std::string>{"video_success "}));
    // The strip's first banner (the banner map's order) jumps to the discover page.
    EXPECT_EQ(ValuesOf(events, "banner_click"), (std::vector<std::string>{"banner_discover"}));
    EXPECT_EQ(ValuesOf(events, "item"), (std::vector<std::string>{"item_f"}));

    const auto settingsText = engine::storage::ReadTextFile(data / "settings.json");
    ASSERT_TRUE(settingsText.has_value());
    const auto settings = nlohmann::json::parse(*settingsText, nullptr, false);
    ASSERT_FALSE(settings.is_discarded());
    EXPECT_EQ(settings.value("values", nlohmann::json::object())["NumberOfDiamonds"].value("i", -1), 20) << *settingsText;

    const fs::path kept = fs::path(TESSELKA_APP_OUTPUT_DIR) / "huegarden_sign_in";
    fs::create_directories(kept);
    for (const char* name : {"sign_in_open.png", "sign_in_doubled.png", "banners.png", "banner_tapped.png"}) {
        const auto bytes = engine::storage::ReadFile(run / name);
        ASSERT_TRUE(bytes.has_value()) << "no screenshot " << name;
        ASSERT_TRUE(engine::storage::WriteFileAtomic(kept / name, *bytes));
    }
}

}  // namespace
