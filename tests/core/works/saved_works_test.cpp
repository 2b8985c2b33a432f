// The saved-works store against a temporary saves folder.

#include <sys/stat.h>
#include <utime.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/codec/Image.h"
#include "engine/storage/Files.h"
#include "src/core/serial/Serializer.h"
#include "src/core/settings/AppPathsConfig.h"
#include "src/core/works/History.h"
#include "src/core/works/IWorkbookBoard.h"
#include "src/core/works/SavedWorksList.h"
#include "tests/support/TestRuntime.h"

namespace {

using namespace tesselka;
namespace fs = std::filesystem;

class SavedWorksTest : public testsupport::RuntimeTest {
protected:
    SavedWorksTest() {
        AppPathsConfig::Init();
        SavedWorksList::SetClockForTesting([this] { return DateTime{m_ticks += 10'000'000, DateTimeKind::Local}; });
    }
    ~SavedWorksTest() override { SavedWorksList::SetClockForTesting(nullptr); }

    static std::shared_ptr<ImageInfo> Picture(const std::string& id, bool is3D = false) {
        auto info = std::make_shared<ImageInfo>(id);
        info->Is3D = is3D;
        return info;
    }
    static std::vector<std::uint8_t> Preview() {
        std::vector<engine::Color32> px = {{1, 2, 3, 255}, {255, 255, 255, 255}, {0, 0, 0, 0}, {4, 5, 6, 255}};
        return engine::codec::EncodePng(2, 2, px);
    }
    static std::string Saves() { return AppPathsConfig::SavesPath(); }
    static std::vector<std::string> Files() {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(Saves())) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static void SetFileTime(const std::string& path, std::time_t seconds) {
        struct utimbuf times{seconds, seconds};
        ::utime(path.c_str(), &times);
    }

    std::int64_t m_ticks = 630000000000000000LL;
};

TEST_F(SavedWorksTest, FirstStartWritesAnEmptyIndex) {
    SavedWorksList store;
    store.Init();
    EXPECT_EQ(Files(), std::vector<std::string>{"swl.swl"});
    auto index = Serializer::LoadFromFile<SavedWorksIndex>(Saves() + "swl.swl");
    ASSERT_TRUE(index);
    EXPECT_EQ(index->KeyCount(), 0u);
    EXPECT_TRUE(store.GetSaves().empty());
}

TEST_F(SavedWorksTest, SavingCreatesTheRecordItsLogAndOneEntry) {
    SavedWorksList store;
    store.Init();
    auto picture = Picture("cat");
    auto record = store.Save(picture, Preview(), nullptr, false);
    ASSERT_TRUE(record);
    const std::string id = record->Id();
    EXPECT_EQ(Files(), (std::vector<std::string>{id + ".dat", id + ".dat.his", "swl.swl"}));
    EXPECT_EQ(record->FileName(), "cat");
    ASSERT_EQ(store.Index().Find("cat")->size(), 1u);
    const DateTime first = (*store.Index().Find("cat"))[0].DateTime;

    // Saving the returned record again overwrites the same file and only
    // moves the entry's time.
    HistoryStep step;
    step.Add({1, 1});
    record->History2()->AddStep(step);
    auto again = store.Save(picture, Preview(), record, true);
    EXPECT_EQ(again, record);
    EXPECT_EQ(Files().size(), 3u);
    ASSERT_EQ(store.Index().Find("cat")->size(), 1u);
    EXPECT_GT((*store.Index().Find("cat"))[0].DateTime, first);
    EXPECT_EQ(engine::storage::ReadTextFile(Saves() + id + ".dat.his"), "1:1;\n");  // flushed by the save
    auto loaded = store.LoadById(id);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->Completed());
    EXPECT_EQ(loaded->Preview(), Preview());

    // The index file agrees with memory.
    SavedWorksList reopened;
    reopened.Init();
    EXPECT_EQ(reopened.GetSaves(), std::vector<std::string>{id});
}

