/*
 * Checks a store of typed integers, floats and texts that is changed in memory and written to a
 * JSON file by Save() or FlushIfDirty(). Settings is static, so the fixture gives it a file in a
 * temporary folder and drops its values afterwards. A reload between writing and reading shows
 * what really reached the disk. Other tests write damaged bytes straight into the file or force a
 * save to fail, and the last pair shares one file between two processes.
 */
#include "engine/storage/Settings.h"

#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "tests/support/TestRuntime.h"

namespace {

namespace fs = std::filesystem;
using engine::storage::Paths;
using engine::storage::Settings;

// Writes behind the store's back, so its values in memory and its dirty state do not change.
// Binary mode keeps bytes such as NUL and line ends as given.
void WriteRaw(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be read gives "<missing>", so a comparison fails with a readable text.
std::string ReadRaw(const fs::path& file) {
    return engine::storage::ReadTextFile(file).value_or("<missing>");
}

// Lists files and folders directly inside the folder, by name alone. The order of a
// directory_iterator is unspecified, so comparing the result with a list of several names would
// need sorting first.
std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path().filename());
    return files;
}

class SettingsTest : public ::testing::Test {
protected:
    SettingsTest() {
        Paths::Reset();
        // Needed even though the store file is set on the next line: a test that clears that file
        // with SetFile({}) then falls back to a folder inside the temporary one.
        Paths::SetDataFolder(m_folder.Path() / "data");
        Settings::SetFile(StoreFile());
    }
    ~SettingsTest() override {
        // A test may end while the forced failure is still on, and saves in later tests would then
        // fail too.
        engine::storage::SetFailBeforeRenameForTesting(false);
        Settings::ReloadForTesting();
        Paths::Reset();
    }

    fs::path Folder() const { return m_folder.Path(); }
    fs::path StoreFile() const { return m_folder.Path() / "settings.json"; }
    fs::path DamagedCopy() const { return m_folder.Path() / "settings.json.damaged"; }

    // What a new process would read: the values in memory are dropped and the
    // file is read again.
    static void Restart() { Settings::ReloadForTesting(); }

private:
    testsupport::TempFolder m_folder;
};

TEST_F(SettingsTest, EveryKindOfValueSurvivesARestart) {
    const std::string nonAscii = "\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87 \xE8\x89\xB2 \xF0\x9F\x8E\xA8";  // "ключ 色 🎨"
    // The length is given because a construction from the literal alone would stop at the NUL and
    // hold just "a".
    const std::string withNul("a\0b", 3);
    struct IntCase {
        std::string key;
        std::int32_t value;
    };
    // Both ends of the 32-bit range must be stored; the damaged-file test below shows that one
    // step beyond either end is rejected. An empty key is a key like any other.
    const IntCase ints[] = {{"coins", 5},
                            {"min", std::numeric_limits<std::int32_t>::min()},
                            {"max", std::numeric_limits<std::int32_t>::max()},
                            {"", 17},
                            {nonAscii, -3}};
    struct FloatCase {
        std::string key;
        float value;
    };
    // JSON has no number for infinity or NaN, so these three values need another form in the file.
    // Negative zero and the smallest denormal show whether sign and precision survive.
    const FloatCase floats[] = {{"volume", 0.1f},
                                {"negative zero", -0.0f},
                                {"tiny", std::numeric_limits<float>::denorm_min()},
                                {"largest", std::numeric_limits<float>::max()},
                                {"infinite", std::numeric_limits<float>::infinity()},
                                {"minus infinite", -std::numeric_limits<float>::infinity()},
                                {"not a number", std::numeric_limits<float>::quiet_NaN()}};
    struct TextCase {
        std::string key;
        std::string value;
    };
    const TextCase texts[] = {{"empty", ""},
                              {"lines", "first\nsecond\n"},
                              {"quotes", "say \"hi\" \\ back\ttab"},
                              {"non-ascii", nonAscii},
                              {"with nul", withNul},
                              {"key\nwith newline", "value"},
                              {withNul, "nul in the key"}};

    // The three kinds share one set of keys, and a later write of another type would replace the
    // earlier value, so no key appears in two of the tables.
    for (const auto& c : ints) Settings::SetInt(c.key, c.value);
    for (const auto& c : floats) Settings::SetFloat(c.key, c.value);
    for (const auto& c : texts) Settings::SetString(c.key, c.value);
    ASSERT_TRUE(Settings::Save());
    Restart();

    for (const auto& c : ints) {
        EXPECT_TRUE(Settings::HasKey(c.key)) << c.key;
        // The fallback 99 is none of the stored values, so a lost key cannot pass as a found one.
        EXPECT_EQ(Settings::GetInt(c.key, 99), c.value) << c.key;
    }
    for (const auto& c : floats) {
        // Compared as bits because == would fail for a correct NaN and would accept 0.0f for
        // -0.0f, whose bits are 0x00000000 and 0x80000000.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(Settings::GetFloat(c.key, 99.0f)), std::bit_cast<std::uint32_t>(c.value))
            << c.key << " reads " << Settings::GetFloat(c.key, 99.0f);
    }
    for (const auto& c : texts) EXPECT_EQ(Settings::GetString(c.key, "fallback"), c.value) << c.key;
}

