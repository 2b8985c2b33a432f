/*
 * Plays the built application as a child process through the shell and turns what it leaves on
 * disk into values a test can check. A test seeds a data folder, calls Run, then reads the log,
 * the analytics, the settings or the screenshots. Screenshots pass through Keep, which copies the
 * file to the output folder, and ReadShot, which decodes it and checks its size; the pixel helpers
 * work on the result. Failures come back as assertion results or are recorded as test failures,
 * not thrown on purpose.
 */
#include "tests/support/app/ScriptedPlay.h"

#include <sys/wait.h>

#include <cstdlib>
#include <utility>

namespace testsupport {

namespace fs = std::filesystem;

namespace {

// A log of a long play runs to a few megabytes; far more means a loop.
constexpr std::uintmax_t kMaxLogBytes = 64 * 1024 * 1024;

// Quoted for the shell; the paths of a test hold no quote of their own.
std::string Quoted(const std::string& text) { return "'" + text + "'"; }

}  // namespace

::testing::AssertionResult SeedSettings(const fs::path& data, std::string_view values) {
    fs::create_directories(data);
    // The values are pasted in unchecked, so they must already be valid JSON members.
    // kSeenTutorial gives {"values":{"tutorial":{"s":"1"}},"version":1}, and an empty string gives
    // an empty values object.
    const std::string text = R"({"values":{)" + std::string(values) + R"(},"version":1})";
    if (!engine::storage::WriteFileAtomic(data / "settings.json", text)) {
        return ::testing::AssertionFailure() << "could not write " << data / "settings.json";
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult SeedWorks(const fs::path& data, const fs::path& report) {
    fs::create_directories(report.parent_path());
    // The output is redirected before 2>&1, so errors land in the report as well.
    const std::string command = Quoted(TESSELKA_CONTENT_GENERATOR) + " --seed-works " + Quoted(data.string()) + " >" +
                                Quoted(report.string()) + " 2>&1";
    const int status = std::system(command.c_str());
    if (status != 0) return ::testing::AssertionFailure() << "seeding failed; see " << report;
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult FindInOrder(const std::string& text, const std::vector<std::string>& lines,
                                       std::size_t& at) {
    for (const std::string& line : lines) {
        const std::size_t found = text.find(line, at);
        if (found == std::string::npos) {
            return ::testing::AssertionFailure() << "\"" << line << "\" after offset " << at;
        }
        // The next search starts one character after the start of this match, so a line listed
        // twice needs two occurrences. A match at offset 10 sends the next search to 11. When a
        // line is missing, `at` stays where the search for it began.
        at = found + 1;
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult FindInOrder(const std::string& text, const std::vector<std::string>& lines) {
    std::size_t at = 0;
    return FindInOrder(text, lines, at);
}

std::vector<nlohmann::json> AnalyticsLines(const fs::path& data) {
    std::vector<nlohmann::json> lines;
    const auto text = engine::storage::ReadTextFile(data / "analytics.jsonl");
    EXPECT_TRUE(text.has_value()) << "no analytics.jsonl in " << data;
    if (!text) return lines;
    std::size_t start = 0;
    while (start < text->size()) {
        std::size_t end = text->find('\n', start);
        // A last line without a newline ends at the end of the text; start then becomes size + 1
        // and the loop stops.
        if (end == std::string::npos) end = text->size();
        const std::string line = text->substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        // The false turns exceptions off: bad JSON comes back as a discarded value, which fails
        // the test here while the remaining lines are still read.
        auto parsed = nlohmann::json::parse(line, nullptr, false);
        EXPECT_FALSE(parsed.is_discarded()) << line;
        if (!parsed.is_discarded()) lines.push_back(std::move(parsed));
    }
    return lines;
}

std::vector<nlohmann::json> AnalyticsEvents(const fs::path& data) {
    std::vector<nlohmann::json> events;
    // The returned vector lives until the loop ends and belongs to nobody else, so its elements
    // can be moved out.
    for (nlohmann::json& line : AnalyticsLines(data)) {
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

std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    // With the error_code overload a missing folder yields an end iterator instead of an
    // exception, so the loop does not run.
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file()) files.push_back(entry.path());
    return files;
}

std::optional<nlohmann::json> StoredSettings(const fs::path& data) {
    const auto text = engine::storage::ReadTextFile(data / "settings.json");
    if (!text) return std::nullopt;
    auto parsed = nlohmann::json::parse(*text, nullptr, false);
    // Unlike AnalyticsLines, this records no test failure; the caller decides what a missing or
    // broken file means.
    if (parsed.is_discarded()) return std::nullopt;
    return parsed;
}

ScriptedPlay::ScriptedPlay(fs::path run, fs::path data, std::string kept, std::string keptPrefix)
    : m_run(std::move(run)),
      m_data(std::move(data)),
      m_kept(fs::path(TESSELKA_APP_OUTPUT_DIR) / kept),
      m_keptPrefix(std::move(keptPrefix)) {}

::testing::AssertionResult ScriptedPlay::Run(const std::string& script, const std::vector<std::string>& options) const {
    fs::create_directories(m_run);
    fs::create_directories(m_data);
    // The cd makes the run folder the application's working directory, and XDG_PICTURES_DIR is set
    // for this one command, leaving the test's own environment unchanged. Each path and option is
    // quoted separately, so spaces do not split it.
    std::string command = "cd " + Quoted(m_run.string()) + " && XDG_PICTURES_DIR=" +
                          Quoted((m_run / "Pictures").string()) + " " + Quoted(TESSELKA_EXECUTABLE) +
                          " --headless --script " + Quoted((fs::path(TESSELKA_APP_SCRIPTS_DIR) / script).string()) +
                          " --data-dir " + Quoted(m_data.string());
    for (const std::string& option : options) command += " " + Quoted(option);
    command += " >" + Quoted(LogFile().string()) + " 2>&1";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code: on Linux an exit code of 1 arrives as
    // 256, and that raw number is what the failure message shows. WIFEXITED comes first because
    // WEXITSTATUS means something only for a process that exited by itself, not one ended by a
    // signal.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << script << ": the application failed or a step found nothing to act on"
                                         << " (status " << status << "); its log is " << LogFile();
}

std::string ScriptedPlay::Log() const { return engine::storage::ReadTextFile(LogFile(), kMaxLogBytes).value_or(""); }

::testing::AssertionResult ScriptedPlay::Keep(const std::string& name, engine::storage::Bytes& bytes) const {
    auto read = engine::storage::ReadFile(m_run / name);
    if (!read) return ::testing::AssertionFailure() << "no screenshot " << m_run / name;
    fs::create_directories(m_kept);
    if (!engine::storage::WriteFileAtomic(m_kept / (m_keptPrefix + name), *read)) {
        return ::testing::AssertionFailure() << "could not keep " << name << " in " << m_kept;
    }
    // Moved only after the copy was written, so on failure the caller's bytes are left as they
    // were.
    bytes = std::move(*read);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult ScriptedPlay::ReadShot(const std::string& name, engine::codec::DecodedImage& image) const {
    engine::storage::Bytes bytes;
    // The file is kept before it is decoded, so a picture that fails the checks below can still be
    // looked at.
    if (auto kept = Keep(name, bytes); !kept) return kept;
    auto decoded = engine::codec::DecodeImage(bytes);
    if (!decoded) return ::testing::AssertionFailure() << name << " is no picture";
    if (decoded->width != kAppScreenWidth || decoded->height != kAppScreenHeight) {
        return ::testing::AssertionFailure() << name << " is " << decoded->width << " x " << decoded->height
                                             << ", not the window's " << kAppScreenWidth << " x " << kAppScreenHeight;
    }
    image = std::move(*decoded);
    return ::testing::AssertionSuccess();
}

engine::codec::DecodedImage ScriptedPlay::Shot(const std::string& name) const {
    engine::codec::DecodedImage image;
    // A failure is recorded without stopping the test, and the caller gets a default image.
    EXPECT_TRUE(ReadShot(name, image));
    return image;
}

::testing::AssertionResult ScriptedPlay::ReadShots(const std::vector<std::string>& names,
                                                   std::map<std::string, engine::codec::DecodedImage>& shots) const {
    for (const std::string& name : names) {
        // shots[name] creates the entry before the read, so the name that fails is left in the map
        // with a default image, and the names after it are not read.
        if (auto read = ReadShot(name, shots[name]); !read) return read;
    }
    return ::testing::AssertionSuccess();
}

engine::Color32 PixelAt(const engine::codec::DecodedImage& image, int x, int yFromBottom) {
    if (x < 0 || x >= image.width || yFromBottom < 0 || yFromBottom >= image.height) return {};
    // Rows lie one after another from the bottom: in a picture 540 wide, x 10 in row 2 is pixel 10
    // + 2 * 540 = 1090.
    return image.pixels[static_cast<std::size_t>(x + yFromBottom * image.width)];
}

engine::Color32 PixelFromTop(const engine::codec::DecodedImage& image, int x, int yFromTop) {
    // In a picture 960 high, row 0 from the top is row 959 from the bottom. Row 960 becomes -1,
    // which PixelAt answers with transparent black.
    return PixelAt(image, x, image.height - 1 - yFromTop);
}

bool Near(engine::Color32 a, engine::Color32 b, int maxDifference) {
    // Testing both differences avoids an absolute value: 250 and 253 are close at a maxDifference
    // of 3, but not at 2. Alpha is not compared.
    const auto close = [maxDifference](int p, int q) { return p - q <= maxDifference && q - p <= maxDifference; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

std::vector<engine::Color32> PageArea(const engine::codec::DecodedImage& image) {
    constexpr int kTabBarTop = 80, kTopBarBottom = 880;  // rows from the bottom
    std::vector<engine::Color32> area;
    if (image.width != kAppScreenWidth || image.height != kAppScreenHeight) return area;
    // Takes rows 80 to 879, so a full area holds 800 * 540 = 432000 pixels, bottom row first. Two
    // areas can therefore be compared pixel by pixel.
    for (int y = kTabBarTop; y < kTopBarBottom; ++y) {
        for (int x = 0; x < image.width; ++x) area.push_back(PixelAt(image, x, y));
    }
    return area;
}

}  // namespace testsupport