TEST_F(SavedWorksTest, ListingIsNewestFirstAndLatestIsPerPicture) {
    SavedWorksList store;
    store.Init();
    auto a1 = store.Save(Picture("a"), Preview(), nullptr, false);
    auto b1 = store.Save(Picture("b"), Preview(), nullptr, false);
    auto a2 = store.Save(Picture("a"), Preview(), nullptr, false);
    auto c1 = store.Save3D(Picture("c", true), {0xFF, 0xD8}, nullptr, false, {true, false});
    ASSERT_EQ(store.Index().Find("a")->size(), 2u);
    EXPECT_EQ(store.GetSaves(), (std::vector<std::string>{c1->Id(), a2->Id(), b1->Id(), a1->Id()}));
    EXPECT_EQ(store.LastSaveOfImageId("a"), a2->Id());
    store.Save(Picture("a"), Preview(), a1, false);  // a1 becomes the latest
    EXPECT_EQ(store.LastSaveOfImageId("a"), a1->Id());
    EXPECT_EQ(store.GetSaves().front(), a1->Id());
    EXPECT_FALSE(store.LastSaveOfImageId("none"));
    EXPECT_FALSE(fs::exists(Saves() + c1->Id() + ".dat.his"));  // a 3D work has no log
    auto loaded3D = std::dynamic_pointer_cast<SavedWorkData3D>(store.LoadById(c1->Id()));
    ASSERT_TRUE(loaded3D);
    EXPECT_EQ(loaded3D->Progress(), (std::vector<bool>{true, false}));

    // Equal times keep the index order.
    SavedWorksList::SetClockForTesting([] { return DateTime{5, DateTimeKind::Local}; });
    SavedWorksList same;
    same.Init();
    auto x = same.Save(Picture("x"), Preview(), nullptr, false);
    auto y = same.Save(Picture("x"), Preview(), nullptr, false);
    EXPECT_EQ(same.LastSaveOfImageId("x"), y->Id());
}

TEST_F(SavedWorksTest, DeleteRemovesEntryAndRecordButKeepsTheLog) {
    SavedWorksList store;
    store.Init();
    auto only = store.Save(Picture("p"), Preview(), nullptr, false);
    store.Delete(only->Id());
    EXPECT_TRUE(store.Index().Contains("p"));
    EXPECT_TRUE(store.Index().Find("p")->empty());
    EXPECT_FALSE(store.LastSaveOfImageId("p"));
    EXPECT_EQ(Files(), (std::vector<std::string>{only->Id() + ".dat.his", "swl.swl"}));
    SavedWorksList reopened;
    reopened.Init();
    EXPECT_TRUE(reopened.GetSaves().empty());
}

TEST_F(SavedWorksTest, DeletingAnUnreadableRecordRemovesItsEntryAndFileAnyway) {
    SavedWorksList store;
    store.Init();
    auto keep = store.Save(Picture("p"), Preview(), nullptr, false);
    auto broken = store.Save(Picture("p"), Preview(), nullptr, false);
    ASSERT_TRUE(engine::storage::WriteFileAtomic(Saves() + broken->Id() + ".dat", std::string_view("garbage")));
    testsupport::LogCapture log;
    store.Delete(broken->Id());
    EXPECT_EQ(store.GetSaves(), std::vector<std::string>{keep->Id()});
    EXPECT_FALSE(fs::exists(Saves() + broken->Id() + ".dat"));

    // Identifiers that are not plain file names are refused.
    store.Delete("../swl.swl");
    store.Delete("");
    EXPECT_TRUE(fs::exists(Saves() + "swl.swl"));
    EXPECT_FALSE(store.LoadById("../" + keep->Id()));
}

TEST_F(SavedWorksTest, AFailedSaveKeepsTheLastGoodFileAndIndex) {
    SavedWorksList store;
    store.Init();
    auto record = store.Save(Picture("p"), Preview(), nullptr, false);
    const DateTime stamped = (*store.Index().Find("p"))[0].DateTime;
    auto indexBefore = engine::storage::ReadFile(Saves() + "swl.swl");
    auto recordBefore = engine::storage::ReadFile(record->FullFileName());

    testsupport::LogCapture log;
    engine::storage::SetFailBeforeRenameForTesting(true);
    store.Save(Picture("p"), {9, 9, 9}, record, true);
    auto fresh = store.Save(Picture("q"), Preview(), nullptr, false);
    engine::storage::SetFailBeforeRenameForTesting(false);

    EXPECT_FALSE(log.Messages().empty());
    EXPECT_EQ((*store.Index().Find("p"))[0].DateTime, stamped);
    EXPECT_FALSE(store.Index().Contains("q"));
    EXPECT_EQ(engine::storage::ReadFile(Saves() + "swl.swl"), indexBefore);
    EXPECT_EQ(engine::storage::ReadFile(record->FullFileName()), recordBefore);
    EXPECT_FALSE(fs::exists(fresh->FullFileName()));
}

