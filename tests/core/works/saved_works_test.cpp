// The saved-works store against a temporary saves folder.

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include <csignal>

#include <algorithm>
#include <filesystem>
#include <functional>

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
        // Each reading moves the clock on by 10,000,000 ticks, so every save gets a later time
        // than the one before and the order of saves is known without waiting.
        SavedWorksList::SetClockForTesting([this] { return DateTime{m_ticks += 10'000'000, DateTimeKind::Local}; });
    }
    ~SavedWorksTest() override {
        // The clock is static and its function holds a pointer to this fixture, so it has to be
        // removed before the fixture is gone.
        SavedWorksList::SetClockForTesting(nullptr);
        // Also a global switch. A failed ASSERT can leave a test while it is on, and later tests
        // would then be unable to write files.
        engine::storage::SetFailBeforeRenameForTesting(false);
    }

    // Makes a new object on each call. The store groups works by the picture's identifier, so two
    // calls with "a" still lead to the same index key.
    static std::shared_ptr<ImageInfo> Picture(const std::string& id, bool is3D = false) {
        auto info = std::make_shared<ImageInfo>(id);
        info->Is3D = is3D;
        return info;
    }
    static std::vector<std::uint8_t> Preview() {
        // Two of the four pixels are painted, at index 0 and 3, so a log rebuilt from this preview
        // has two steps.
        std::vector<engine::Color32> px = {{1, 2, 3, 255}, {255, 255, 255, 255}, {0, 0, 0, 0}, {4, 5, 6, 255}};
        return engine::codec::EncodePng(2, 2, px);
    }
    static std::string Saves() { return AppPathsConfig::SavesPath(); }
    static std::string IndexFile() { return Saves() + "swl.swl"; }
    static std::vector<std::string> Files(const std::string& folder = Saves()) {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
        // A directory is listed in no particular order; sorting lets the tests compare whole
        // lists.
        std::sort(names.begin(), names.end());
        return names;
    }
    static void Plant(const std::string& path, std::string_view text) { ASSERT_TRUE(engine::storage::WriteFileAtomic(path, text)); }
    // Replaces the file the way a save does, in a child process that dies
    // half-way through writing the temporary file (its file size limit is
    // hit), and returns the name of the temporary file left beside it.
    static std::string KillDuringWrite(const std::string& path) {
        // Taken before the fork, so that temporary files from earlier calls in the same folder are
        // not counted as new.
        const auto before = Files(fs::path(path).parent_path().string());
        const pid_t child = ::fork();
        if (child == 0) {
            // The child tries to write 64 bytes but may write only 16, so the system sends SIGXFSZ
            // before the file is complete. The limit is set in the child alone and does not touch
            // the test process.
            struct rlimit limit{16, 16};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            // _exit ends the child at once, with no destructors or exit handlers, so nothing
            // tidies up the half-written file. Code 99 tells this end from a write that ran
            // through, which exits with 0.
            std::signal(SIGXFSZ, [](int) { ::_exit(99); });
            engine::storage::WriteFileAtomic(path, std::string(64, 'x'));
            ::_exit(0);
        }
        int status = 0;
        EXPECT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 99) << "the write of " << path << " was not interrupted";
        std::vector<std::string> added;
        for (const std::string& name : Files(fs::path(path).parent_path().string()))
            if (std::find(before.begin(), before.end(), name) == before.end()) added.push_back(name);
        // Exactly one new name is expected: the temporary file. A finished rename would have left
        // none of that form.
        EXPECT_EQ(added.size(), 1u) << path;
        return added.empty() ? std::string() : fs::path(path).parent_path().string() + "/" + added.front();
    }
    static void SetFileTime(const std::string& path, std::time_t seconds) {
        // Sets the access and modification times alike, in Unix seconds. A rebuilt index takes its
        // entry times from the record files, so tests use this to choose them.
        struct utimbuf times{seconds, seconds};
        ::utime(path.c_str(), &times);
    }

    std::int64_t m_ticks = 630000000000000000LL;
};

