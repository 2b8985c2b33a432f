// The built application enters HueGarden through the script's scene step
// and its root object receives rewarded-video answers from the host: a
// diamond reward that no video was asked for, and a hint video that failed
// to load. The failure is recorded in the analytics and nothing is paid.
// The run starts from a fresh data folder; its screenshots are kept under
// TESSELKA_APP_OUTPUT_DIR/huegarden/ to look at.
//
// The catalog played through its script (huegarden_catalog.script) against
// the loopback server: the loading overlay, album pages, a swipe, an album
// tab, the themes and discover pages and a tap that opens a picture; then
// the same play again on the same data folder, its thumbnails drawn from
// the download cache with no line art asked of the server.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/codec/Image.h"
#include "engine/codec/Md5.h"
#include "engine/storage/Files.h"
#include "tests/support/TestRuntime.h"
#include "tests/support/app/ScriptedPlay.h"
#include "tools/server/ContentServer.h"

namespace {

namespace fs = std::filesystem;

using testsupport::AnalyticsLines;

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
    testsupport::ScriptedPlay play(Folder() / "run", Folder() / "run" / "data", "huegarden");
    const fs::path& data = play.Data();
    // A message step fails the run when no active object takes it, so a
    // clean exit also says that the HueGarden root object was there.
    ASSERT_TRUE(play.Run("huegarden.script")) << ":\n" << play.Log();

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

    std::map<std::string, engine::codec::DecodedImage> shots;
    ASSERT_TRUE(play.ReadShots({"before_huegarden.png", "huegarden.png"}, shots));
    // The scene step replaced the library grid.
    EXPECT_NE(shots["before_huegarden.png"].pixels, shots["huegarden.png"].pixels)
        << "the screen did not change when HueGarden was entered";
}


// The files of one kind ("LineDraft", "Json") of the served HueGarden
// content, as request paths.
std::vector<std::string> ContentPaths(const fs::path& content, const char* kind) {
    std::vector<std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator(content / "huegarden")) {
        if (!entry.is_regular_file() || entry.path().parent_path().filename() != kind) continue;
        paths.push_back(fs::relative(entry.path(), content).generic_string());
    }
    return paths;
}

// How many of the paths were asked for, and which.
int Requests(const tesselka::server::ContentServer& server, const std::vector<std::string>& paths, std::string* which) {
    int requests = 0;
    for (const std::string& path : paths) {
        const int count = server.RequestCount(path);
        requests += count;
        if (count > 0 && which) *which += " " + path;
    }
    return requests;
}

// One row of a screenshot (counted from the top), as a player sees it.
std::vector<engine::Color32> Row(const engine::codec::DecodedImage& image, int fromTop) {
    const auto start = static_cast<std::size_t>((image.height - 1 - fromTop) * image.width);
    return {image.pixels.begin() + static_cast<std::ptrdiff_t>(start),
            image.pixels.begin() + static_cast<std::ptrdiff_t>(start + static_cast<std::size_t>(image.width))};
}

TEST_F(HueGardenScript, TheCatalogPlaysItsPagesOpensAPictureAndDrawsFromTheCacheOnTheNextVisit) {
    const fs::path content = TESSELKA_CONTENT_DIR;
    tesselka::server::ContentServer server(content);
    ASSERT_TRUE(server.Start());
    const std::string url = server.BaseUrl() + "huegarden/";
    const std::vector<std::string> lineArt = ContentPaths(content, "LineDraft");
    const std::vector<std::string> descriptions = ContentPaths(content, "Json");
    ASSERT_FALSE(lineArt.empty()) << "no line art under " << content;

    const fs::path data = Folder() / "data";
    const char* names[] = {"hg_loading.png", "hg_sign_in.png",  "hg_album.png",         "hg_swiped.png", "hg_tab.png",
                           "hg_themes.png",  "hg_discover.png", "hg_discover_more.png", "hg_opened.png"};
    std::vector<std::string> cached;  // what the first visit left in the cache
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit));
        // Both visits keep their screenshots side by side, told apart by the visit.
        const testsupport::ScriptedPlay play(Folder() / ("run" + std::to_string(visit)), data, "huegarden",
                                             std::to_string(visit) + "_");
        server.ResetCounts();
        ASSERT_TRUE(play.Run("huegarden_catalog.script", {"--huegarden-url", url}));
        const std::string log = play.Log();

        std::map<std::string, engine::codec::DecodedImage> shots;
        ASSERT_TRUE(play.ReadShots({std::begin(names), std::end(names)}, shots));
        // Every step changed the screen.
        for (std::size_t i = 1; i + 1 < std::size(names); ++i)
            EXPECT_NE(shots[names[i - 1]].pixels, shots[names[i]].pixels) << names[i] << " is " << names[i - 1];
        // The overlay shades the top bar while the catalog loads; it is
        // gone on the album page. The tap opens the picture's board, which
        // counts its regions as it is set up.
        const int topBar = 40;
        EXPECT_NE(Row(shots["hg_loading.png"], topBar), Row(shots["hg_album.png"], topBar)) << "no loading overlay";
        EXPECT_NE(log.find("色块数量:"), std::string::npos) << "the tap did not open the board; log " << play.LogFile();

        const auto lines = AnalyticsLines(data);
        // The data folder keeps its analytics across visits: one open each.
        int played = 0;
        for (const auto& line : lines) played += line.dump().find("picture_playGame") != std::string::npos ? 1 : 0;
        EXPECT_EQ(played, visit) << "the open sent no \"picture\" event";

        // The first visit fetches the thumbnails' line art and the opened
        // picture's description; the second asks for nothing the first left
        // in the cache. (A thumbnail whose cell scrolled away before its
        // download ended is not cached, so a busy machine may leave some.)
        std::string asked;
        if (visit == 1) {
            const int lineArtRequests = Requests(server, lineArt, &asked);
            EXPECT_GT(lineArtRequests, 0) << "the first visit asked the server for no line art";
            EXPECT_EQ(Requests(server, descriptions, &asked), 1) << "asked:" << asked;
            for (const std::vector<std::string>* paths : {&lineArt, &descriptions}) {
                for (const std::string& path : *paths) {
                    if (fs::exists(data / "Cache" / engine::codec::Md5Hex(server.BaseUrl() + path))) cached.push_back(path);
                }
            }
            EXPECT_GE(static_cast<int>(cached.size()), lineArtRequests / 2 + 1) << "the first visit cached little of what it fetched";
        } else {
            EXPECT_EQ(Requests(server, cached, &asked), 0)
                << "the second visit asked the server for what the cache holds:" << asked;
        }
    }
    server.Stop();
}

}  // namespace
