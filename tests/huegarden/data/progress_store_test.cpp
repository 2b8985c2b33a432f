// The HueGarden progress store: the record's text, the file names, the
// half-size picture, and what a failed write or a damaged record leaves.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/codec/Image.h"
#include "engine/codec/JsonMap.h"
#include "engine/codec/Md5.h"
#include "engine/storage/Files.h"
#include "tests/huegarden/data/hg_fixture.h"

namespace {

namespace fs = std::filesystem;
using huegarden::HistoricalManager;
using huegarden::HistoricalObject;

// Gathers bare file names into a set, so two listings of a folder compare equal whatever order the
// iteration gave. The error_code overloads keep a missing or unreadable folder from throwing: the
// loop just ends, and an absent folder gives the same empty set as an empty one.
std::set<std::string> FilesIn(const fs::path& folder) {
    std::set<std::string> names;
    std::error_code ec;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        names.insert(it->path().filename().string());
    return names;
}

// One flat colour over the whole texture, so the colour expected after halving is known exactly
// and checking the first and last pixel is enough.
std::shared_ptr<engine::Texture2D> Layer(int w, int h, engine::Color32 colour) {
    auto texture = std::make_shared<engine::Texture2D>(w, h, engine::TextureFormat::RGBA32, false);
    for (auto& p : texture->MutablePixels32()) p = colour;
    return texture;
}

class ProgressStoreTest : public hgtest::HueGardenTest {
protected:
    // The failure switch lives outside the fixture. Clearing it here covers a test that an ASSERT
    // leaves early; otherwise the saves of later tests in the same process would fail too.
    ~ProgressStoreTest() override { engine::storage::SetFailBeforeRenameForTesting(false); }
    HistoricalManager& Store() { return root->historicalManager(); }
    huegarden::GlobalControl* root = MakeRoot();
};

TEST_F(ProgressStoreTest, ANewRecordIsCompactJsonWithItsKeysInDeclarationOrder) {
    // An unset progress and storage time are written as null rather than left out, and the prompt
    // count starts at 3 although no argument gives it.
    HistoricalObject record("动物", "p1", "a/theme", true, false, true);
    EXPECT_EQ(engine::codec::ToJsonText(record),
              R"({"AlbumName":"动物","TextureInfoName":"p1","TextureInfoFolderName":"a/theme","ColoringProgress":null,)"
              R"("NumberOfPrompts":3,"StorageTime":null,"List_HistoricalColoring":[],"IsLock":true,)"
              R"("IsPureVector":false,"IsColorful":true})");
    record.SetColoringProgress("37%");
    // Unsorted on purpose: the text must keep the order 4, 0, 2.
    record.List_HistoricalColoring = {4, 0, 2};
    // The fixed clock makes the stored time predictable: month, day and hour carry no leading
    // zero, minutes and seconds have two digits, hence "2024/3/7 9:05:07".
    hgtest::SetNow(2024, 3, 7, 9, 5, 7);
    record.UpdateStorageTime();
    const std::string text = engine::codec::ToJsonText(record);
    EXPECT_NE(text.find(R"("ColoringProgress":"37%","NumberOfPrompts":3,"StorageTime":"2024/3/7 9:05:07",)"
                        R"("List_HistoricalColoring":[4,0,2])"),
              std::string::npos)
        << text;
    // Full round trip: the text reaches the file byte for byte, the file loads into an object, and
    // that object writes the same text again. A field lost or reordered on either side shows up in
    // the last comparison.
    ASSERT_TRUE(Store().SaveHistoricalObject("p1", text));
    EXPECT_EQ(hgtest::ReadBytes(HistoricalManager::JsonPath("p1")), hgtest::B(text));
    auto back = Store().LoadHistoricalObjectSync("p1");
    ASSERT_TRUE(back);
    EXPECT_EQ(engine::codec::ToJsonText(*back), text);
}

TEST_F(ProgressStoreTest, CompletionAndPromptRules) {
    HistoricalObject record("a", "p", "f", false, false, false);
    const struct {
        std::optional<std::string> progress;
        bool completed;
    } cases[] = {{std::nullopt, false}, {"", false}, {"99%", false}, {"100", false}, {"100% ", false}, {"100%", true}};
    // Completion is an exact match on "100%": a missing sign or a trailing space is enough to
    // count as unfinished.
    for (const auto& c : cases) {
        record.ColoringProgress = c.progress;
        EXPECT_EQ(record.IsCompleted(), c.completed) << c.progress.value_or("(absent)");
    }
    // A negative count is raised to 0 instead of being stored.
    record.SetNumberOfPrompts(-5);
    EXPECT_EQ(record.NumberOfPrompts, 0);
    record.List_HistoricalColoring = {1};
    // The loop above ended on "100%", so this replays a completed record. Progress becomes the
    // text "0%", not an absent value.
    record.Replay();
    EXPECT_TRUE(record.List_HistoricalColoring.empty());
    EXPECT_EQ(record.ColoringProgress, "0%");
}

TEST_F(ProgressStoreTest, FilesAreNamedByTheMd5OfTheDataFolderPathAndThePicture) {
    const std::string data = engine::storage::Paths::DataFolder().string();
    const fs::path json = HistoricalManager::JsonPath("P");
    const fs::path picture = HistoricalManager::PicturePath("P");
    EXPECT_EQ(json.parent_path(), engine::storage::Paths::DataFolder() / "Historical" / "Json");
    EXPECT_EQ(picture.parent_path(), engine::storage::Paths::DataFolder() / "Historical" / "Picture");
    // The hash input is the whole path with forward slashes, data folder included, and not the
    // picture name alone. That is why the same "P" gets different names in the two folders, and
    // why moving the data folder changes both.
    EXPECT_EQ(json.filename().string(), engine::codec::Md5Hex(data + "/Historical/Json/P"));
    EXPECT_EQ(picture.filename().string(), engine::codec::Md5Hex(data + "/Historical/Picture/P"));
    EXPECT_NE(json.filename(), picture.filename());
    EXPECT_EQ(HistoricalManager::GetMd5String("abc"), "900150983cd24fb0d6963f7d28e17f72");
    ASSERT_TRUE(Store().SaveHistoricalObject("P", R"({"TextureInfoName":"P"})"));
    EXPECT_TRUE(Store().IsThereHistory("P"));
    // Another data folder path: other names, the old record is not found.
    const fs::path other = Folder() / "other";
    fs::create_directories(other);
    // Takes effect at once for the store already in use: the record saved above stays on disk, but
    // the lookup now goes to another folder under another hash.
    engine::storage::Paths::SetDataFolder(other);
    EXPECT_NE(HistoricalManager::JsonPath("P").filename(), json.filename());
    EXPECT_FALSE(Store().IsThereHistory("P"));
    EXPECT_FALSE(Store().LoadHistoricalObjectSync("P"));
}

TEST_F(ProgressStoreTest, ThePictureIsSavedAtHalfItsSizeDroppingAnOddRemainder) {
    // Each side is halved by integer division: 1023 gives 511, 767 gives 383, and 3 gives 1. The
    // cases share the name "p", so a later save must also replace the earlier picture.
    const struct {
        int w, h, W, H;
    } cases[] = {{1024, 1024, 512, 512}, {1023, 767, 511, 383}, {2, 3, 1, 1}};
    for (const auto& c : cases) {
        const engine::Color32 colour{10, 200, 30, 255};
        ASSERT_TRUE(Store().SaveHistoricalColoring("p", *Layer(c.w, c.h, colour))) << c.w;
        auto decoded = engine::codec::DecodeImage(hgtest::ReadBytes(HistoricalManager::PicturePath("p")));
        ASSERT_TRUE(decoded) << c.w;
        EXPECT_EQ(decoded->width, c.W);
        EXPECT_EQ(decoded->height, c.H);
        EXPECT_EQ(decoded->pixels.front(), colour);
        EXPECT_EQ(decoded->pixels.back(), colour);
    }
    testsupport::LogCapture log(engine::LogType::Error);
    // A width of 1 halves to 0, which leaves no picture to write: the save reports failure and
    // creates no file.
    EXPECT_FALSE(Store().SaveHistoricalColoring("q", *Layer(1, 8, {1, 2, 3, 255})));
    EXPECT_FALSE(fs::exists(HistoricalManager::PicturePath("q")));
}

TEST_F(ProgressStoreTest, AWriteKilledBeforeItsRenameLeavesTheOldFiles) {
    ASSERT_TRUE(Store().SaveHistoricalObject("p", R"({"ColoringProgress":"10%"})"));
    ASSERT_TRUE(Store().SaveHistoricalColoring("p", *Layer(8, 8, {1, 2, 3, 255})));
    const auto oldRecord = hgtest::ReadBytes(HistoricalManager::JsonPath("p"));
    const auto oldPicture = hgtest::ReadBytes(HistoricalManager::PicturePath("p"));
    const auto jsonFiles = FilesIn(HistoricalManager::JsonFolder());
    const auto pictureFiles = FilesIn(HistoricalManager::PictureFolder());
    // From here a write fails just ahead of its rename, so the target files must still hold the
    // bytes read above.
    engine::storage::SetFailBeforeRenameForTesting(true);
    {
        testsupport::LogCapture log(engine::LogType::Error);
        EXPECT_FALSE(Store().SaveHistoricalObject("p", R"({"ColoringProgress":"90%"})"));
        EXPECT_FALSE(Store().SaveHistoricalColoring("p", *Layer(8, 8, {9, 9, 9, 255})));
    }
    engine::storage::SetFailBeforeRenameForTesting(false);
    EXPECT_EQ(hgtest::ReadBytes(HistoricalManager::JsonPath("p")), oldRecord);
    EXPECT_EQ(hgtest::ReadBytes(HistoricalManager::PicturePath("p")), oldPicture);
    // Equal listings mean the failed writes left no extra file behind, such as a temporary one.
    EXPECT_EQ(FilesIn(HistoricalManager::JsonFolder()), jsonFiles);
    EXPECT_EQ(FilesIn(HistoricalManager::PictureFolder()), pictureFiles);
    EXPECT_EQ(Store().LoadHistoricalObjectSync("p")->ColoringProgress, "10%");
}

TEST_F(ProgressStoreTest, ARecordThatDoesNotReadCountsAsAbsentAndIsLogged) {
    // Covers empty text, a cut-off object, a wrong top-level type, a wrong field type, a wrong
    // list element, bytes that are not valid UTF-8, and a bare null. Each must load as absent, not
    // as a half-filled record.
    const char* const broken[] = {"", "{\"ColoringProgress\":", "[]", "{\"NumberOfPrompts\":\"three\"}",
                                  "{\"List_HistoricalColoring\":[1,\"x\"]}", "\xFF\xFE{}", "null"};
    for (const char* text : broken) {
        hgtest::WriteText(HistoricalManager::JsonPath("bad"), text);
        // Created inside the loop, so every text has to cause its own warning. The last text stays
        // on disk as "bad" for the listing below.
        testsupport::LogCapture log(engine::LogType::Warning);
        EXPECT_FALSE(Store().LoadHistoricalObjectSync("bad")) << text;
        EXPECT_TRUE(log.Contains("taken as absent")) << text;
    }
    // The whole list skips it, and an interrupted write's leftover.
    ASSERT_TRUE(Store().SaveHistoricalObject("good", R"({"TextureInfoName":"good"})"));
    // The content is a readable record, so only the ".tmp-" ending of the name can be the reason
    // to skip it.
    hgtest::WriteText(HistoricalManager::JsonFolder() / (HistoricalManager::JsonPath("x").filename().string() + ".tmp-0123456789ab"),
                      R"({"TextureInfoName":"leftover"})");
    std::optional<std::vector<HistoricalObject>> all;
    testsupport::LogCapture log(engine::LogType::Warning);
    // The answer may come in a later frame. The optional tells "not called yet" from "called with
    // an empty list".
    Store().LoadAllHistorical([&](const std::vector<HistoricalObject>& list) { all = list; });
    ASSERT_TRUE(RunUntil([&] { return all.has_value(); }));
    ASSERT_EQ(all->size(), 1u);
    EXPECT_EQ((*all)[0].TextureInfoName, "good");
    EXPECT_TRUE(log.Contains("taken as absent"));
}

TEST_F(ProgressStoreTest, MissingFilesAreNoErrorAndDeleteRemovesWhatThereIs) {
    testsupport::LogCapture log(engine::LogType::Error);
    bool called = false;
    // Starts as a real texture, so the later check proves that the callback handed over null.
    std::shared_ptr<engine::Texture2D> thumbnail = Layer(1, 1, {});
    Store().LoadHistoricalColoring("none", [&](std::shared_ptr<engine::Texture2D> t) {
        called = true;
        thumbnail = t;
    });
    // A missing picture is not answered inside the call itself; the callback comes with the next
    // frame.
    EXPECT_FALSE(called);
    Frames(1);
    EXPECT_TRUE(called);
    EXPECT_FALSE(thumbnail);
    bool listed = false;
    Store().LoadAllHistorical([&](const auto&) { listed = true; });
    Frames(30);
    EXPECT_FALSE(listed);  // no record folder: no call
    ASSERT_TRUE(Store().SaveHistoricalObject("only", "{}"));
    // Only the record was saved, so deletion has to cope with the picture file not being there.
    Store().DeleteHistoricalObject("only");
    EXPECT_FALSE(Store().IsThereHistory("only"));
    EXPECT_FALSE(fs::exists(HistoricalManager::PicturePath("only")));
    std::optional<std::map<std::string, std::optional<std::string>>> table;
    ASSERT_TRUE(Store().SaveHistoricalObject("a", "{\"x\":1}"));
    // The repeated "a" gives one entry, and "b", which has no file, still gets an entry without a
    // value. The texts are passed on as stored: {"x":1} has none of the record's keys.
    Store().LoadAlbumAllTextureItemHistoricalObject({"a", "b", "a"}, [&](const auto& t) { table = t; });
    ASSERT_TRUE(RunUntil([&] { return table.has_value(); }));
    EXPECT_EQ(table->size(), 2u);
    EXPECT_EQ(table->at("a"), "{\"x\":1}");
    EXPECT_FALSE(table->at("b").has_value());
    // Only errors that mention the store's folder count here; unrelated ones are let through.
    for (const auto& m : log.Messages()) EXPECT_EQ(m.find("Historical"), std::string::npos) << m;
}

}  // namespace