TEST_F(SavedWorksTest, FirstStartWritesAnEmptyIndex) {
    SavedWorksList store;
    store.Init();
    EXPECT_EQ(Files(), std::vector<std::string>{"swl.swl"});
    // Reading the file back through the serializer shows that a real index with no keys was
    // written, not just an empty file.
    auto index = Serializer::LoadFromFile<SavedWorksIndex>(Saves() + "swl.swl");
    ASSERT_TRUE(index);
    EXPECT_EQ(index->KeyCount(), 0u);
    EXPECT_TRUE(store.GetSaves().empty());
}

TEST_F(SavedWorksTest, SavingCreatesTheRecordItsLogAndOneEntry) {
    SavedWorksList store;
    store.Init();
    auto picture = Picture("cat");
    // A null record asks for a new work; passing an earlier one back, as further down, saves over
    // it.
    auto record = store.Save(picture, Preview(), nullptr, false);
    ASSERT_TRUE(record);
    const std::string id = record->Id();
    EXPECT_EQ(Files(), (std::vector<std::string>{id + ".dat", id + ".dat.his", "swl.swl"}));
    EXPECT_EQ(record->FileName(), "cat");
    ASSERT_EQ(store.Index().Find("cat")->size(), 1u);
    // Copied by value, because the next save changes the entry itself.
    const DateTime first = (*store.Index().Find("cat"))[0].DateTime;

    // Saving the returned record again overwrites the same file and only
    // moves the entry's time.
    HistoryStep step;
    step.Add({1, 1});
    // The step is only in memory at this point. Save has to flush the log along with the record,
    // or the file read below would still be empty.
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
    // A second store knows only what is on disk, so it shows that every save also wrote the index.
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
    // The works were saved in the order a1, b1, a2, c1, and the list runs backwards across all
    // pictures, not picture by picture.
    EXPECT_EQ(store.GetSaves(), (std::vector<std::string>{c1->Id(), a2->Id(), b1->Id(), a1->Id()}));
    EXPECT_EQ(store.LastSaveOfImageId("a"), a2->Id());
    // Saving an old work again moves its time past all others, so it leads both its own picture
    // and the whole list.
    store.Save(Picture("a"), Preview(), a1, false);  // a1 becomes the latest
    EXPECT_EQ(store.LastSaveOfImageId("a"), a1->Id());
    EXPECT_EQ(store.GetSaves().front(), a1->Id());
    EXPECT_FALSE(store.LastSaveOfImageId("none"));
    EXPECT_FALSE(fs::exists(Saves() + c1->Id() + ".dat.his"));  // a 3D work has no log
    // LoadById returns the common base type; the class stored in the file decides which kind of
    // work is created.
    auto loaded3D = std::dynamic_pointer_cast<SavedWorkData3D>(store.LoadById(c1->Id()));
    ASSERT_TRUE(loaded3D);
    EXPECT_EQ(loaded3D->Progress(), (std::vector<bool>{true, false}));

    // Equal times keep the index order.
    SavedWorksList::SetClockForTesting([] { return DateTime{5, DateTimeKind::Local}; });
    SavedWorksList same;
    same.Init();
    auto x = same.Save(Picture("x"), Preview(), nullptr, false);
    // Both saves get tick 5. On a tie the later entry in the index wins, so y is the latest.
    auto y = same.Save(Picture("x"), Preview(), nullptr, false);
    EXPECT_EQ(same.LastSaveOfImageId("x"), y->Id());
}

