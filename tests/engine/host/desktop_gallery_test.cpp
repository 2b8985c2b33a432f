/*
 * Checks the desktop gallery: saving a picture into an album folder, picking one by a setting,
 * choosing the gallery folder, and the utility plug-in that reports it. Saving and picking are
 * mostly asked for by class name, with a CallbackProxy whose answer arrives in a later frame, so
 * the helpers run one frame before they read it. A single argument carries the outcome: for a
 * save, none means success and a text is the error; for a pick, a text is the chosen path and none
 * is a cancel. Many cases pass names and paths that would lead out of the gallery, then look at
 * the disk to see that nothing was written.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/host/CallbackProxy.h"
#include "engine/host/ClassRef.h"
#include "engine/host/DesktopAndroidUtils.h"
#include "engine/host/ObjectRef.h"
#include "engine/runtime/DateTime.h"
#include "engine/storage/Paths.h"
#include "tests/engine/host/DesktopHostFixture.h"

namespace {

using namespace engine::host;
using engine::storage::Settings;
namespace fs = std::filesystem;

// Lists the regular files below a folder at any depth. A folder that does not exist gives an empty
// list, because the error code overloads report the failure without throwing. The result is sorted
// since directory iteration has no fixed order.
std::vector<fs::path> FilesUnder(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        if (it->is_regular_file()) files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Sets an environment variable for the test's lifetime.
class ScopedEnvironment {
public:
    // A null value unsets the variable. Only the pointer to the name is kept, so the name must
    // outlive this object, as a string literal does.
    ScopedEnvironment(const char* name, const char* value) : m_name(name) {
        // Copies the old value, because the text returned by getenv may change or vanish once the
        // variable is set again.
        if (const char* old = std::getenv(name)) m_old = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        // A variable that was not set before is removed again, which is different from leaving it
        // empty.
        if (m_old) {
            setenv(m_name, m_old->c_str(), 1);
        } else {
            unsetenv(m_name);
        }
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

class DesktopGalleryTest : public testsupport::DesktopHostTest {
protected:
    DesktopGalleryTest() {
        // Fixes the clock at 4 March 2026, 05:06:07 UTC, so the stamp in saved file names can be
        // checked.
        Rt().GetClock().SetUtcNow(*engine::DateTime::FromParts(2026, 3, 4, 5, 6, 7, engine::DateTimeKind::Utc));
        m_picture = Folder() / "images" / "work.jpg";
        WritePicture(m_picture, 8, 6);
    }
    const fs::path& Picture() const { return m_picture; }

    // Asks the plug-in by name, as the games do, and returns what its callback got.
    std::vector<Args> SaveByName(const std::string& album, const std::string& pattern = "Capture_{0}.jpg") {
        // The list is shared with the callback, so an answer that comes after this function has
        // returned still has a valid place to go.
        auto answers = std::make_shared<std::vector<Args>>();
        auto callback = std::make_shared<CallbackProxy>("SaveCallback");
        callback->On("OnMediaSaveResult", [answers](const Args& args) { answers->push_back(args); });
        EXPECT_TRUE(ClassRef(DesktopMediaGallery::kClassName)
                        .CallStaticVoid("SaveImageToGallery", m_picture.string(), album, pattern, callback));
        EXPECT_TRUE(answers->empty()) << "answers come in a later frame";
        Frames(1);
        return *answers;
    }

private:
    fs::path m_picture;
};

TEST_F(DesktopGalleryTest, SavingCopiesThePictureIntoTheAlbumFolder) {
    const auto answers = SaveByName("3b0c5a9e-1f2d-4c3b-9a8e-7d6c5b4a3f21");
    ASSERT_EQ(answers.size(), 1u);
    // One empty Value is the success answer. It is not the same as an empty argument list, which
    // would fail here.
    EXPECT_EQ(answers[0], Args{Value()}) << "no error";

    const fs::path album = GalleryFolder() / "3b0c5a9e-1f2d-4c3b-9a8e-7d6c5b4a3f21";
    const std::vector<fs::path> files = FilesUnder(GalleryFolder());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].parent_path(), album);
    const std::string name = files[0].filename().string();
    // The prefix stops before the last digit of the day, so 3 March, the local date in zones well
    // west of UTC, passes as well as 4 March.
    EXPECT_EQ(name.rfind("Capture_2026030", 0), 0u) << name;
    EXPECT_EQ(name.substr(name.size() - 4), ".jpg");
    EXPECT_EQ(engine::storage::ReadFile(files[0]), engine::storage::ReadFile(Picture()));

    // A second save in the same second never replaces the first.
    ASSERT_EQ(SaveByName("3b0c5a9e-1f2d-4c3b-9a8e-7d6c5b4a3f21"), std::vector<Args>{Args{Value()}});
    const std::vector<fs::path> both = FilesUnder(GalleryFolder());
    ASSERT_EQ(both.size(), 2u);
    EXPECT_NE(both[0], both[1]);
}

TEST_F(DesktopGalleryTest, AnAlbumNameThatIsNoPlainFolderNameIsRefused) {
    // Names that would climb, nest, start at the root or break the file system's rules for one
    // folder name. The length is given for the text with a zero byte, since a plain C string would
    // end at "a".
    const std::string hostile[] = {"", ".", "..", "../outside", "a/b", "/tmp/abs", "..\\win", std::string("a\0b", 3),
                                   "line\nbreak", std::string(256, 'x')};
    for (const std::string& album : hostile) {
        SCOPED_TRACE(album);
        testsupport::LogCapture log;
        const auto answers = SaveByName(album);
        ASSERT_EQ(answers.size(), 1u);
        ASSERT_TRUE(answers[0].size() == 1 && answers[0][0].TryGet<std::string>()) << "an error text";
        EXPECT_TRUE(log.Contains("album name"));
    }
    EXPECT_TRUE(FilesUnder(GalleryFolder()).empty());
    EXPECT_FALSE(fs::exists(Folder() / "outside"));
    // Joining an absolute path to a folder with the / operator of std::filesystem drops the
    // folder, so such an album would have landed here.
    EXPECT_FALSE(fs::exists("/tmp/abs"));
    // Walks the whole test folder, not just the gallery, to catch a file written anywhere else.
    // Only the source picture and files directly in the data folder are expected.
    for (const fs::path& file : FilesUnder(Folder())) {
        EXPECT_TRUE(file == Picture() || file.parent_path() == engine::storage::Paths::DataFolder()) << file;
    }
}

TEST_F(DesktopGalleryTest, AFailedWriteLeavesNoFileAndReportsTheError) {
    // Makes the write fail just before the finished file would get its final name. The switch is
    // global, so it is turned off straight after the save to keep later writes working.
    engine::storage::SetFailBeforeRenameForTesting(true);
    testsupport::LogCapture log(engine::LogType::Warning);
    const auto answers = SaveByName("album");
    engine::storage::SetFailBeforeRenameForTesting(false);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].size() == 1 && answers[0][0].TryGet<std::string>());
    EXPECT_TRUE(FilesUnder(GalleryFolder()).empty()) << "no half-written file";
}

TEST_F(DesktopGalleryTest, OnlyPicturesAndPlainNamesFromThePatternAreSaved) {
    struct Case {
        const char* what;
        std::function<DesktopGallery::SaveResult()> save;
    };
    const fs::path text = Folder() / "notes.txt";
    ASSERT_TRUE(engine::storage::WriteFileAtomic(text, std::string_view("not a picture")));
    // The first two cases vary the source file, the others the pattern. A pattern needs exactly
    // one {0} and must give a plain file name: "Capture.jpg" has no place for the stamp,
    // "{0}_{0}.jpg" has two and "../{0}.jpg" leaves the album.
    const Case cases[] = {
        {"a file that is no picture", [&] { return DesktopGallery::SaveIntoAlbum(text, "a", "Capture_{0}.jpg"); }},
        {"a missing file", [&] { return DesktopGallery::SaveIntoAlbum(Folder() / "none.jpg", "a", "Capture_{0}.jpg"); }},
        {"a pattern without a stamp", [&] { return DesktopGallery::SaveIntoAlbum(Picture(), "a", "Capture.jpg"); }},
        {"a pattern with two stamps", [&] { return DesktopGallery::SaveIntoAlbum(Picture(), "a", "{0}_{0}.jpg"); }},
        {"a pattern that climbs out", [&] { return DesktopGallery::SaveIntoAlbum(Picture(), "a", "../{0}.jpg"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::LogCapture log;
        const DesktopGallery::SaveResult result = c.save();
        EXPECT_TRUE(result.file.empty());
        EXPECT_FALSE(result.error.empty());
    }
    EXPECT_TRUE(FilesUnder(GalleryFolder()).empty());
}

TEST_F(DesktopGalleryTest, PickingAnswersTheConfiguredPictureOrACancel) {
    WritePicture(GalleryFolder() / "holiday" / "beach.png", 2, 2);
    // Stores the setting, asks the plug-in by name, runs one frame and returns the arguments of
    // the answer.
    auto pick = [&](const std::string& setting) {
        Settings::SetString(DesktopGallery::kPickKey, setting);
        auto answers = std::make_shared<std::vector<Args>>();
        auto callback = std::make_shared<CallbackProxy>("PickCallback");
        callback->On("OnMediaPickResult", [answers](const Args& args) { answers->push_back(args); });
        EXPECT_TRUE(ClassRef(DesktopMediaGallery::kClassName)
                        .CallStaticVoid("GetImageFromGallery", callback, "Select an image", "image/*", std::int32_t{-1}));
        Frames(1);
        EXPECT_EQ(answers->size(), 1u);
        // A failed EXPECT does not stop the function, so the check for an empty list keeps front()
        // from being called without an element.
        return answers->empty() ? Args{} : answers->front();
    };
    // The answer is the path with links resolved, so the expected one is resolved too; otherwise a
    // temporary folder reached through a link would not match. canonical needs the file to exist.
    const std::string beach = fs::canonical(GalleryFolder() / "holiday" / "beach.png").string();
    EXPECT_EQ(pick("holiday/beach.png"), Args{Value(beach)});
    EXPECT_EQ(pick(beach), Args{Value(beach)});
    EXPECT_EQ(pick(""), Args{Value()}) << "a cancel";

    // Paths that leave the gallery folder, or name no picture file, are a cancel.
    WritePicture(Folder() / "private.png", 2, 2);
    // The link lies inside the gallery but leads to a picture outside it. Comparing the path
    // before links are resolved would let it through.
    fs::create_symlink(Folder() / "private.png", GalleryFolder() / "link.png");
    for (const std::string& outside : {std::string("../private.png"), (Folder() / "private.png").string(),
                                       std::string("holiday/../../private.png"), std::string("link.png"),
                                       std::string("holiday"), std::string("missing.png"), std::string(".")}) {
        SCOPED_TRACE(outside);
        testsupport::LogCapture log;
        EXPECT_EQ(pick(outside), Args{Value()});
        // A setting that cannot be used is a cancel for the caller, and exactly one log line tells
        // why.
        EXPECT_EQ(log.Messages().size(), 1u);
    }
}

TEST_F(DesktopGalleryTest, TheGalleryFolderComesFromTheSettingThenTheEnvironment) {
    EXPECT_EQ(DesktopGallery::Folder(), GalleryFolder());
    // With the setting gone, the environment decides. The blocks below go down the order step by
    // step: XDG_PICTURES_DIR, then Pictures under HOME, then Pictures under the data folder.
    Settings::DeleteKey(DesktopGallery::kFolderKey);
    {
        ScopedEnvironment pictures("XDG_PICTURES_DIR", "/srv/pictures");
        EXPECT_EQ(DesktopGallery::Folder(), fs::path("/srv/pictures"));
    }
    {
        // A relative value is passed over as if it were not set, so HOME supplies the folder.
        ScopedEnvironment pictures("XDG_PICTURES_DIR", "relative/pictures");
        ScopedEnvironment home("HOME", "/home/player");
        EXPECT_EQ(DesktopGallery::Folder(), fs::path("/home/player/Pictures"));
    }
    {
        ScopedEnvironment pictures("XDG_PICTURES_DIR", nullptr);
        ScopedEnvironment home("HOME", nullptr);
        EXPECT_EQ(DesktopGallery::Folder(), engine::storage::Paths::DataFolder() / "Pictures");
    }
    testsupport::LogCapture log;
    // A relative setting is not used either, but here it is logged before the environment takes
    // over.
    Settings::SetString(DesktopGallery::kFolderKey, "not/absolute");
    ScopedEnvironment pictures("XDG_PICTURES_DIR", "/srv/pictures");
    EXPECT_EQ(DesktopGallery::Folder(), fs::path("/srv/pictures"));
    EXPECT_TRUE(log.Contains("not an absolute path"));
}

TEST_F(DesktopGalleryTest, TheUtilityPluginReportsTheGalleryFolderAndRecordsRefreshes) {
    ClassRef utils(DesktopAndroidUtils::kClassName);
    auto instance = utils.CallStatic<NativeHandle>("CreateInstance");
    // Tests both that the call gave a result and that the handle in it is not null, since a null
    // object is a valid answer too.
    ASSERT_TRUE(instance && *instance);
    ObjectRef plugin(*instance);
    EXPECT_TRUE(plugin.CallVoid("setContext", HostRegistry::CurrentActivity()));
    EXPECT_EQ(plugin.Call<std::string>("returnGalleryFolder"), GalleryFolder().string());
    EXPECT_TRUE(fs::is_directory(GalleryFolder())) << "made, so a file can be written into it";

    // No file is written at this path, yet the refresh succeeds and the path is recorded as given.
    const std::string saved = (GalleryFolder() / "Tintfolio" / "2026345_6_7.png").string();
    EXPECT_TRUE(plugin.CallVoid("RefreshGallery", saved));
    // The refresh was called on the created instance, but the paths are read from the registered
    // class, so the two must share the record.
    auto registered = std::dynamic_pointer_cast<DesktopAndroidUtils>(utils.Resolve());
    ASSERT_NE(registered, nullptr);
    EXPECT_EQ(registered->RefreshedPaths(), std::vector<std::string>{saved});
}

}  // namespace
