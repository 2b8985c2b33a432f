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

#include <sys/wait.h>

#include <cstdlib>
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
#include "tools/server/ContentServer.h"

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


// Runs the built application on a script with the HueGarden content on the
// loopback server; true when it exited cleanly (the log says otherwise).
bool RunScript(const fs::path& run, const fs::path& data, const char* script, const std::string& hueGardenUrl,
               const fs::path& logFile) {
    const std::string command = "cd '" + run.string() + "' && '" + TESSELKA_EXECUTABLE + "' --headless --script '" +
                                (fs::path(TESSELKA_APP_SCRIPTS_DIR) / script).string() + "' --data-dir '" +
                                data.string() + "' --huegarden-url '" + hueGardenUrl + "' >'" + logFile.string() +
                                "' 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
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
    const fs::path kept = fs::path(TESSELKA_APP_OUTPUT_DIR) / "huegarden";
    fs::create_directories(kept);
    const char* names[] = {"hg_loading.png", "hg_sign_in.png",  "hg_album.png",         "hg_swiped.png", "hg_tab.png",
                           "hg_themes.png",  "hg_discover.png", "hg_discover_more.png", "hg_opened.png"};
    std::vector<std::string> cached;  // what the first visit left in the cache
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit));
        const fs::path run = Folder() / ("run" + std::to_string(visit));
        fs::create_directories(run);
        fs::create_directories(data);
        server.ResetCounts();
        const fs::path logFile = run / "log.txt";
        ASSERT_TRUE(RunScript(run, data, "huegarden_catalog.script", url, logFile))
            << "the application failed; its log is " << logFile;
        const std::string log = engine::storage::ReadTextFile(logFile, 64 * 1024 * 1024).value_or("");

        std::map<std::string, engine::codec::DecodedImage> shots;
        for (const char* name : names) {
            SCOPED_TRACE(name);
            const auto bytes = engine::storage::ReadFile(run / name);
            ASSERT_TRUE(bytes.has_value()) << "no screenshot " << name;
            ASSERT_TRUE(engine::storage::WriteFileAtomic(kept / (std::to_string(visit) + "_" + name), *bytes));
            auto image = engine::codec::DecodeImage(*bytes);
            ASSERT_TRUE(image.has_value());
            ASSERT_EQ(image->width, 540);
            ASSERT_EQ(image->height, 960);
            shots[name] = std::move(*image);
        }
        // Every step changed the screen.
        for (std::size_t i = 1; i + 1 < std::size(names); ++i)
            EXPECT_NE(shots[names[i - 1]].pixels, shots[names[i]].pixels) << names[i] << " is " << names[i - 1];
        // The overlay shades the top bar while the catalog loads; it is
        // gone on the album page. The tap opens the picture's board, which
        // counts its regions as it is set up.
        const int topBar = 40;
        EXPECT_NE(Row(shots["hg_loading.png"], topBar), Row(shots["hg_album.png"], topBar)) << "no loading overlay";
        EXPECT_NE(log.find("色块数量:"), std::string::npos) << "the tap did not open the board; log " << logFile;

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