TEST_F(SavedWorksTest, DeleteRemovesEntryAndRecordButKeepsTheLog) {
    SavedWorksList store;
    store.Init();
    auto only = store.Save(Picture("p"), Preview(), nullptr, false);
    store.Delete(only->Id());
    // Deleting the last work of a picture leaves its key with an empty list. Code that calls Find
    // must be ready for an empty list as well as for an unknown picture.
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
    // The record can no longer say which picture it belongs to, so Delete has to find the entry by
    // identifier alone. The other work of the same picture must stay.
    ASSERT_TRUE(engine::storage::WriteFileAtomic(Saves() + broken->Id() + ".dat", std::string_view("garbage")));
    testsupport::LogCapture log;
    store.Delete(broken->Id());
    EXPECT_EQ(store.GetSaves(), std::vector<std::string>{keep->Id()});
    EXPECT_FALSE(fs::exists(Saves() + broken->Id() + ".dat"));
}

TEST_F(SavedWorksTest, IdentifiersThatAreNotPlainFileNamesReachNoFile) {
    SavedWorksList store;
    store.Init();
    auto keep = store.Save(Picture("p"), Preview(), nullptr, false);
    // Readable records where such identifiers, taken as paths, would lead.
    const fs::path up = fs::path(Saves()).parent_path().parent_path();
    SavedWorkData planted;
    planted.Init(Picture("planted"), Preview(), false);
    struct Case {
        std::string id;
        std::string reached;
    };
    // Each pair holds an identifier and the file it would reach if it were simply joined to the
    // saves folder with ".dat" added.
    const Case cases[] = {
        {"../x", (up / "x.dat").string()},
        {"../swl.swl", (up / "swl.swl.dat").string()},
        {"../Worked/" + keep->Id(), keep->FullFileName()},  // the store's own record, by a detour
        {"", Saves() + ".dat"},
    };
    for (const Case& c : cases) {
        // This target already exists as the store's own record; planting another one over it would
        // spoil the comparison below.
        if (c.reached == keep->FullFileName()) continue;
        ASSERT_TRUE(Serializer::SaveToFile<ISavedWorkData>(c.reached, planted));
    }
    const auto indexBefore = engine::storage::ReadFile(IndexFile());

    testsupport::LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE("id \"" + c.id + "\"");
        const auto before = engine::storage::ReadFile(c.reached);
        // The target must be there and readable. Otherwise LoadById could fail just because no
        // file was found, and the test would prove nothing about the identifier.
        ASSERT_TRUE(before);
        EXPECT_FALSE(store.LoadById(c.id));
        store.Delete(c.id);
        EXPECT_TRUE(engine::storage::ReadFile(c.reached) == before) << c.reached << " was changed or removed";
    }
    EXPECT_EQ(store.GetSaves(), std::vector<std::string>{keep->Id()});
    // The refused calls must not rewrite the index with other content either.
    EXPECT_EQ(engine::storage::ReadFile(IndexFile()), indexBefore);
}

