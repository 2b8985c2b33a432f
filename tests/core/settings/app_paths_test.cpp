/*
 * Checks what AppPathsConfig::Init does on disk and what the static getters report afterwards.
 * Each test prepares the state first, either files in the cache folder or an application
 * identifier, then calls Init and reads the results. Nothing is passed between the steps directly:
 * the engine's Paths and AppPathsConfig hold it as shared static state.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/storage/Paths.h"
#include "src/core/settings/AppPathsConfig.h"
#include "tests/support/TestRuntime.h"

namespace {

namespace fs = std::filesystem;

class AppPathsTest : public testsupport::RuntimeTest {};

TEST_F(AppPathsTest, InitCreatesTheFourFoldersAndEmptiesTheCache) {
    const fs::path cache = engine::storage::Paths::CacheFolder();
    std::ofstream(cache / "left-over.tmp") << "x";
    // The sub-folder and its file show that the cache is cleared one level deep only.
    fs::create_directories(cache / "sub");
    std::ofstream(cache / "sub" / "kept.tmp") << "x";

    tesselka::AppPathsConfig::Init();
    for (const std::string& folder : {tesselka::AppPathsConfig::SavesPath(), tesselka::AppPathsConfig::PhotosPath(),
                                      tesselka::AppPathsConfig::SavedImagesPath(),
                                      tesselka::AppPathsConfig::DownloadsPath()}) {
        EXPECT_TRUE(fs::is_directory(folder)) << folder;
        // Callers build file paths by plain appending, so the closing slash matters.
        EXPECT_EQ(folder.back(), '/');
    }
    EXPECT_EQ(tesselka::AppPathsConfig::SavesPath(), (engine::storage::Paths::DataFolder() / "Worked").string() + "/");
    EXPECT_FALSE(fs::exists(cache / "left-over.tmp"));
    EXPECT_TRUE(fs::exists(cache / "sub" / "kept.tmp"));
    EXPECT_EQ(tesselka::AppPathsConfig::PhotoFileList(), "myphotos.bin");
    EXPECT_EQ(tesselka::AppPathsConfig::Host().back(), '/');
    EXPECT_TRUE(tesselka::AppPathsConfig::AdsSwitchUrl().ends_with("ADSText/Tesselka3D/huawei/ads2.txt"));
}

TEST_F(AppPathsTest, CatalogFileFollowsTheEditionWord) {
    struct Case {
        const char* identifier;
        const char* file;
    };
    // Init runs again for each identifier, so the second case also proves that images3D.xml is
    // replaced.
    for (Case c : {Case{"com.studio.Tesselka3D", "images3D.xml"}, Case{"com.studio.tesselka", "imagesClassic.xml"},
                   Case{"com.other", "imagesClassic.xml"}}) {
        engine::storage::Paths::SetApplicationIdentifier(c.identifier);
        tesselka::AppPathsConfig::Init();
        EXPECT_EQ(tesselka::AppPathsConfig::ImagesFile(), c.file) << c.identifier;
    }
}

}  // namespace
