// Writes into the data folder never follow a link out of it: an append
// refuses a link (or a second name) as its file and a folder that resolves
// outside; an atomic write refuses such a folder and replaces a link rather
// than writing through it. What the links point at stays as it was.

#include "engine/storage/Files.h"

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/storage/Paths.h"
#include "tests/support/TestRuntime.h"

namespace {

namespace fs = std::filesystem;
using engine::storage::AppendToFileInFolder;
using engine::storage::ReadTextFile;
using engine::storage::WriteFileAtomic;

class DataFolderWrites : public testsupport::RuntimeTest {
protected:
    DataFolderWrites() {
        fs::create_directories(Outside());
        EXPECT_TRUE(WriteFileAtomic(Secret(), std::string_view(kSecret)));
    }

public:  // for the traps below
    fs::path Data() const { return engine::storage::Paths::DataFolder(); }
    fs::path Outside() const { return Folder() / "outside"; }
    fs::path Secret() const { return Outside() / "secret.txt"; }
    std::string SecretText() const { return ReadTextFile(Secret()).value_or("<missing>"); }
    static constexpr const char* kSecret = "nothing to append here\n";
};

TEST_F(DataFolderWrites, AppendMakesTheFileAndAddsToItsEnd) {
    const fs::path log = Data() / "events.jsonl";
    EXPECT_TRUE(AppendToFileInFolder(Data(), log, "one\n"));
    EXPECT_TRUE(AppendToFileInFolder(Data(), log, "two\n"));
    EXPECT_EQ(ReadTextFile(log), std::optional<std::string>("one\ntwo\n"));

    // A link between two places inside the folder stays inside.
    fs::create_directories(Data() / "real");
    fs::create_directory_symlink(Data() / "real", Data() / "alias");
    EXPECT_TRUE(AppendToFileInFolder(Data(), Data() / "alias" / "events.jsonl", "three\n"));
    EXPECT_EQ(ReadTextFile(Data() / "real" / "events.jsonl"), std::optional<std::string>("three\n"));
}

TEST_F(DataFolderWrites, AppendRefusesEveryWayOutAndLeavesTheTargetUnchanged) {
    struct Trap {
        const char* name;
        std::function<fs::path(const DataFolderWrites&)> plant;  // the path appended to
        const char* logged;
    };
    const Trap traps[] = {
        {"the file is a link to a file outside",
         [](const DataFolderWrites& t) {
             fs::create_symlink(t.Secret(), t.Data() / "analytics.jsonl");
             return t.Data() / "analytics.jsonl";
         },
         "is a symbolic link"},
        {"the file is a dangling link to a place outside",
         [](const DataFolderWrites& t) {
             fs::create_symlink(t.Outside() / "new.txt", t.Data() / "dangling.jsonl");
             return t.Data() / "dangling.jsonl";
         },
         "is a symbolic link"},
        {"the folder is a link to a folder outside",
         [](const DataFolderWrites& t) {
             fs::create_directory_symlink(t.Outside(), t.Data() / "logs");
             return t.Data() / "logs" / "secret.txt";
         },
         "is a link out of"},
        {"the file is a second name of a file outside",
         [](const DataFolderWrites& t) {
             fs::create_hard_link(t.Secret(), t.Data() / "hard.jsonl");
             return t.Data() / "hard.jsonl";
         },
         "another name"},
        {"the file is a pipe",
         [](const DataFolderWrites& t) {
             ::mkfifo((t.Data() / "pipe.jsonl").c_str(), 0600);
             return t.Data() / "pipe.jsonl";
         },
         "pipe.jsonl"},  // no reader: it does not even open
    };
    for (const Trap& trap : traps) {
        SCOPED_TRACE(trap.name);
        const fs::path target = trap.plant(*this);
        testsupport::LogCapture log(engine::LogType::Error);
        EXPECT_FALSE(AppendToFileInFolder(Data(), target, "{\"kind\":\"event\"}\n"));
        EXPECT_TRUE(log.Contains(trap.logged)) << (log.Messages().empty() ? "" : log.Messages().front());
        EXPECT_EQ(SecretText(), kSecret);
        EXPECT_FALSE(fs::exists(Outside() / "new.txt"));
    }
}

TEST_F(DataFolderWrites, AtomicWriteRefusesAFolderLinkedOutAndReplacesALinkedFile) {
    fs::create_directory_symlink(Outside(), Data() / "Shared");
    {
        testsupport::LogCapture log(engine::LogType::Error);
        EXPECT_FALSE(WriteFileAtomic(Data() / "Shared" / "secret.txt", std::string_view("replaced")));
        EXPECT_FALSE(WriteFileAtomic(Data() / "Shared" / "fresh.txt", std::string_view("planted")));
        EXPECT_TRUE(log.Contains("is a link out of"));
    }
    EXPECT_EQ(SecretText(), kSecret);
    EXPECT_FALSE(fs::exists(Outside() / "fresh.txt"));

    // A link as the file itself is replaced by the new file; its target is untouched.
    fs::create_symlink(Secret(), Data() / "settings.json");
    EXPECT_TRUE(WriteFileAtomic(Data() / "settings.json", std::string_view("{}")));
    EXPECT_FALSE(fs::is_symlink(Data() / "settings.json"));
    EXPECT_EQ(ReadTextFile(Data() / "settings.json"), std::optional<std::string>("{}"));
    EXPECT_EQ(SecretText(), kSecret);

    // Outside the data folder, folders reached through links are the caller's business.
    fs::create_directory_symlink(Outside(), Folder() / "elsewhere");
    EXPECT_TRUE(WriteFileAtomic(Folder() / "elsewhere" / "other.txt", std::string_view("fine")));
    EXPECT_EQ(ReadTextFile(Outside() / "other.txt"), std::optional<std::string>("fine"));
}

}  // namespace