TEST_F(SavedWorksTest, AFailedSaveKeepsTheLastGoodFileAndIndex) {
    using SaveCall = std::function<std::shared_ptr<ISavedWorkData>(SavedWorksList&, const std::string& pictureId,
                                                                   std::vector<std::uint8_t> preview,
                                                                   const std::shared_ptr<ISavedWorkData>& record, bool completed)>;
    // Wraps the 2D and the 3D save in one signature, so both go through the same checks.
    struct Kind {
        const char* name;
        SaveCall save;
    };
    const Kind kinds[] = {
        {"2D",
         [](SavedWorksList& store, const std::string& pictureId, std::vector<std::uint8_t> preview,
            const std::shared_ptr<ISavedWorkData>& record, bool completed) -> std::shared_ptr<ISavedWorkData> {
             // The cast of a null record gives null again, so a request for a new work passes
             // through unchanged.
             return store.Save(Picture(pictureId), std::move(preview), std::dynamic_pointer_cast<SavedWorkData>(record), completed);
         }},
        {"3D",
         [](SavedWorksList& store, const std::string& pictureId, std::vector<std::uint8_t> preview,
            const std::shared_ptr<ISavedWorkData>& record, bool completed) -> std::shared_ptr<ISavedWorkData> {
             return store.Save3D(Picture(pictureId, true), std::move(preview), std::dynamic_pointer_cast<SavedWorkData3D>(record),
                                 completed, {completed, true});
         }},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        // Both rounds use the same saves folder and index; the prefix gives each its own keys,
        // such as "2D-p" and "3D-p".
        const std::string p = std::string(kind.name) + "-p", q = std::string(kind.name) + "-q";
        SavedWorksList store;
        store.Init();
        auto record = kind.save(store, p, Preview(), nullptr, false);
        ASSERT_TRUE(record);
        const DateTime stamped = (*store.Index().Find(p))[0].DateTime;
        auto indexBefore = engine::storage::ReadFile(IndexFile());
        auto recordBefore = engine::storage::ReadFile(record->FullFileName());
        ASSERT_TRUE(recordBefore);

        testsupport::LogCapture log;
        // From here a write stops just before its rename, so the target file is never replaced.
        engine::storage::SetFailBeforeRenameForTesting(true);
        // Preview and completed flag both differ from the good save, so anything that got through
        // would be seen on loading.
        kind.save(store, p, {9, 9, 9}, record, true);
        // A failed first save still returns a work object. Callers cannot take a result that is
        // not null as proof that the file exists.
        auto fresh = kind.save(store, q, Preview(), nullptr, false);
        // Must be off again before the index is written below, which has to succeed.
        engine::storage::SetFailBeforeRenameForTesting(false);

        EXPECT_FALSE(log.Messages().empty());
        // The entry keeps the time of the last good save: memory must not claim a save that the
        // disk does not have.
        EXPECT_EQ((*store.Index().Find(p))[0].DateTime.Ticks, stamped.Ticks);
        EXPECT_FALSE(store.Index().Contains(q));
        EXPECT_EQ(engine::storage::ReadFile(IndexFile()), indexBefore);
        EXPECT_EQ(engine::storage::ReadFile(record->FullFileName()), recordBefore);
        EXPECT_FALSE(fs::exists(fresh->FullFileName()));

        // What the next good write of the index stores, and a restart reads,
        // is the last good state.
        ASSERT_TRUE(store.Save());
        // Reading with a fresh store shows that the failed saves left nothing in memory that the
        // later index write could have carried to disk.
        SavedWorksList reopened;
        reopened.Init();
        ASSERT_EQ(reopened.Index().Find(p)->size(), 1u);
        EXPECT_EQ((*reopened.Index().Find(p))[0].DateTime.Ticks, stamped.Ticks);
        EXPECT_FALSE(reopened.Index().Contains(q));
        auto loaded = reopened.LoadById(record->Id());
        ASSERT_TRUE(loaded);
        EXPECT_FALSE(loaded->Completed());
        EXPECT_EQ(loaded->Preview(), Preview());
    }
}

