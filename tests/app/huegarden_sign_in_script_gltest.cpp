// The built application plays HueGarden's daily sign-in and a banner tap
// from a script: the doubled reward is paid once through the rewarded
// video of the desktop ads stand-in (20 diamonds on the first day, "Sign"
// sent with the day's value and then "sign_double"), and the tapped banner
// reports its name. Its screenshots are kept under
// TESSELKA_APP_OUTPUT_DIR/huegarden_sign_in/ to look at.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/storage/Files.h"
#include "tests/support/TestRuntime.h"
#include "tests/support/app/ScriptedPlay.h"

namespace {

namespace fs = std::filesystem;

// The analytics' events, the other lines left out.
std::vector<nlohmann::json> Events(const fs::path& data) {
    std::vector<nlohmann::json> events;
    for (nlohmann::json& line : testsupport::AnalyticsLines(data)) {
        if (line.value("kind", "") == "event") events.push_back(std::move(line));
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
    testsupport::ScriptedPlay play(Folder() / "run", Folder() / "run" / "data", "huegarden_sign_in");
    const fs::path& data = play.Data();
    ASSERT_TRUE(play.Run("huegarden_sign_in.script")) << ":\n" << play.Log();
    const std::string log = play.Log();

    const auto events = Events(data);
    EXPECT_EQ(ValuesOf(events, "Sign"), (std::vector<std::string>{"sign_first", "sign_double"})) << log;
    EXPECT_EQ(ValuesOf(events, "video"), (std::vector<std::string>{"video_success "}));
    // The strip's fourth banner (the catalog file's order) jumps to the discover page.
    EXPECT_EQ(ValuesOf(events, "banner_click"), (std::vector<std::string>{"banner_discover"}));
    EXPECT_EQ(ValuesOf(events, "item"), (std::vector<std::string>{"item_f"}));

    const auto settingsText = engine::storage::ReadTextFile(data / "settings.json");
    ASSERT_TRUE(settingsText.has_value());
    const auto settings = nlohmann::json::parse(*settingsText, nullptr, false);
    ASSERT_FALSE(settings.is_discarded());
    EXPECT_EQ(settings.value("values", nlohmann::json::object())["NumberOfDiamonds"].value("i", -1), 20) << *settingsText;

    for (const char* name : {"sign_in_open.png", "sign_in_doubled.png", "banners.png", "banner_tapped.png"}) {
        engine::storage::Bytes bytes;
        ASSERT_TRUE(play.Keep(name, bytes));
    }
}

}  // namespace
