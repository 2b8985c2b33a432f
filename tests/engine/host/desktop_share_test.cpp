/*
 * Follows a share from the Java-style calls that build an Intent to the record the desktop
 * activity keeps of it. The activity stores each started intent and, when its stream names a
 * readable file, a copy under the data folder's Shared directory. Other tests cover the package
 * manager, running a Runnable on the UI thread, the call counts and the bitmap factory. Everything
 * is reached by class and method name through ClassRef and ObjectRef, so a misspelt name shows up
 * as a failed call, not a compile error.
 */
#include <gtest/gtest.h>

#include "engine/host/ClassRef.h"
#include "engine/host/ObjectRef.h"
#include "engine/host/RecordingObject.h"
#include "engine/storage/Paths.h"
#include "tests/engine/host/DesktopHostFixture.h"

namespace {

using namespace engine::host;
using engine::storage::Settings;
namespace fs = std::filesystem;

class DesktopShareTest : public testsupport::DesktopHostTest {
protected:
    // Builds a share as a phone's caller does, by name, and starts it.
    bool StartShare(const std::string& text, const std::string& fileAddress, const Value& package) {
        ClassRef intentClass("android.content.Intent");
        ObjectRef intent(intentClass.New());
        EXPECT_TRUE(intent);
        EXPECT_TRUE(intent.CallVoid("setAction", *intentClass.GetStatic<std::string>("ACTION_SEND")));
        if (!fileAddress.empty()) {
            auto uri = ClassRef("android.net.Uri").CallStatic<NativeHandle>("parse", fileAddress);
            EXPECT_TRUE(uri && *uri);
            // The stream is passed as a Uri object and not as text, and the recorded extra keeps
            // that difference.
            EXPECT_TRUE(intent.CallVoid("putExtra", *intentClass.GetStatic<std::string>("EXTRA_STREAM"), *uri));
        }
        EXPECT_TRUE(intent.CallVoid("putExtra", *intentClass.GetStatic<std::string>("EXTRA_TEXT"), text));
        EXPECT_TRUE(intent.CallVoid("setType", "image/jpeg"));
        EXPECT_TRUE(intent.CallVoid("addFlags", *intentClass.GetStatic<std::int32_t>("FLAG_ACTIVITY_NEW_TASK")));
        EXPECT_TRUE(intent.CallVoid("setPackage", package));
        return ObjectRef(HostRegistry::CurrentActivity()).CallVoid("startActivity", intent.Handle());
    }
};

TEST_F(DesktopShareTest, AStartedShareIsRecordedAndItsFileKeptInTheDataFolder) {
    // The picture lies outside the Shared folder, so finding it there later proves that a copy was
    // made.
    const fs::path picture = Folder() / "images" / "work.jpg";
    WritePicture(picture, 4, 4);
    ASSERT_TRUE(StartShare("look at this", "file://" + picture.string(), Value("com.instagram.android")));

    ASSERT_EQ(Activity()->StartedIntents().size(), 1u);
    // A reference into the activity's list, so nothing may clear or add intents while it is used.
    const StartedIntent& share = Activity()->StartedIntents()[0];
    EXPECT_EQ(share.action, "android.intent.action.SEND");
    EXPECT_EQ(share.type, "image/jpeg");
    // The value of the new-task flag that StartShare added by name.
    EXPECT_EQ(share.flags, 0x10000000);
    EXPECT_EQ(share.package, std::optional<std::string>("com.instagram.android"));
    // The second member is true for an extra given as a Uri and false for plain text.
    const std::map<std::string, IntentExtra> extras = {
        {"android.intent.extra.STREAM", {"file://" + picture.string(), true}},
        {"android.intent.extra.TEXT", {"look at this", false}},
    };
    EXPECT_EQ(share.extras, extras);

    const fs::path kept = engine::storage::Paths::DataFolder() / "Shared" / "work.jpg";
    EXPECT_EQ(share.keptFile, kept);
    // Compares the bytes, so a copy that was cut short or encoded again would fail.
    EXPECT_EQ(engine::storage::ReadFile(kept), engine::storage::ReadFile(picture));
}

TEST_F(DesktopShareTest, ATextShareToThePlayersChoiceKeepsNoFile) {
    ASSERT_TRUE(StartShare("just words", "", Value()));
    ASSERT_EQ(Activity()->StartedIntents().size(), 1u);
    const StartedIntent& share = Activity()->StartedIntents()[0];
    // The null Value given as package is recorded as no package, not as an empty name.
    EXPECT_EQ(share.package, std::nullopt);
    EXPECT_EQ(share.extras.count("android.intent.extra.STREAM"), 0u);
    EXPECT_TRUE(share.keptFile.empty());
    // The folder is made only when there is a file to keep.
    EXPECT_FALSE(fs::exists(engine::storage::Paths::DataFolder() / "Shared"));
}

TEST_F(DesktopShareTest, AStreamThatIsNoReadableFileIsRecordedButNotKept) {
    struct Case {
        const char* what;
        std::string address;
    };
    // Each address fails for a different reason: not a file address, no such file, a directory,
    // and a path ending in "..". The share itself still starts in all four cases.
    const Case cases[] = {
        {"a web address", "https://example.invalid/picture.jpg"},
        {"a missing file", "file://" + (Folder() / "missing.jpg").string()},
        {"a folder", "file://" + Folder().string() + "/"},
        {"a parent reference", "file://" + Folder().string() + "/.."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the list would grow with each case and the size check below would fail from
        // the second one on.
        Activity()->ClearStartedIntents();
        testsupport::LogCapture log;
        ASSERT_TRUE(StartShare("text", c.address, Value()));
        ASSERT_EQ(Activity()->StartedIntents().size(), 1u);
        EXPECT_TRUE(Activity()->StartedIntents()[0].keptFile.empty());
        // One message per share, so the player's log tells that the file was not kept without
        // repeating it.
        EXPECT_EQ(log.Messages().size(), 1u);
    }
    EXPECT_FALSE(fs::exists(engine::storage::Paths::DataFolder() / "Shared"));
}

TEST_F(DesktopShareTest, ASharedFolderLinkedOutOfTheDataFolderKeepsNothingThere) {
    const fs::path outside = Folder() / "outside";
    WriteText(outside / "work.jpg", "someone else's file");
    // Shared now exists as a link to a folder elsewhere, holding a file with the same name as the
    // picture. Following the link would overwrite that file.
    fs::create_directory_symlink(outside, engine::storage::Paths::DataFolder() / DesktopActivity::kSharedFolder);
    const fs::path picture = Folder() / "images" / "work.jpg";
    WritePicture(picture, 4, 4);
    testsupport::LogCapture log(engine::LogType::Error);
    ASSERT_TRUE(StartShare("look", "file://" + picture.string(), Value()));
    ASSERT_EQ(Activity()->StartedIntents().size(), 1u);
    EXPECT_TRUE(Activity()->StartedIntents()[0].keptFile.empty());
    EXPECT_TRUE(log.Contains("is a link out of"));
    // The old text must survive; an empty keptFile alone would not show that nothing was written.
    EXPECT_EQ(engine::storage::ReadTextFile(outside / "work.jpg"), std::optional<std::string>("someone else's file"));
}

TEST_F(DesktopShareTest, ThePackageManagerKnowsTheInstalledPackagesFromTheSettings) {
    ObjectRef activity(HostRegistry::CurrentActivity());
    auto manager = activity.Call<NativeHandle>("getPackageManager");
    ASSERT_TRUE(manager && *manager);
    ObjectRef packages(*manager);
    // The call succeeds and returns a null handle, as Java returns null for an unknown package. A
    // failed call would give no value and not compare equal.
    EXPECT_EQ(packages.Call<NativeHandle>("getLaunchIntentForPackage", "com.facebook.katana"), NativeHandle());

    // One package per line. The manager fetched before this change sees it, so the setting is read
    // at each query.
    Settings::SetString(DesktopActivity::kInstalledPackagesKey, "com.instagram.android\ncom.facebook.katana\n");
    auto launch = packages.Call<NativeHandle>("getLaunchIntentForPackage", "com.facebook.katana");
    ASSERT_TRUE(launch && *launch);
    EXPECT_EQ(ObjectRef(*launch).Call<std::string>("getPackage"), "com.facebook.katana");
    // Whole lines only.
    EXPECT_EQ(packages.Call<NativeHandle>("getLaunchIntentForPackage", "com.facebook"), NativeHandle());
    // The list ends with a line break, so splitting it can leave an empty last piece, which must
    // not match an empty name.
    EXPECT_EQ(packages.Call<NativeHandle>("getLaunchIntentForPackage", ""), NativeHandle());
}

TEST_F(DesktopShareTest, RunOnUiThreadRunsTheRunnableInTheNextFrame) {
    auto runnable = std::make_shared<RecordingObject>("java.lang.Runnable");
    // Gives "run" a null result, as a void Java method has nothing to return.
    runnable->SetResult("run", Value());
    ASSERT_TRUE(ObjectRef(HostRegistry::CurrentActivity()).CallVoid("runOnUiThread", runnable));
    EXPECT_EQ(runnable->CallCount("run"), 0u);
    Frames(1);
    EXPECT_EQ(runnable->CallCount("run"), 1u);
    // A second frame shows that the runnable was taken off the queue and is not run every frame.
    Frames(1);
    EXPECT_EQ(runnable->CallCount("run"), 1u);
}

TEST_F(DesktopShareTest, TheActivityKeepsItsOwnAnswersAndRecordsEveryCall) {
    ObjectRef activity(HostRegistry::CurrentActivity());
    EXPECT_EQ(activity.Call<std::string>("GetChannel"), "desktop");
    testsupport::LogCapture log(engine::LogType::Error);
    // A string is no intent: the call fails and starts nothing, yet it is still counted below.
    EXPECT_FALSE(activity.CallVoid("startActivity", "not an intent"));
    EXPECT_EQ(Activity()->CallCount("GetChannel"), 1u);
    EXPECT_EQ(Activity()->CallCount("startActivity"), 1u);
    EXPECT_TRUE(Activity()->StartedIntents().empty());
}

TEST_F(DesktopShareTest, TheBitmapFactoryDecodesPicturesAndRefusesOtherBytes) {
    const fs::path picture = Folder() / "p.png";
    // Width and height differ, so swapping them would be noticed.
    WritePicture(picture, 3, 2);
    auto bytes = *engine::storage::ReadFile(picture);
    // Java's int has 32 bits, so offset and length are passed as int32, not size_t.
    const auto size = static_cast<std::int32_t>(bytes.size());
    ClassRef factory("android.graphics.BitmapFactory");
    auto bitmap = factory.CallStatic<NativeHandle>("decodeByteArray", bytes, std::int32_t{0}, size);
    ASSERT_TRUE(bitmap && *bitmap);
    EXPECT_EQ(ObjectRef(*bitmap).Call<std::int32_t>("getWidth"), 3);
    EXPECT_EQ(ObjectRef(*bitmap).Call<std::int32_t>("getHeight"), 2);

    testsupport::LogCapture log(engine::LogType::Error);
    EXPECT_EQ(factory.CallStatic<NativeHandle>("decodeByteArray", std::vector<std::uint8_t>{1, 2, 3}, std::int32_t{0},
                                               std::int32_t{3}),
              NativeHandle());
    // The bytes are a good picture, but offset 4 plus the full size reaches 4 bytes past the end
    // of the array.
    EXPECT_EQ(factory.CallStatic<NativeHandle>("decodeByteArray", bytes, std::int32_t{4}, size), NativeHandle());
}

}  // namespace