TEST_F(SavedWorksTest, StartUpDropsEntriesWhoseRecordFileIsGone) {
    std::string kept, gone;
    {
        SavedWorksList store;
        store.Init();
        kept = store.Save(Picture("p"), Preview(), nullptr, false)->Id();
        gone = store.Save(Picture("p"), Preview(), nullptr, false)->Id();
        store.Save(Picture("q"), Preview(), nullptr, false);
    }
    // What a kill during Delete leaves: the record file removed, the index
    // not yet rewritten. Beside it, an entry whose identifier is no file name
    // (though as a path it leads to a record) and the only entry of "q".
    ASSERT_TRUE(fs::remove(Saves() + gone + ".dat"));
    auto stored = Serializer::LoadFromFile<SavedWorksIndex>(IndexFile());
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->Find("q")->size(), 1u);
    // The identifier of the "q" work was not kept above, so it is taken from the stored index.
    ASSERT_TRUE(fs::remove(SavedWorksList::GetPathToSave((*stored->Find("q"))[0].Id)));
    // As a path this leads to the record of "kept", which exists. Testing only whether the file is
    // there would keep the entry, so the form of the identifier has to be tested too.
    stored->GetOrAdd("p").emplace_back("../Worked/" + kept, DateTime{7, DateTimeKind::Local});
    ASSERT_TRUE(Serializer::SaveToFile(IndexFile(), *stored));

    testsupport::LogCapture log;
    SavedWorksList store;
    // Three entries must go: the removed work of "p", the odd identifier, and the only work of
    // "q".
    store.Init();
    EXPECT_EQ(store.GetSaves(), std::vector<std::string>{kept});
    EXPECT_TRUE(store.Index().Contains("q"));  // the key stays, with no entry
    EXPECT_TRUE(store.Index().Find("q")->empty());
    EXPECT_TRUE(log.Contains(gone));
    EXPECT_TRUE(fs::exists(Saves() + gone + ".dat.his"));  // the painting log is not the index's business

    // The index file was rewritten without them.
    auto rewritten = Serializer::LoadFromFile<SavedWorksIndex>(IndexFile());
    ASSERT_TRUE(rewritten);
    ASSERT_EQ(rewritten->Find("p")->size(), 1u);
    EXPECT_EQ((*rewritten->Find("p"))[0].Id, kept);
    EXPECT_TRUE(rewritten->Find("q")->empty());
    // Only one record file is left, but all three painting logs are. The index loaded before Init
    // still holds the identifier of the "q" work.
    std::vector<std::string> expected = {gone + ".dat.his", kept + ".dat", kept + ".dat.his", (*stored->Find("q"))[0].Id + ".dat.his",
                                         "swl.swl"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Files(), expected);
}

TEST_F(SavedWorksTest, AnUnreadableIndexIsKeptBesideBeforeItIsReplaced) {
    std::string id;
    {
        SavedWorksList store;
        store.Init();
        id = store.Save(Picture("p"), Preview(), nullptr, false)->Id();
    }
    const std::string damaged = IndexFile() + ".damaged";
    // Stands in for damage to the index while the record file remains whole.
    Plant(IndexFile(), "broken index");
    {
        testsupport::LogCapture log;
        SavedWorksList store;
        store.Init();
        EXPECT_EQ(store.GetSaves(), std::vector<std::string>{id});  // rebuilt from the record
        // The copy holds the old bytes exactly, so what could not be read is still there after the
        // rebuild has replaced the index.
        EXPECT_EQ(engine::storage::ReadTextFile(damaged), "broken index");
        auto rebuilt = Serializer::LoadFromFile<SavedWorksIndex>(IndexFile());
        ASSERT_TRUE(rebuilt);
        EXPECT_EQ(rebuilt->Find("p")->size(), 1u);
        EXPECT_TRUE(log.Contains(damaged));
    }
    // A readable index is never put aside: the copy stays as it was.
    {
        SavedWorksList store;
        store.Init();
        store.Save(Picture("p"), Preview(), nullptr, false);
        // Neither a normal start nor a save touches the earlier copy.
        EXPECT_EQ(engine::storage::ReadTextFile(damaged), "broken index");
    }
    // When the copy cannot be made, the unreadable index is not replaced,
    // not even by later saves; the works themselves are still saved.
    ASSERT_TRUE(fs::remove(damaged));
    // A folder that is not empty now stands at the copy's path, so no file can be put there.
    ASSERT_TRUE(fs::create_directories(damaged + "/occupied"));
    Plant(IndexFile(), "broken again");
    {
        testsupport::LogCapture log;
        SavedWorksList store;
        store.Init();
        // The record file is written although the index is held back. Such a work can be found
        // later, because a rebuild goes by the record files.
        auto more = store.Save(Picture("p"), Preview(), nullptr, false);
        EXPECT_TRUE(fs::exists(more->FullFileName()));
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(engine::storage::ReadTextFile(IndexFile()), "broken again");
    }
}

