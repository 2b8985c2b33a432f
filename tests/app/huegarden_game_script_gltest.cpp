// The built application plays HueGarden's game around the catalog from a
// script (huegarden_game.script beside this file), with the ads stand-in
// set to reward, on a data folder seeded with four saved works: the daily
// sign-in received doubled through a rewarded video; my works, where a work
// is deleted after its confirmation and another replayed on the board;
// diamonds won by a video; a theme bought on its page and one of its
// pictures opened; a banner of each jump type tapped. Every screen and
// dialog it passes is screenshotted and probed, and the saved state after
// the play is checked: the balance, the theme bought, today's sign-in
// recorded once, the deleted work's files gone. The screenshots are kept
// under TESSELKA_APP_OUTPUT_DIR/huegarden_game/ to look at.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/codec/Image.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "src/huegarden/data/HistoricalManager.h"
#include "tests/support/TestRuntime.h"
#include "tests/support/app/ScriptedPlay.h"

namespace {

namespace fs = std::filesystem;

using testsupport::PixelFromTop;

int Brightness(engine::Color32 c) { return c.r + c.g + c.b; }

// Within a few steps of each channel: another Mesa build may round apart.
bool Near(engine::Color32 a, engine::Color32 b) { return testsupport::Near(a, b, 6); }

std::string Text(engine::Color32 c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// HueGarden's roles as drawn, and the surface under the dialogs' shade.
constexpr engine::Color32 kPrimary{255, 122, 89, 255};
constexpr engine::Color32 kSecondary{255, 227, 214, 255};
constexpr engine::Color32 kSurface{255, 255, 255, 255};
constexpr engine::Color32 kBackground{255, 247, 238, 255};
constexpr engine::Color32 kSuccess{76, 183, 130, 255};
constexpr engine::Color32 kCurrency{53, 182, 240, 255};
constexpr engine::Color32 kShadedSurface{166, 161, 159, 255};
constexpr engine::Color32 kTwiceShadedSurface{117, 109, 106, 255};
constexpr engine::Color32 kShadedSecondary{166, 146, 136, 255};

// A saved work as the progress store writes it: the JSON record and its
// half-size picture (clear: the cell shows the line art and the bar).
struct SeedWork {
    const char* album;
    const char* folder;
    const char* name;
    const char* progress;
    const char* time;
};

void Seed(const SeedWork& work) {
    const std::string json = std::string(R"({"AlbumName":")") + work.album + R"(","TextureInfoName":")" + work.name +
                             R"(","TextureInfoFolderName":")" + work.folder + R"(","ColoringProgress":")" + work.progress +
                             R"(","NumberOfPrompts":0,"StorageTime":")" + work.time +
                             R"(","List_HistoricalColoring":[],"IsLock":false,"IsPureVector":false,"IsColorful":false})";
    ASSERT_TRUE(engine::storage::CreateDirectories(huegarden::HistoricalManager::JsonFolder()));
    ASSERT_TRUE(engine::storage::CreateDirectories(huegarden::HistoricalManager::PictureFolder()));
    ASSERT_TRUE(engine::storage::WriteFileAtomic(huegarden::HistoricalManager::JsonPath(work.name), json));
    const std::vector<engine::Color32> pixels(64 * 64, engine::Color32{0, 0, 0, 0});
    ASSERT_TRUE(engine::storage::WriteFileAtomic(huegarden::HistoricalManager::PicturePath(work.name),
                                                 engine::codec::EncodePng(64, 64, pixels)));
}

class HueGardenGameScript : public testsupport::RuntimeTest {};

