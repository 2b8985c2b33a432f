// The built application plays a HueGarden puzzle by its script option
// (huegarden_puzzle.script beside this file) on a data folder seeded with
// the flower puzzle's progress: its daisy meadow with every region but one
// filled, its little heart completed. The daisy opens from the discover
// page's puzzles strip, its last region is filled, the completion screen
// replays it, Continue shows the puzzle's results at 50 % with its tiles,
// and Next opens the puzzle's first unfinished picture on the board. Every
// screen is probed; the log, the analytics and the saved progress are read
// back afterwards. The screenshots are kept under TESSELKA_APP_OUTPUT_DIR/
// huegarden_puzzle/ to look at.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/codec/Image.h"
#include "engine/codec/Zip.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "src/huegarden/data/HistoricalManager.h"
#include "src/huegarden/data/TextureInfo.h"
#include "tests/support/TestRuntime.h"
#include "tests/support/app/ScriptedPlay.h"

namespace {

namespace fs = std::filesystem;

using testsupport::PixelFromTop;

// The flower puzzle's pictures in the generated sample content.
const fs::path kFlowers =
    fs::path(TESSELKA_CONTENT_DIR) / "huegarden" / "Quorvex" / "TextureInfoFolder_v4" / "Puzzles" / "Flowers";
constexpr const char* kAlbum = "拼图";
constexpr const char* kFolder = "Puzzles/Flowers";
// The daisy's sun, the region the play leaves for its one tap.
constexpr std::int32_t kSun = 1;

// The region ids of a raster or colorful picture, in its region-list order,
// read from its description as the board reads it.
std::vector<std::int32_t> PartIds(const std::string& picture) {
    const auto archive = engine::storage::ReadFile(kFlowers / "Json" / (picture + ".zip"));
    EXPECT_TRUE(archive.has_value()) << "no description of " << picture << " under " << kFlowers;
    if (!archive) return {};
    const engine::codec::ZipEntry entry = engine::codec::ReadFirstZipEntry(*archive);
    EXPECT_EQ(entry.status, engine::codec::ZipStatus::Ok) << entry.error;
    std::string error;
    const auto info = huegarden::TextureInfo::FromDescription(
        std::string_view(reinterpret_cast<const char*>(entry.bytes.data()), entry.bytes.size()), &error);
    EXPECT_TRUE(info.has_value()) << picture << ": " << error;
    std::vector<std::int32_t> ids;
    if (info)
        for (const huegarden::Part& part : info->PartsList) ids.push_back(part.PartId);
    return ids;
}

// A progress record as the board writes it (compact, its keys in order).
std::string Record(const std::string& picture, const std::string& progress, const std::vector<std::int32_t>& filled,
                   bool colorful) {
    nlohmann::ordered_json record;
    record["AlbumName"] = kAlbum;
    record["TextureInfoName"] = picture;
    record["TextureInfoFolderName"] = kFolder;
    record["ColoringProgress"] = progress;
    record["NumberOfPrompts"] = 3;
    record["StorageTime"] = "2020/6/1 10:00:00";
    record["List_HistoricalColoring"] = filled;
    record["IsLock"] = false;
    record["IsPureVector"] = false;
    record["IsColorful"] = colorful;
    return record.dump();
}

// The colorful picture's artwork at half size, as the progress store keeps
// a finished picture: its puzzle tile shows it in colour.
std::optional<engine::storage::Bytes> HalfSizeArtwork(const std::string& picture) {
    const auto png = engine::storage::ReadFile(kFlowers / "Recolor" / (picture + ".png"));
    if (!png) return std::nullopt;
    const auto art = engine::codec::DecodeImage(*png);
    if (!art || art->width < 2 || art->height < 2) return std::nullopt;
    const int w = art->width / 2, h = art->height / 2;
    std::vector<engine::Color32> half(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            half[static_cast<std::size_t>(x + y * w)] = art->pixels[static_cast<std::size_t>(2 * x + 2 * y * art->width)];
    return engine::codec::EncodePng(w, h, half);
}

// The analytics events' attributes, in order, as "name:key=value".
std::vector<std::string> EventAttributes(const fs::path& data) {
    std::vector<std::string> lines;
    for (const nlohmann::json& line : testsupport::AnalyticsLines(data)) {
        if (line.value("kind", "") != "event" || !line.contains("attributes")) continue;
        for (const auto& [key, value] : line["attributes"].items())
            lines.push_back(line.value("name", "") + ":" + key + "=" + (value.is_string() ? value.get<std::string>() : value.dump()));
    }
    return lines;
}

bool Grey(engine::Color32 c) { return testsupport::Near(c, {100, 100, 100, 255}, 4); }
bool Coral(engine::Color32 c) { return testsupport::Near(c, {255, 122, 89, 255}, 8); }
bool White(engine::Color32 c) { return testsupport::Near(c, {255, 255, 255, 255}, 6); }
// The daisy's sun, filled.
bool Sunny(engine::Color32 c) { return c.r > 220 && c.g > 170 && c.b < 140; }
// The daisy's sky.
bool Sky(engine::Color32 c) { return c.b > 200 && c.b > c.r + 40; }
int DarkPixelsInRow(const engine::codec::DecodedImage& image, int yFromTop) {
    int dark = 0;
    for (int x = 0; x < image.width; ++x) {
        const engine::Color32 c = PixelFromTop(image, x, yFromTop);
        dark += c.r + c.g + c.b < 300 ? 1 : 0;
    }
    return dark;
}

class HueGardenPuzzleScript : public testsupport::RuntimeTest {};

TEST_F(HueGardenPuzzleScript, ANearlyFinishedPuzzlePictureIsCompletedAndThePuzzleGoesOnToItsNextPicture) {
    testsupport::ScriptedPlay play(Folder() / "run", Folder() / "run" / "data", "huegarden_puzzle");
    const fs::path& data = play.Data();
    fs::create_directories(data);
    // The board's help was seen on an earlier visit; the gallery stays in
    // the play's own folder.
    ASSERT_TRUE(testsupport::SeedSettings(
        data, R"("HelpShow":{"i":1},"host.gallery.folder":{"s":")" + (data / "gallery").string() + R"("})"));

    // The records live under names derived from the data folder's path.
    engine::storage::Paths::SetDataFolder(data);
    const std::vector<std::int32_t> daisy = PartIds("daisy_meadow");
    const std::vector<std::int32_t> heart = PartIds("little_heart");
    ASSERT_GT(daisy.size(), 20u) << "the daisy is no large picture";
    ASSERT_NE(std::find(daisy.begin(), daisy.end(), kSun), daisy.end());
    ASSERT_FALSE(heart.empty());
    std::vector<std::int32_t> allButTheSun = daisy;
    allButTheSun.erase(std::find(allButTheSun.begin(), allButTheSun.end(), kSun));
    const std::string seededProgress =
        std::to_string(allButTheSun.size() * 100 / daisy.size()) + "%";  // 44 of 45: "97%"
    ASSERT_TRUE(engine::storage::CreateDirectories(huegarden::HistoricalManager::JsonFolder()));
    ASSERT_TRUE(engine::storage::CreateDirectories(huegarden::HistoricalManager::PictureFolder()));
    ASSERT_TRUE(engine::storage::WriteFileAtomic(huegarden::HistoricalManager::JsonPath("daisy_meadow"),
                                                 Record("daisy_meadow", seededProgress, allButTheSun, false)));
    const std::string heartRecord = Record("little_heart", "100%", heart, true);
    ASSERT_TRUE(engine::storage::WriteFileAtomic(huegarden::HistoricalManager::JsonPath("little_heart"), heartRecord));
    const auto heartPicture = HalfSizeArtwork("little_heart");
    ASSERT_TRUE(heartPicture.has_value());
    ASSERT_TRUE(engine::storage::WriteFileAtomic(huegarden::HistoricalManager::PicturePath("little_heart"), *heartPicture));

    ASSERT_TRUE(play.Run("huegarden_puzzle.script")) << ":\n" << play.Log();

    const std::vector<std::string> names = {"discover.png",   "board.png",   "board_done.png", "replay.png",
                                            "completion.png", "results.png", "next_board.png", "discover_back.png"};
    std::map<std::string, engine::codec::DecodedImage> shots;
    ASSERT_TRUE(play.ReadShots(names, shots));
    for (std::size_t i = 1; i < names.size(); ++i)
        EXPECT_NE(shots.at(names[i - 1]).pixels, shots.at(names[i]).pixels) << names[i] << " shows no change";

    // The discover page: the daisy tile of the strip's first card shows
    // the line art until the daisy is finished, its colored picture after.
    EXPECT_TRUE(White(PixelFromTop(shots.at("discover.png"), 220, 800)));
    EXPECT_TRUE(Sky(PixelFromTop(shots.at("discover_back.png"), 220, 800))) << "the tile shows no colored daisy";
    // The board: every region filled but the sun, grey as the prompt of
    // its number; the tap fills it.
    EXPECT_TRUE(Grey(PixelFromTop(shots.at("board.png"), 448, 245)));
    EXPECT_TRUE(Sky(PixelFromTop(shots.at("board.png"), 100, 350))) << "the saved fills were not replayed";
    EXPECT_TRUE(Sunny(PixelFromTop(shots.at("board_done.png"), 448, 245))) << "the tap did not fill the sun";
    // The completion screen: the replay halfway (the sky back, the sun,
    // filled last, still white), then the whole daisy; Continue in coral.
    EXPECT_TRUE(Sky(PixelFromTop(shots.at("replay.png"), 100, 350)));
    EXPECT_TRUE(White(PixelFromTop(shots.at("replay.png"), 426, 257))) << "the replay is over already";
    EXPECT_TRUE(Sunny(PixelFromTop(shots.at("completion.png"), 426, 257))) << "the replay did not finish";
    for (const char* name : {"replay.png", "completion.png", "results.png"})
        EXPECT_TRUE(Coral(PixelFromTop(shots.at(name), 100, 824))) << name << ": no primary button";
    // The results: the progress line over the puzzle's card; the two
    // finished tiles in colour (the daisy's sun, the little heart), the
    // two unfinished as line art on white.
    {
        const auto& results = shots.at("results.png");
        EXPECT_GT(DarkPixelsInRow(results, 118), 40) << "no progress text";
        EXPECT_EQ(DarkPixelsInRow(shots.at("completion.png"), 150), 0);
        EXPECT_TRUE(Sunny(PixelFromTop(results, 232, 232))) << "the daisy tile is not colored";
        const engine::Color32 heartTile = PixelFromTop(results, 160, 540);
        EXPECT_GT(static_cast<int>(heartTile.r), static_cast<int>(heartTile.g) + 40) << "the heart tile is not colored";
        EXPECT_TRUE(White(PixelFromTop(results, 300, 230))) << "the tulips' tile is colored";
        EXPECT_TRUE(White(PixelFromTop(results, 460, 460))) << "the lake's tile is colored";
    }
    // Next: the tulips (the first unfinished tile; the lake behind them is
    // locked) on the board, from nothing: number 1's background grey.
    EXPECT_TRUE(Grey(PixelFromTop(shots.at("next_board.png"), 100, 250)));
    EXPECT_TRUE(White(PixelFromTop(shots.at("next_board.png"), 100, 650)));

    // The log: the daisy's description fetched and its 45 regions counted,
    // then the tulips' board set up after the results.
    const std::string log = play.Log();
    EXPECT_TRUE(testsupport::FindInOrder(
        log, {"Puzzles/Flowers/Json/daisy_meadow.zip", "色块数量:" + std::to_string(daisy.size()),
              "Screenshot: board.png", "Screenshot: results.png", "色块数量:", "Screenshot: next_board.png"}))
        << log;
    // The analytics: the daisy completed in its puzzle, then the tulips
    // played from it.
    EXPECT_TRUE(testsupport::FindInOrder(
        [&] {
            std::string joined;
            for (const std::string& line : EventAttributes(data)) joined += line + "\n";
            return joined;
        }(),
        {"puzzle:puzzle_play1=daisy_meadow", "picture:picture_complete=daisy_meadow",
         "puzzle:picture_complete1=daisy_meadow", "picture:picture_playGame=tulip_bouquet",
         "puzzle:puzzle_play=花之拼图", "puzzle:puzzle_play1=tulip_bouquet"}));

    // The saved progress: the daisy complete, its sun appended to the
    // seeded order, and its picture written; the heart untouched; the
    // tulips left with nothing filled, so without a record.
    const auto daisyText = engine::storage::ReadTextFile(huegarden::HistoricalManager::JsonPath("daisy_meadow"));
    ASSERT_TRUE(daisyText.has_value());
    const auto saved = nlohmann::json::parse(*daisyText, nullptr, false);
    ASSERT_FALSE(saved.is_discarded()) << *daisyText;
    EXPECT_EQ(saved.value("ColoringProgress", ""), "100%");
    std::vector<std::int32_t> expected = allButTheSun;
    expected.push_back(kSun);
    EXPECT_EQ(saved.value("List_HistoricalColoring", std::vector<std::int32_t>{}), expected);
    EXPECT_NE(saved.value("StorageTime", ""), "2020/6/1 10:00:00") << "the save time was not renewed";
    EXPECT_TRUE(fs::exists(huegarden::HistoricalManager::PicturePath("daisy_meadow")));
    EXPECT_EQ(engine::storage::ReadTextFile(huegarden::HistoricalManager::JsonPath("little_heart")), heartRecord);
    EXPECT_FALSE(fs::exists(huegarden::HistoricalManager::JsonPath("tulip_bouquet")));
}

}  // namespace