TEST_F(SettingsTest, FileIsVersionedJsonWithTypedValues) {
    Settings::SetInt("i", 5);
    Settings::SetFloat("f", 2.5f);
    Settings::SetString("s", "text");
    ASSERT_TRUE(Settings::Save());
    auto document = nlohmann::json::parse(ReadRaw(StoreFile()));
    // Comparing parsed documents leaves spacing and key order free. The inner name of each value
    // is its type tag, and 2.5 is exact in binary, so no rounding enters the comparison.
    EXPECT_EQ(document, nlohmann::json::parse(R"({"version":1,"values":{"i":{"i":5},"f":{"f":2.5},"s":{"s":"text"}}})"));
}

TEST_F(SettingsTest, ReadingAnotherTypeGivesTheFallback) {
    Settings::SetInt("int", 4);
    Settings::SetFloat("float", 1.5f);
    Settings::SetString("text", "7");
    // No value is converted: the text "7" is not read as 7, nor the integer 4 as 4.0f. A getter of
    // the wrong type acts as if the key were absent, while HasKey looks at the key alone.
    EXPECT_EQ(Settings::GetInt("float", -1), -1);
    EXPECT_EQ(Settings::GetInt("text", -1), -1);
    EXPECT_EQ(Settings::GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(Settings::GetFloat("text", -1.0f), -1.0f);
    EXPECT_EQ(Settings::GetString("int", "none"), "none");
    EXPECT_EQ(Settings::GetString("float", "none"), "none");
    EXPECT_EQ(Settings::GetInt("absent", 12), 12);
    EXPECT_TRUE(Settings::HasKey("float"));

    // A write of another type replaces the value and its type.
    Settings::SetString("int", "now text");
    EXPECT_EQ(Settings::GetInt("int", -1), -1);
    EXPECT_EQ(Settings::GetString("int"), "now text");
}

TEST_F(SettingsTest, DeleteOneAndDeleteAllLastAcrossARestart) {
    Settings::SetInt("keep", 1);
    Settings::SetInt("drop", 2);
    Settings::DeleteKey("drop");
    Settings::DeleteKey("never there");
    ASSERT_TRUE(Settings::Save());
    Restart();
    EXPECT_TRUE(Settings::HasKey("keep"));
    EXPECT_FALSE(Settings::HasKey("drop"));

    Settings::DeleteAll();
    EXPECT_FALSE(Settings::HasKey("keep"));
    // Saving the emptied store must replace the file, or the old "keep" would come back with the
    // restart.
    ASSERT_TRUE(Settings::Save());
    Restart();
    EXPECT_FALSE(Settings::HasKey("keep"));
    EXPECT_EQ(Settings::GetInt("keep", -1), -1);
}

TEST_F(SettingsTest, OnlyRealChangesMakeTheStoreDirty) {
    EXPECT_FALSE(Settings::IsDirty());
    Settings::SetInt("a", 1);
    EXPECT_TRUE(Settings::IsDirty());
    Settings::FlushIfDirty();
    EXPECT_FALSE(Settings::IsDirty());
    EXPECT_TRUE(fs::exists(StoreFile()));

    // Unchanged writes and deletes of absent keys leave the file alone: a
    // marker written over it stays through the next flushes.
    WriteRaw(StoreFile(), "marker");
    Settings::SetInt("a", 1);
    Settings::DeleteKey("absent");
    // The first NaN is a real change, so the flush after it overwrites the marker. That is why the
    // marker is written again before the final check.
    Settings::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    Settings::FlushIfDirty();
    // NaN is unequal to itself, so a plain == between old and new value would make the store dirty
    // on each such write.
    Settings::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    EXPECT_FALSE(Settings::IsDirty()) << "the same NaN again is no change";
    WriteRaw(StoreFile(), "marker");
    Settings::FlushIfDirty();
    // Saving a store without changes succeeds and writes nothing.
    EXPECT_TRUE(Settings::Save());
    EXPECT_EQ(ReadRaw(StoreFile()), "marker");

    Settings::SetInt("a", 2);
    EXPECT_TRUE(Settings::IsDirty());
    Settings::FlushIfDirty();
    // The file is written whole from the values in memory; the marker in it is neither read nor
    // merged.
    EXPECT_NE(ReadRaw(StoreFile()), "marker");
    Restart();
    EXPECT_EQ(Settings::GetInt("a"), 2);
}

TEST_F(SettingsTest, WriteInterruptedBeforeRenameKeepsThePreviousValues) {
    Settings::SetInt("coins", 10);
    ASSERT_TRUE(Settings::Save());
    const std::string before = ReadRaw(StoreFile());

    testsupport::LogCapture log(engine::LogType::Error);
    Settings::SetInt("coins", 20);
    Settings::SetString("new", "value");
    // The switch stays on until it is turned off, so each save up to then fails.
    engine::storage::SetFailBeforeRenameForTesting(true);
    EXPECT_FALSE(Settings::Save());
    EXPECT_TRUE(Settings::IsDirty()) << "the changes are still pending";
    EXPECT_EQ(ReadRaw(StoreFile()), before);
    // Folders would be listed too, so this also relies on the fixture's data folder not having
    // been made: no call here asks for it.
    EXPECT_EQ(FilesIn(Folder()), std::vector<fs::path>{"settings.json"}) << "no temporary file is left behind";
    EXPECT_TRUE(log.Contains("Settings: cannot save the store"));

    Restart();  // the process died there
    EXPECT_EQ(Settings::GetInt("coins"), 10);
    EXPECT_FALSE(Settings::HasKey("new"));

    // The store must be able to save again after a failure, starting from the values of the last
    // good file.
    engine::storage::SetFailBeforeRenameForTesting(false);
    Settings::SetInt("coins", 30);
    EXPECT_TRUE(Settings::Save());
    Restart();
    EXPECT_EQ(Settings::GetInt("coins"), 30);
}

TEST_F(SettingsTest, FailingFlushesBackOffInsteadOfRetryingEveryFrame) {
    testsupport::LogCapture log(engine::LogType::Error);
    Settings::SetInt("a", 1);
    engine::storage::SetFailBeforeRenameForTesting(true);
    for (int frame = 0; frame < 100; ++frame) Settings::FlushIfDirty();
    std::size_t failures = 0;
    // Counts by prefix, so that other errors logged during a failed write are not taken for
    // further attempts.
    for (const auto& message : log.Messages()) failures += message.starts_with("Settings: cannot save") ? 1 : 0;
    // The bounds leave the exact schedule open. For example, a wait that doubles, with attempts at
    // calls 1, 2, 4, 8, 16, 32 and 64, would give 7. The lower bound shows that flushing does not
    // give up after one failure.
    EXPECT_GE(failures, 2u);
    EXPECT_LE(failures, 8u) << "one attempt per frame would be 100";

    // An explicit save does not wait for the back-off.
    engine::storage::SetFailBeforeRenameForTesting(false);
    EXPECT_TRUE(Settings::Save());
    EXPECT_FALSE(Settings::IsDirty());
    Restart();
    EXPECT_EQ(Settings::GetInt("a"), 1);
}

TEST_F(SettingsTest, DamagedFilesReadAsEmptyAndAreKeptAsideAtTheNextSave) {
    // Valid as a whole, 53 characters long. Its first half, 26 characters, ends right after the
    // key "a", before any value.
    const std::string good = R"({"version":1,"values":{"a":{"i":1},"b":{"s":"text"}}})";
    struct DamageCase {
        const char* what;
        std::string content;
    };
    // One bad entry makes the whole file count as damaged. The integers lie one step outside the
    // 32-bit range, and 1e300 fits a double but not a float, whose largest value is about 3.4e38.
    // The garbage has an explicit length of 11 to keep its three NULs. The deep nesting would use
    // up the stack of a reader that calls itself for each level.
    const DamageCase cases[] = {
        {"empty file", ""},
        {"truncated", good.substr(0, good.size() / 2)},
        {"binary garbage", std::string("\x89PNG\r\n\x1a\n\0\0\0", 11)},
        {"not an object", "[1,2,3]"},
        {"no version", R"({"values":{"a":{"i":1}}})"},
        {"other version", R"({"version":2,"values":{"a":{"i":1}}})"},
        {"values not an object", R"({"version":1,"values":[1]})"},
        {"unknown type tag", R"({"version":1,"values":{"a":{"b":true}}})"},
        {"two type tags", R"({"version":1,"values":{"a":{"i":1,"f":2}}})"},
        {"value not an object", R"({"version":1,"values":{"a":5}})"},
        {"integer out of range", R"({"version":1,"values":{"a":{"i":2147483648}}})"},
        {"integer below range", R"({"version":1,"values":{"a":{"i":-2147483649}}})"},
        {"integer as fraction", R"({"version":1,"values":{"a":{"i":1.5}}})"},
        {"float beyond float range", R"({"version":1,"values":{"a":{"f":1e300}}})"},
        {"float as unknown word", R"({"version":1,"values":{"a":{"f":"many"}}})"},
        {"text as number", R"({"version":1,"values":{"a":{"s":5}}})"},
        {"invalid UTF-8", "{\"version\":1,\"values\":{\"a\":{\"s\":\"\xff\xfe\"}}}"},
        {"nested deeply", std::string(100000, '[') + std::string(100000, ']')},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The round before left a copy here, which would break the check below that reading makes
        // none. In the first round there is nothing to remove, which is no error.
        fs::remove(DamagedCopy());
        WriteRaw(StoreFile(), c.content);
        Restart();
        // Starting the capture after Restart() is early enough, because the file is read at the
        // first access, in HasKey below, and the damage is logged then.
        testsupport::LogCapture log(engine::LogType::Error);
        EXPECT_FALSE(Settings::HasKey("a"));
        EXPECT_EQ(Settings::GetInt("a", -1), -1);
        EXPECT_TRUE(log.Contains("Settings: store file " + StoreFile().string() + " is damaged"));

        // Reading alone changes nothing on disk.
        EXPECT_TRUE(Settings::Save());
        EXPECT_EQ(ReadRaw(StoreFile()), c.content);
        EXPECT_FALSE(fs::exists(DamagedCopy()));

        // A real change makes the store dirty, so this save has to write, and the damaged bytes
        // must be put aside before they are replaced.
        Settings::SetInt("fresh", 3);
        ASSERT_TRUE(Settings::Save());
        EXPECT_EQ(ReadRaw(DamagedCopy()), c.content) << "the damaged file is kept beside the store";
        Restart();
        EXPECT_EQ(Settings::GetInt("fresh"), 3);
        EXPECT_FALSE(Settings::HasKey("a"));
        Settings::DeleteAll();
        ASSERT_TRUE(Settings::Save());
    }
}

TEST_F(SettingsTest, OversizedFileReadsAsEmpty) {
    WriteRaw(StoreFile(), R"({"version":1,"values":{"a":{"i":1}}})");
    // The added bytes are zeros after a complete, valid document, so "a" would be found if only
    // the start of the file were read.
    fs::resize_file(StoreFile(), 17ull * 1024 * 1024);  // sparse: costs no disk
    Restart();
    testsupport::LogCapture log(engine::LogType::Error);
    EXPECT_FALSE(Settings::HasKey("a"));
    EXPECT_TRUE(log.Contains("is damaged"));
    Settings::SetInt("b", 1);
    ASSERT_TRUE(Settings::Save());
    // The copy has the full size, so putting a file aside does not depend on having been able to
    // read it.
    EXPECT_EQ(fs::file_size(DamagedCopy()), 17ull * 1024 * 1024);
}

TEST_F(SettingsTest, ValueThatWouldOutgrowTheFileLimitIsRefused) {
    Settings::SetString("small", "kept");
    ASSERT_TRUE(Settings::Save());
    testsupport::LogCapture log(engine::LogType::Error);
    // The limit lies between this refused size of 17 MiB and the 15 MiB that is accepted below.
    Settings::SetString("huge", std::string(17 * 1024 * 1024, 'x'));
    EXPECT_FALSE(Settings::HasKey("huge"));
    // A refused write leaves no pending change, so it cannot make later saves fail.
    EXPECT_FALSE(Settings::IsDirty());
    EXPECT_TRUE(log.Contains("the store would exceed"));

    // Close to the limit, texts that need escaping count at their escaped size.
    Settings::SetString("escaped", std::string(3 * 1024 * 1024, '\x01'));
    EXPECT_FALSE(Settings::HasKey("escaped"));
    Settings::SetString("plain", std::string(15 * 1024 * 1024, 'y'));
    ASSERT_TRUE(Settings::Save());
    Restart();
    EXPECT_EQ(Settings::GetString("small"), "kept");
    EXPECT_EQ(Settings::GetString("plain").size(), 15u * 1024 * 1024) << "a store under the limit reads back whole";
}

TEST_F(SettingsTest, BrokenUtf8IsStoredWithReplacementCharactersTheSameBeforeAndAfterARestart) {
    testsupport::LogCapture log(engine::LogType::Warning);
    const std::string badKey = "key\xff";
    // The byte 0xFF never occurs in UTF-8, and 0xC3 opens a two-byte character whose second byte
    // is absent here.
    Settings::SetString(badKey, "value\xc3");
    EXPECT_TRUE(log.Contains("not valid UTF-8"));
    const std::string inMemory = Settings::GetString(badKey);
    // The broken byte becomes U+FFFD, encoded as EF BF BD, at the time of the write and not just
    // when saving. The value therefore reads the same before and after the restart.
    EXPECT_EQ(inMemory, "value\xEF\xBF\xBD");
    ASSERT_TRUE(Settings::Save());
    Restart();
    // Lookups replace broken bytes in the key the same way as writes do, so the original and the
    // replaced spelling reach one entry. DeleteKey below follows the same rule.
    EXPECT_TRUE(Settings::HasKey(badKey));
    EXPECT_TRUE(Settings::HasKey("key\xEF\xBF\xBD"));
    EXPECT_EQ(Settings::GetString(badKey), inMemory);
    Settings::DeleteKey(badKey);
    EXPECT_FALSE(Settings::HasKey("key\xEF\xBF\xBD"));
}

TEST_F(SettingsTest, StoreFileDefaultsToTheDataFolder) {
    Settings::SetFile({});
    EXPECT_EQ(Settings::File(), Folder() / "data" / "settings.json");
    Settings::SetInt("a", 1);
    ASSERT_TRUE(Settings::Save());
    EXPECT_TRUE(fs::exists(Folder() / "data" / "settings.json"));

    // Moving to another file drops the values in memory; the new file is read.
    Settings::SetFile(Folder() / "other" / "store.json");
    EXPECT_FALSE(Settings::HasKey("a"));
    Settings::SetInt("b", 2);
    ASSERT_TRUE(Settings::Save()) << "the file's folder is made when missing";
    // Going back to the default file reads it from disk again: "a" returns because it was saved
    // before the move, and "b" stays in the other file.
    Settings::SetFile({});
    EXPECT_EQ(Settings::GetInt("a"), 1);
    EXPECT_FALSE(Settings::HasKey("b"));
}

// The child half of the next test: runs only when started by it.
TEST(SettingsChildProcess, ReadsAndExtendsTheStore) {
    // The parent sets this variable just before it starts the child, so in an ordinary run the
    // test skips itself. The values expected below must match those that SettingsProcess writes.
    const char* file = std::getenv("TESSELKA_SETTINGS_CHILD_FILE");
    if (!file) GTEST_SKIP() << "runs only as the child process of SettingsProcess";
    Settings::SetFile(file);
    EXPECT_EQ(Settings::GetInt("coins"), 42);
    EXPECT_EQ(Settings::GetFloat("volume"), 0.25f);
    EXPECT_EQ(Settings::GetString("name"), "\xC3\x84nna\nline two");
    Settings::SetInt("written by child", 7);
    Settings::DeleteKey("coins");
    Settings::FlushIfDirty();  // what the runtime does at quit
}

TEST(SettingsProcess, ValuesSurviveARestartOfTheProcess) {
    // The child inherits the variable, so this keeps it from starting a child of its own if its
    // filter ever lets this test in.
    if (std::getenv("TESSELKA_SETTINGS_CHILD_FILE")) GTEST_SKIP() << "not inside the child";
    testsupport::TempFolder folder;
    const fs::path file = folder.Path() / "settings.json";
    Settings::SetFile(file);
    Settings::SetInt("coins", 42);
    Settings::SetFloat("volume", 0.25f);
    Settings::SetString("name", "\xC3\x84nna\nline two");
    Settings::FlushIfDirty();
    // The values must be on disk before the child starts, because the file is the only way they
    // reach it.
    ASSERT_FALSE(Settings::IsDirty());

    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // Set after the fork, so it exists in the child alone and the parent's environment stays
        // as it was.
        setenv("TESSELKA_SETTINGS_CHILD_FILE", file.c_str(), 1);
        // On Linux this path names the running test program. Starting it anew discards the memory
        // copied by fork, so the child's store begins empty and must read the file. The list ends
        // with a cast null pointer because a variadic call does not convert it to the right type
        // by itself.
        execl("/proc/self/exe", "settings-child", "--gtest_filter=SettingsChildProcess.ReadsAndExtendsTheStore",
              static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit leaves out the exit handlers and stream flushes
        // copied from the parent, and 127 makes the status check below fail.
        _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit status, so this must hold before WEXITSTATUS is used.
    ASSERT_TRUE(WIFEXITED(status));
    // A failed check in the child gives a nonzero status, but a skipped test also ends with 0. The
    // key written by the child, checked below, proves that its test really ran.
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child found the values of this process";

    // This process still holds coins = 42 in memory and cannot see the child's changes until it
    // reads the file again.
    Settings::ReloadForTesting();
    EXPECT_EQ(Settings::GetInt("written by child"), 7);
    EXPECT_FALSE(Settings::HasKey("coins"));
    EXPECT_EQ(Settings::GetString("name"), "\xC3\x84nna\nline two");
    // There is no fixture to clean up here, so the values in memory are dropped for the tests that
    // follow.
    Settings::ReloadForTesting();
}

}  // namespace