TEST_F(SavedWorksTest, StartUpRemovesOnlyTheStoresOwnLeftoverTempFiles) {
    std::string id;
    {
        SavedWorksList store;
        store.Init();
        id = store.Save(Picture("p"), Preview(), nullptr, false)->Id();
    }
    const std::string photos = AppPathsConfig::PhotosPath();
    // The saves path ends in a slash, so the first parent_path only removes that slash and the
    // second climbs to the folder above.
    const std::string up = fs::path(Saves()).parent_path().parent_path().string() + "/";
    // Left by writes interrupted between the temporary file and its rename:
    // real ones, and more of the same form.
    const std::string realIndex = KillDuringWrite(IndexFile());
    const std::string realRecord = KillDuringWrite(SavedWorksList::GetPathToSave(id));
    const std::string realPhotos = KillDuringWrite(photos + "myphotos.bin");
    // The form is the name of a stored file, ".tmp-" and 12 lowercase hexadecimal digits. The
    // three made by real interrupted writes tie this pattern to the names WriteFileAtomic uses: if
    // those change, the clean-up must change with them. A record's identifier need not be in the
    // index.
    const std::vector<std::string> leftovers = {
        realIndex,
        realRecord,
        realPhotos,
        Saves() + "swl.swl.tmp-0123456789ab",
        Saves() + id + ".dat.tmp-a1b2c3d4e5f6",
        Saves() + "0f3c9a52-1111-2222-3333-444455556666.dat.tmp-000000000000",  // a first save that never completed
        photos + "myphotos.bin.tmp-ffffffffffff",
    };
    // Not of that form, or not a file of the store, or not in its folder.
    const std::vector<std::string> others = {
        Saves() + "swl.swl.tmp-0123456789a",    // 11 digits
        Saves() + "swl.swl.tmp-0123456789abc",  // 13 digits
        Saves() + "swl.swl.tmp-0123456789AB",   // not what the write names
        Saves() + "swl.swl.tmp-0123456789ag",
        Saves() + "swl.swl.bak-0123456789ab",
        Saves() + "notes.txt.tmp-0123456789ab",
        Saves() + id + ".dat.his.tmp-0123456789ab",  // the painting log is appended to, never replaced
        Saves() + ".dat.tmp-0123456789ab",
        Saves() + "myphotos.bin.tmp-0123456789ab",
        photos + "swl.swl.tmp-0123456789ab",
        photos + "a.dat.tmp-0123456789ab",
        photos + "myphotos.bin.tmp-0123456789",
        up + "swl.swl.tmp-0123456789ab",
        up + "settings.json.tmp-0123456789ab",
    };
    for (const std::string& path : leftovers) Plant(path, "half");
    for (const std::string& path : others) Plant(path, "not ours");
    // The name fits the pattern, but it is a folder, and only files may be removed.
    ASSERT_TRUE(fs::create_directories(Saves() + "folder.dat.tmp-0123456789ab"));

    testsupport::LogCapture log;
    SavedWorksList store;
    store.Init();
    // Five leftovers lie in the saves folder: two from real writes and three planted. The two in
    // the photos folder are not part of this number.
    EXPECT_TRUE(log.Contains("removed 5 temporary files"));
    for (const std::string& path : leftovers) EXPECT_FALSE(fs::exists(path)) << path;
    for (const std::string& path : others) EXPECT_EQ(engine::storage::ReadTextFile(path), "not ours") << path;
    EXPECT_TRUE(fs::is_directory(Saves() + "folder.dat.tmp-0123456789ab"));
    EXPECT_EQ(store.GetSaves(), std::vector<std::string>{id});
    ASSERT_TRUE(store.LoadById(id));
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
    // The file times run a, c, b while the works were saved as a, b, c. The expected order b, c, a
    // can therefore come only from the files and not from the clock used when saving.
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
    // A rebuilt entry takes the modification time of its record file, because the time of the save
    // was kept in the lost index.
    for (const SavedWorkInfo& info : *store.Index().Find("p"))
        EXPECT_EQ(info.DateTime, DateTime::FromUnixLocal(info.Id == a ? 1'600'000'000 : 1'700'000'000, 0));
    EXPECT_TRUE(fs::exists(Saves() + "swl.swl"));

    // A broken index leads to the same rebuild as a missing one, with the same times, since the
    // record files have not changed.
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
    // Written past the store, so the file exists but the index knows nothing of it.
    ASSERT_TRUE(Serializer::SaveToFile<ISavedWorkData>(loose.FullFileName(), loose));
    SetFileTime(loose.FullFileName(), 1'234'567'890);
    store.ForceUpdateList();
    ASSERT_TRUE(store.Index().Contains("z"));
    EXPECT_EQ(store.Index().Find("z")->at(0).DateTime, DateTime::FromUnixLocal(1'234'567'890, 0));
    // The known entry keeps the time from its save; the file's own time is used just for entries
    // that are added.
    EXPECT_EQ((*store.Index().Find("p"))[0].DateTime, knownTime);

    testsupport::LogCapture log(engine::LogType::Log);
    // A known identifier has its time set to the given value, even an earlier one, and no second
    // entry is added.
    store.UpdateList(known->Id(), DateTime{42, DateTimeKind::Local});
    EXPECT_EQ((*store.Index().Find("p"))[0].DateTime.Ticks, 42);
    ASSERT_EQ(store.Index().Find("p")->size(), 1u);
    // Updating a known entry says so in the platform log.
    const std::string line = "Update " + known->Id() + "  " + DateTime{42, DateTimeKind::Local}.ToString();
    // The whole message must match, including the two spaces before the time.
    EXPECT_NE(std::find(log.Messages().begin(), log.Messages().end(), line), log.Messages().end()) << line;
}

TEST_F(SavedWorksTest, PhotosAreLoadedAddedAndDeleted) {
    SavedWorksList store;
    const std::string file = AppPathsConfig::PhotosPath() + "myphotos.bin";
    // Init is not called in this test: the photo list is separate from the works index and is
    // loaded when first asked for.
    store.DeletePhoto("x");  // before the list is loaded: nothing happens
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(store.GetPhotos().empty());
    // Loading an absent list gives an empty one and does not create the file; the first AddPhoto
    // does that.
    EXPECT_FALSE(fs::exists(file));
    store.AddPhoto(PhotoInfo("ph1", PhotoSource::Camera));
    store.AddPhoto(PhotoInfo("ph2", PhotoSource::Album));
    EXPECT_TRUE(fs::exists(file));
    auto before = engine::storage::ReadFile(file);
    store.DeletePhoto("missing");
    // Deleting an unknown photo leaves the stored bytes as they were.
    EXPECT_EQ(engine::storage::ReadFile(file), before);
    store.DeletePhoto("ph1");

    // A fresh store sees the deletion although nothing was saved explicitly, so each change is
    // written at once.
    SavedWorksList other;
    PhotoList& photos = other.GetPhotos();
    ASSERT_EQ(photos.size(), 1u);
    EXPECT_EQ(photos[0].Id, "ph2");
    EXPECT_EQ(photos[0].Source, PhotoSource::Album);
    // Adding without loading first keeps the stored photos.
    SavedWorksList third;
    // AddPhoto has to load the list before it writes. Otherwise the file would hold only ph3, and
    // the count below would be 1 instead of 2.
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
    // Closes the first log before Load opens the same file through a second History object.
    record->History2()->Close();
    // Load takes the full path of the record file, unlike LoadById.
    auto loaded = store.Load(board, SavedWorksList::GetPathToSave(record->Id()));
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(board.applied);
    EXPECT_TRUE(board.completed);
    ASSERT_TRUE(board.history);
    // The save has already created a log file, but an empty one. Apply therefore rebuilds from the
    // preview not only when the log is missing but also when it holds no steps.
    EXPECT_EQ(board.history->Steps.size(), 2u);  // rebuilt from the two painted pixels
}

}  // namespace