TEST_F(HueGardenGameScript, SignInWorksDiamondsAThemeAndEachBannerPlayedThrough) {
    testsupport::ScriptedPlay play(Folder() / "run", Folder() / "run" / "data", "huegarden_game");
    const fs::path& data = play.Data();
    // The rewarded videos pay after 1 s.
    ASSERT_TRUE(testsupport::SeedSettings(data, R"("host.ads.reward":{"s":"reward"},"host.ads.reward_delay":{"f":1})"));
    // Three works in progress (the cottage newest) and a finished one, all
    // of the garden album; the butterfly is deleted, the cottage replayed.
    engine::storage::Paths::SetDataFolder(data);
    const SeedWork works[] = {
        {"花园", "Garden", "cottage", "30%", "2020/6/3 10:00:00"},
        {"花园", "Garden", "butterfly", "20%", "2020/6/2 10:00:00"},
        {"花园", "Garden", "mandala_rose", "10%", "2020/6/1 10:00:00"},
        {"花园", "Garden", "sailboat", "100%", "2020/5/30 10:00:00"},
    };
    for (const SeedWork& work : works) Seed(work);
    const fs::path deletedJson = huegarden::HistoricalManager::JsonPath("butterfly");
    const fs::path deletedPicture = huegarden::HistoricalManager::PicturePath("butterfly");
    const fs::path replayedJson = huegarden::HistoricalManager::JsonPath("cottage");

    ASSERT_TRUE(play.Run("huegarden_game.script")) << ":\n" << play.Log();

    const std::vector<std::string> names = {
        "g01_sign_in.png",        "g02_sign_in_doubled.png", "g03_album.png",          "g04_my_works.png",
        "g05_work_actions.png",   "g06_delete_confirm.png",  "g07_work_deleted.png",   "g08_replay_confirm.png",
        "g09_replay_board.png",   "g10_back_to_works.png",   "g11_add_diamonds.png",   "g12_diamonds_won.png",
        "g13_themes.png",         "g14_theme_page.png",      "g15_buy_theme.png",      "g16_theme_bought.png",
        "g17_theme_picture.png",  "g18_back_to_theme.png",   "g18b_back_to_themes.png", "g19_banners.png",
        "g20_banner_discover.png", "g21_banner_play_strip.png", "g22_banner_play.png", "g22b_back_to_album.png",
        "g23_banner_sign_in.png", "g23b_sign_in_closed.png", "g24_banner_theme.png",   "g24b_back_to_themes.png",
        "g25_banner_plain_strip.png", "g26_banner_plain.png",
    };
    std::map<std::string, engine::codec::DecodedImage> shots;
    ASSERT_TRUE(play.ReadShots(names, shots));
    // Every step changed the screen, but the plain banner's tap, which only
    // reports itself.
    for (std::size_t i = 1; i + 1 < names.size(); ++i)
        EXPECT_NE(shots.at(names[i - 1]).pixels, shots.at(names[i]).pixels) << names[i] << " shows no change";
    {
        const auto& before = shots.at("g25_banner_plain_strip.png");
        const auto& after = shots.at("g26_banner_plain.png");
        int changed = 0;
        for (int y = 300; y < 870; ++y)
            for (int x = 0; x < before.width; ++x) changed += PixelFromTop(before, x, y) != PixelFromTop(after, x, y);
        EXPECT_EQ(changed, 0) << "the plain banner changed the page";
    }

    // Probes, from the top-left corner. The bottom bar under no dialog, one
    // shade or two (a confirmation over the action panel).
    auto shot = [&shots](const char* name) -> const engine::codec::DecodedImage& { return shots.at(name); };
    const struct {
        const char* name;
        int shades;
    } bars[] = {{"g01_sign_in.png", 1},         {"g02_sign_in_doubled.png", 1}, {"g03_album.png", 0},
                {"g04_my_works.png", 0},        {"g05_work_actions.png", 1},    {"g06_delete_confirm.png", 2},
                {"g07_work_deleted.png", 0},    {"g08_replay_confirm.png", 2},  {"g10_back_to_works.png", 0},
                {"g11_add_diamonds.png", 1},    {"g12_diamonds_won.png", 0},    {"g13_themes.png", 0},
                {"g18b_back_to_themes.png", 0}, {"g19_banners.png", 0},         {"g20_banner_discover.png", 0},
                {"g22b_back_to_album.png", 0},  {"g23_banner_sign_in.png", 1},  {"g23b_sign_in_closed.png", 0},
                {"g24b_back_to_themes.png", 0}, {"g25_banner_plain_strip.png", 0}};
    for (const auto& b : bars) {
        const engine::Color32 bar = PixelFromTop(shot(b.name), 30, 945);
        const engine::Color32 expected = b.shades == 0 ? kSurface : b.shades == 1 ? kShadedSurface : kTwiceShadedSurface;
        EXPECT_TRUE(Near(bar, expected)) << b.name << ": " << Text(bar);
    }
    // The selected bottom tab.
    const struct {
        const char* name;
        int tab;  // 0 albums, 1 my works, 2 themes
    } tabs[] = {{"g03_album.png", 0},        {"g04_my_works.png", 1}, {"g07_work_deleted.png", 1}, {"g10_back_to_works.png", 1},
                {"g12_diamonds_won.png", 1}, {"g13_themes.png", 2},   {"g18b_back_to_themes.png", 2}, {"g19_banners.png", 0},
                {"g22b_back_to_album.png", 0}, {"g23b_sign_in_closed.png", 0}, {"g24b_back_to_themes.png", 2},
                {"g25_banner_plain_strip.png", 0}};
    for (const auto& t : tabs)
        for (int tab = 0; tab < 3; ++tab)
            EXPECT_EQ(Near(PixelFromTop(shot(t.name), 50 + 88 * tab, 895), kPrimary), tab == t.tab)
                << t.name << " tab " << tab;
    // The discover tab's plate lights on the discover banner's page.
    EXPECT_TRUE(Near(PixelFromTop(shot("g20_banner_discover.png"), 314, 895), kSecondary));
    EXPECT_FALSE(Near(PixelFromTop(shot("g19_banners.png"), 314, 895), kSecondary));

    // The sign-in: the first day unmarked, marked after the doubled reward,
    // and still marked when a banner opens the panel again.
    EXPECT_FALSE(Near(PixelFromTop(shot("g01_sign_in.png"), 100, 480), kSuccess));
    EXPECT_TRUE(Near(PixelFromTop(shot("g02_sign_in_doubled.png"), 100, 480), kSuccess));
    EXPECT_TRUE(Near(PixelFromTop(shot("g23_banner_sign_in.png"), 100, 480), kSuccess));

    // My works: three cells (the cottage's bar filled); the third cell gone
    // after the delete; the cottage's bar empty after its replay.
    EXPECT_TRUE(Near(PixelFromTop(shot("g04_my_works.png"), 30, 660), kSurface));
    EXPECT_TRUE(Near(PixelFromTop(shot("g07_work_deleted.png"), 30, 660), kBackground));
    EXPECT_TRUE(Near(PixelFromTop(shot("g04_my_works.png"), 60, 381), kPrimary));
    EXPECT_TRUE(Near(PixelFromTop(shot("g07_work_deleted.png"), 60, 381), kPrimary));
    EXPECT_TRUE(Near(PixelFromTop(shot("g10_back_to_works.png"), 60, 381), kSecondary));

    // Each board opened (the picture shaded under the help's OK button).
    for (const char* board : {"g09_replay_board.png", "g17_theme_picture.png", "g22_banner_play.png"}) {
        EXPECT_TRUE(Near(PixelFromTop(shot(board), 200, 607), kPrimary)) << board;
        EXPECT_LT(Brightness(PixelFromTop(shot(board), 270, 266)), 300) << board;
    }

    // The add-diamonds offer's coin, gone once the video paid.
    EXPECT_TRUE(Near(PixelFromTop(shot("g11_add_diamonds.png"), 270, 340), kCurrency));
    EXPECT_TRUE(Near(PixelFromTop(shot("g12_diamonds_won.png"), 270, 340), kBackground));
    // The theme's buy button on its page, hidden once bought and after the
    // board; the free theme the banner opens has none.
    EXPECT_TRUE(Near(PixelFromTop(shot("g14_theme_page.png"), 370, 378), kPrimary));
    for (const char* page : {"g16_theme_bought.png", "g18_back_to_theme.png", "g24_banner_theme.png"})
        EXPECT_TRUE(Near(PixelFromTop(shot(page), 370, 378), kBackground)) << page;
    EXPECT_TRUE(Near(PixelFromTop(shot("g15_buy_theme.png"), 30, 110), kShadedSecondary))
        << "no shade under the buy dialog";
    // The strip's lit mark, of the five: the discover banner the fourth,
    // the play banner the third, the plain banner the first.
    EXPECT_TRUE(Near(PixelFromTop(shot("g19_banners.png"), 290, 266), kPrimary));
    EXPECT_TRUE(Near(PixelFromTop(shot("g21_banner_play_strip.png"), 270, 266), kPrimary));
    EXPECT_TRUE(Near(PixelFromTop(shot("g25_banner_plain_strip.png"), 230, 266), kPrimary));

    // The saved state after the play.
    const auto settings = testsupport::StoredSettings(data);
    ASSERT_TRUE(settings.has_value()) << "no settings.json in " << data << ", or not JSON";
    const std::string settingsText = settings->dump();
    const auto& values = settings->value("values", nlohmann::json::object());
    // 20 for the doubled sign-in, 20 for the video, 30 for the theme.
    ASSERT_TRUE(values.contains("NumberOfDiamonds")) << settingsText;
    EXPECT_EQ(values["NumberOfDiamonds"].value("i", -1), 10) << settingsText;
    EXPECT_TRUE(values.contains("ThemePurchased_海洋世界")) << settingsText;
    EXPECT_FALSE(values.contains("ThemePurchased_几何之美")) << settingsText;
    ASSERT_TRUE(values.contains("SignInData")) << settingsText;
    const std::string signIn = values["SignInData"].value("s", "");
    EXPECT_TRUE(signIn.ends_with(",True,1")) << signIn;
    EXPECT_FALSE(fs::exists(deletedJson)) << "the deleted work's record is still there";
    EXPECT_FALSE(fs::exists(deletedPicture)) << "the deleted work's picture is still there";
    EXPECT_TRUE(fs::exists(huegarden::HistoricalManager::JsonPath("mandala_rose"))) << "another work went too";
    EXPECT_TRUE(fs::exists(replayedJson));

    // The replay started the work over in memory only: the board saved
    // nothing, so the old progress is on disk until it does.
    const auto replayed = engine::storage::ReadTextFile(replayedJson);
    ASSERT_TRUE(replayed.has_value());
    EXPECT_NE(replayed->find("\"ColoringProgress\":\"30%\""), std::string::npos) << *replayed;

    const auto events = testsupport::AnalyticsEvents(data);
    EXPECT_EQ(testsupport::ValuesOf(events, "Sign"), (std::vector<std::string>{"sign_first", "sign_double"}));
    EXPECT_EQ(testsupport::ValuesOf(events, "video"), (std::vector<std::string>{"video_success ", "video_success "}));
    EXPECT_EQ(testsupport::ValuesOf(events, "banner_click"),
              (std::vector<std::string>{"banner_discover", "banner_play", "banner_signin", "banner_theme",
                                        "banner_welcome"}));
    int paid = 0;
    for (const auto& e : events)
        if (e.value("name", "") == "subject" && e.contains("attributes") && e["attributes"].value("subject_pay", "") == "海洋世界")
            ++paid;
    EXPECT_EQ(paid, 1);
}

}  // namespace