TEST_F(SavedWorksTest, StartUpRebuildsALostIndexFromTheRecordFiles) {
    std::string a, b, c;
    {
        SavedWorksList store;
        store.Init();
        a = store.Save(Picture("p"), Preview(), nullptr, false)->Id();
        b = store.Save(Picture("p"), Preview(), nullptr, false)->Id();
        c = store.Save(Picture("q"), Preview(), nullptr, false)->Id();
    }
    SetFileTime(Saves() + a + ".dat", 1'600'000'000);
    SetFileTime(Saves() + b + ".dat", 1'700'000'000);
    SetFileTime(Saves() + c + ".dat", 1'650'000'000);
    fs::remove(Saves() + "swl.swl");
    // A file that is no record, and an unreadable index later on, are skipped.
    ASSERT_TRUE(engine::storage::WriteFileAtomic(Saves() + "junk.dat", std::string_view("junk")));

    testsupport::LogCapture log;
    SavedWorksList store;
    store.Init();
    EXPECT_EQ(store.GetSaves(), (std::vector<std::string>{b, c, a}));
    ASSERT_EQ(store.Index().Find("p")->size(), 2u);
    for (const SavedWorkInfo& info : *store.Index().Find("p"))
        EXPECT_EQ(info.DateTime, DateTime::FromUnixLocal(info.Id == a ? 1'600'000'000 : 1'700'000'000, 0));
    EXPECT_TRUE(fs::exists(Saves() + "swl.swl"));

    ASSERT_TRUE(engine::storage::WriteFileAtomic(Saves() + "swl.swl", std::string_view("broken index")));
    SavedWorksList again;
    again.Init();
    EXPECT_EQ(again.GetSaves(), (std::vector<std::string>{b, c, a}));
    EXPECT_TRUE(log.Contains("swl.swl"));
}

TEST_F(SavedWorksTest, ForceUpdateListAddsOnlyUnknownFiles) {
    SavedWorksList store;
    store.Init();
    auto known = store.Save(Picture("p"), Preview(), nullptr, false);
    const DateTime knownTime = (*store.Index().Find("p"))[0].DateTime;
    SavedWorkData loose;
    loose.Init(Picture("z"), Preview(), false);
    ASSERT_TRUE(Serializer::SaveToFile<ISavedWorkData>(loose.FullFileName(), loose));
    SetFileTime(loose.FullFileName(), 1'234'567'890);
    store.ForceUpdateList();
    ASSERT_TRUE(store.Index().Contains("z"));
    EXPECT_EQ(store.Index().Find("z")->at(0).DateTime, DateTime::FromUnixLocal(1'234'567'890, 0));
    EXPECT_EQ((*store.Index().Find("p"))[0].DateTime, knownTime);

    store.UpdateList(known->Id(), DateTime{42, DateTimeKind::Local});
    EXPECT_EQ((*store.Index().Find("p"))[0].DateTime.Ticks, 42);
    ASSERT_EQ(store.Index().Find("p")->size(), 1u);
}

TEST_F(SavedWorksTest, PhotosAreLoadedAddedAndDeleted) {
    SavedWorksList store;
    const std::string file = AppPathsConfig::PhotosPath() + "myphotos.bin";
    store.DeletePhoto("x");  // before the list is loaded: nothing happens
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(store.GetPhotos().empty());
    EXPECT_FALSE(fs::exists(file));
    store.AddPhoto(PhotoInfo("ph1", PhotoSource::Camera));
    store.AddPhoto(PhotoInfo("ph2", PhotoSource::Album));
    EXPECT_TRUE(fs::exists(file));
    auto before = engine::storage::ReadFile(file);
    store.DeletePhoto("missing");
    EXPECT_EQ(engine::storage::ReadFile(file), before);
    store.DeletePhoto("ph1");

    SavedWorksList other;
    PhotoList& photos = other.GetPhotos();
    ASSERT_EQ(photos.size(), 1u);
    EXPECT_EQ(photos[0].Id, "ph2");
    EXPECT_EQ(photos[0].Source, PhotoSource::Album);
    // Adding without loading first keeps the stored photos.
    SavedWorksList third;
    third.AddPhoto(PhotoInfo("ph3", PhotoSource::Selfie));
    EXPECT_EQ(SavedWorksList().GetPhotos().size(), 2u);
}

TEST_F(SavedWorksTest, LoadOntoABoardAppliesTheRecord) {
    struct Board : IWorkbookBoard {
        void ApplyResTexture(std::shared_ptr<engine::Texture2D>, bool completed, std::shared_ptr<History> history) override {
            applied = true;
            this->completed = completed;
            this->history = history;
        }
        bool IsEmpty() const override { return false; }
        bool applied = false, completed = false;
        std::shared_ptr<History> history;
    } board;
    SavedWorksList store;
    store.Init();
    auto record = store.Save(Picture("p"), Preview(), nullptr, true);
    record->History2()->Close();
    auto loaded = store.Load(board, SavedWorksList::GetPathToSave(record->Id()));
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(board.applied);
    EXPECT_TRUE(board.completed);
    ASSERT_TRUE(board.history);
    EXPECT_EQ(board.history->Steps.size(), 2u);  // rebuilt from the two painted pixels
}

}  // namespace
