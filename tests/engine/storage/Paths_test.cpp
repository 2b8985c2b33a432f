/*
 * Checks how the data, cache and builtin folders and the application identifier are chosen from
 * setters, environment variables and defaults. The fixture clears the variables and resets Paths,
 * whose state is static and would otherwise pass from test to test. A test then sets variables or
 * calls setters and compares the getters' results with places inside a temporary folder. The data
 * folder is held once it has been asked for, so a variable changed after that needs Paths::Reset()
 * to take effect.
 */
#include "engine/storage/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/TestRuntime.h"

namespace {

namespace fs = std::filesystem;
using engine::storage::Paths;

// A variable that a test here sets must be in this list, because only these are cleared before a
// test and put back after it.
constexpr const char* kVariables[] = {"HOME",          "XDG_DATA_HOME",      "XDG_CACHE_HOME", "TESSELKA_DATA_DIR",
                                      "TESSELKA_CACHE_DIR", "TESSELKA_BUILTIN_DIR", "TESSELKA_APP_ID"};

// Runs each test with the folder variables cleared (HOME pointing into the
// test's folder) and puts the real environment back afterwards.
class PathsTest : public ::testing::Test {
protected:
    PathsTest() {
        for (const char* name : kVariables) {
            const char* value = std::getenv(name);
            // The text is copied, since the pointer from getenv may no longer be valid after a
            // later setenv or unsetenv. An absent variable is kept as nullopt, apart from one set
            // to "", so that each comes back as it was.
            m_saved[name] = value ? std::optional<std::string>(value) : std::nullopt;
            unsetenv(name);
        }
        setenv("HOME", Home().c_str(), 1);
        Paths::Reset();
    }
    ~PathsTest() override {
        for (const auto& [name, value] : m_saved) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
        // Comes after the variables are back, so that the next user of Paths resolves its folders
        // from the real environment and not from this test's folder.
        Paths::Reset();
    }

    fs::path Root() const { return m_folder.Path(); }
    fs::path Home() const { return m_folder.Path() / "home"; }

private:
    testsupport::TempFolder m_folder;
    std::map<std::string, std::optional<std::string>> m_saved;
};

struct FolderCase {
    const char* what;
    std::map<std::string, std::string> environment;  // "@" stands for the test's folder
    const char* expectedData;                         // relative to the test's folder
    const char* expectedCache;
};

TEST_F(PathsTest, DataAndCacheFoldersFollowOverridesThenXdgThenHome) {
    const FolderCase cases[] = {
        {"home only", {}, "home/.local/share/tesselka", "home/.cache/tesselka"},
        {"xdg", {{"XDG_DATA_HOME", "@/xdg-data"}, {"XDG_CACHE_HOME", "@/xdg-cache"}}, "xdg-data/tesselka",
         "xdg-cache/tesselka"},
        {"empty xdg counts as unset", {{"XDG_DATA_HOME", ""}, {"XDG_CACHE_HOME", ""}}, "home/.local/share/tesselka",
         "home/.cache/tesselka"},
        {"relative xdg is ignored", {{"XDG_DATA_HOME", "relative"}, {"XDG_CACHE_HOME", "relative"}},
         "home/.local/share/tesselka", "home/.cache/tesselka"},
        {"own variables beat xdg",
         {{"XDG_DATA_HOME", "@/xdg-data"},
          {"XDG_CACHE_HOME", "@/xdg-cache"},
          {"TESSELKA_DATA_DIR", "@/own-data"},
          {"TESSELKA_CACHE_DIR", "@/own-cache"}},
         "own-data", "own-cache"},
    };
    for (const FolderCase& c : cases) {
        SCOPED_TRACE(c.what);
        // All rows run in one fixture, so the variables of the row before must go first. HOME
        // stays, as no row changes it.
        unsetenv("XDG_DATA_HOME");
        unsetenv("XDG_CACHE_HOME");
        unsetenv("TESSELKA_DATA_DIR");
        unsetenv("TESSELKA_CACHE_DIR");
        for (const auto& [name, value] : c.environment) {
            std::string text = value;
            // Only a leading "@" is replaced: with the folder /tmp/t, "@/xdg-data" becomes
            // "/tmp/t/xdg-data", while "relative" and "" are set as they are.
            if (text.starts_with("@")) text = Root().string() + text.substr(1);
            setenv(name.c_str(), text.c_str(), 1);
        }
        Paths::Reset();
        EXPECT_EQ(Paths::DataFolder(), Root() / c.expectedData);
        EXPECT_EQ(Paths::CacheFolder(), Root() / c.expectedCache);
        EXPECT_TRUE(fs::is_directory(Root() / c.expectedData)) << "made on first use";
        EXPECT_TRUE(fs::is_directory(Root() / c.expectedCache)) << "made on first use";
    }
}

TEST_F(PathsTest, SettersBeatTheEnvironmentAndEmptyDropsTheOverride) {
    setenv("TESSELKA_DATA_DIR", (Root() / "env-data").c_str(), 1);
    setenv("TESSELKA_CACHE_DIR", (Root() / "env-cache").c_str(), 1);
    setenv("TESSELKA_BUILTIN_DIR", (Root() / "env-builtin").c_str(), 1);
    Paths::SetDataFolder(Root() / "set-data");
    Paths::SetCacheFolder(Root() / "set-cache");
    Paths::SetBuiltinFolder(Root() / "set-builtin");
    EXPECT_EQ(Paths::DataFolder(), Root() / "set-data");
    EXPECT_EQ(Paths::CacheFolder(), Root() / "set-cache");
    EXPECT_EQ(Paths::BuiltinFolder(), Root() / "set-builtin");

    // An empty path is no folder here: it removes the override, and the next getter falls back to
    // the variable without a Reset().
    Paths::SetDataFolder({});
    Paths::SetCacheFolder({});
    Paths::SetBuiltinFolder({});
    EXPECT_EQ(Paths::DataFolder(), Root() / "env-data");
    EXPECT_EQ(Paths::CacheFolder(), Root() / "env-cache");
    EXPECT_EQ(Paths::BuiltinFolder(), Root() / "env-builtin");
}

TEST_F(PathsTest, BuiltinFolderIsNeverCreated) {
    setenv("TESSELKA_BUILTIN_DIR", (Root() / "missing-assets").c_str(), 1);
    EXPECT_EQ(Paths::BuiltinFolder(), Root() / "missing-assets");
    // Checked after the getter has run, because asking for the data or cache folder would have
    // made it.
    EXPECT_FALSE(fs::exists(Root() / "missing-assets"));

    unsetenv("TESSELKA_BUILTIN_DIR");
    Paths::Reset();
    // With neither a setter nor a variable, only the form of the default is checked, not its
    // place.
    EXPECT_TRUE(Paths::BuiltinFolder().is_absolute()) << Paths::BuiltinFolder();
}

TEST_F(PathsTest, FoldersStayPutUntilReset) {
    setenv("TESSELKA_DATA_DIR", (Root() / "first").c_str(), 1);
    EXPECT_EQ(Paths::DataFolder(), Root() / "first");
    setenv("TESSELKA_DATA_DIR", (Root() / "second").c_str(), 1);
    EXPECT_EQ(Paths::DataFolder(), Root() / "first") << "one process keeps one data folder";
    Paths::Reset();
    EXPECT_EQ(Paths::DataFolder(), Root() / "second");
}

TEST_F(PathsTest, DataFolderIsMadeAgainWhenRemoved) {
    Paths::SetDataFolder(Root() / "data");
    ASSERT_TRUE(fs::is_directory(Paths::DataFolder()));
    fs::remove_all(Root() / "data");
    // The path is already known by now, so the getter has to look at the disk on later calls too,
    // not just on the first.
    EXPECT_TRUE(fs::is_directory(Paths::DataFolder()));
}

TEST_F(PathsTest, ApplicationIdentifierDefaultEnvironmentAndSetter) {
    EXPECT_EQ(Paths::ApplicationIdentifier(), "com.tesselka.Tesselka3D");
    // Taken before the changes below. It can follow them only if the identifier lives in one
    // string that is assigned to, rather than in a new string for each value.
    const std::string& held = Paths::ApplicationIdentifier();

    setenv("TESSELKA_APP_ID", "com.tesselka.haiwai", 1);
    Paths::Reset();
    EXPECT_EQ(Paths::ApplicationIdentifier(), "com.tesselka.haiwai");

    Paths::SetApplicationIdentifier("com.example.Tesselka3D");
    EXPECT_EQ(Paths::ApplicationIdentifier(), "com.example.Tesselka3D");
    EXPECT_EQ(held, "com.example.Tesselka3D") << "a held reference stays valid and follows the setter";
}

}  // namespace
