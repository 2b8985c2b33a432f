/*
 * Checks a sharing bridge at its border with the Android host: which classes and methods it calls,
 * with which arguments and in what order, and how a failing host turns into a status or a false
 * answer. The first fixture replaces the intent, Uri, activity and package manager with recording
 * fakes. A second one adds a fake gallery plugin and keeps the callback it is handed, so the test
 * can play the plugin's part. The last fixture sends the same calls to the desktop host and looks
 * at the files and intents that result.
 */
#include "src/platform/ShareWrapper.h"

#include <gtest/gtest.h>

#include "engine/host/ObjectRef.h"
#include "engine/host/RecordingClass.h"
#include "engine/host/RecordingObject.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/Paths.h"
#include "tests/engine/host/DesktopHostFixture.h"

namespace {

using namespace engine::host;
using tesselka::ShareWrapper;
using engine::storage::Settings;
namespace fs = std::filesystem;

using Status = ShareWrapper::ShareStatus;
using Social = ShareWrapper::SocialType;

// The Android classes and the activity as recording fakes.
class ShareWrapperTest : public testsupport::RuntimeTest {
protected:
    ShareWrapperTest() {
        // The registry and the callbacks are static state shared by all tests in the process, so
        // anything left from an earlier test is dropped before the fakes go in.
        HostRegistry::Reset();
        HostCallbacks::ClearForTesting();
        intentClass->SetField("ACTION_SEND", Value("android.intent.action.SEND"));
        intentClass->SetField("EXTRA_STREAM", Value("android.intent.extra.STREAM"));
        intentClass->SetField("EXTRA_TEXT", Value("android.intent.extra.TEXT"));
        intentClass->SetField("FLAG_ACTIVITY_NEW_TASK", Value(std::int32_t{0x10000000}));
        // Each new intent is this same object, so calls from several shares pile up in one record.
        // A test that compares whole call lists has to clear it between shares.
        intentClass->SetNewObject(intent);
        // A method must be given a result before it can be called with success. The setters answer
        // with an empty value instead of the intent, so the bridge has to make every call on the
        // intent it created and cannot chain them.
        for (const char* method : {"setAction", "putExtra", "setType", "addFlags", "setPackage"}) {
            intent->SetResult(method, Value());
        }
        // Parsing always yields this one object, which lets a test check that the stream extra
        // carries the parsed address and not its text.
        uriClass->SetResult("parse", Value(uri));
        activity->SetResult("startActivity", Value());
        activity->SetResult("getPackageManager", Value(packageManager));
        // The list is read at the time of the call, so a test may fill installedPackages after
        // construction. An unknown package gets an empty value, the counterpart of the null that
        // Android returns for a package it cannot launch.
        packageManager->SetHandler("getLaunchIntentForPackage", [this](const Args& args) -> std::optional<Value> {
            const std::string package = *args.at(0).TryGet<std::string>();
            for (const std::string& installed : installedPackages) {
                if (installed == package) return Value(std::make_shared<RecordingObject>("android.content.Intent"));
            }
            return Value();
        });
        HostRegistry::RegisterClass(intentClass);
        HostRegistry::RegisterClass(uriClass);
        HostRegistry::SetCurrentActivity(activity);
    }
    // The package manager's handler captures this fixture, so the host must let go of the fakes
    // before the fixture's members are destroyed.
    ~ShareWrapperTest() override {
        HostCallbacks::ClearForTesting();
        HostRegistry::Reset();
    }

    std::shared_ptr<RecordingClass> intentClass = std::make_shared<RecordingClass>("android.content.Intent");
    std::shared_ptr<RecordingObject> intent = std::make_shared<RecordingObject>("android.content.Intent");
    std::shared_ptr<RecordingClass> uriClass = std::make_shared<RecordingClass>("android.net.Uri");
    std::shared_ptr<RecordingObject> uri = std::make_shared<RecordingObject>("android.net.Uri");
    std::shared_ptr<RecordingObject> activity = std::make_shared<RecordingObject>("test.Activity");
    std::shared_ptr<RecordingObject> packageManager = std::make_shared<RecordingObject>("test.PackageManager");
    std::vector<std::string> installedPackages;
};

TEST_F(ShareWrapperTest, EachTargetGetsOneSendIntentThroughTheActivity) {
    // Both apps count as installed, so each case gets past that check and reaches the activity.
    installedPackages = {"com.facebook.katana", "com.instagram.android"};
    struct Case {
        const char* what;
        Social social;
        std::optional<std::string> image;
        // The expected argument of setPackage. The native share passes an empty value, which on
        // Android leaves the intent open to any app that can handle it.
        Value package;
    };
    const Case cases[] = {
        {"native share with a picture", Social::NativeShare, "/data/Images/w.jpg", Value()},
        {"native share of a text", Social::NativeShare, std::nullopt, Value()},
        {"an empty path is no picture", Social::NativeShare, "", Value()},
        {"facebook", Social::Facebook, "/data/Images/w.jpg", Value("com.facebook.katana")},
        {"instagram", Social::Instagram, "/data/Images/w.jpg", Value("com.instagram.android")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fakes outlive each case, so their records are cleared to compare one share at a
        // time.
        intent->ClearCalls();
        uriClass->ClearCalls();
        activity->ClearCalls();
        EXPECT_EQ(ShareWrapper::PlatformShare(ShareWrapper::NativeShareType::Video, c.social, "share_image_text", c.image),
                  Status::Success);

        const bool withPicture = c.image && !c.image->empty();
        // The whole list is compared, so an extra, missing or reordered call fails the case. The
        // picture extra is the only call that depends on the input; setPackage is made even when
        // there is no package to name.
        std::vector<RecordedCall> expected = {{CallKind::Call, "setAction", {Value("android.intent.action.SEND")}}};
        if (withPicture) {
            expected.push_back({CallKind::Call, "putExtra", {Value("android.intent.extra.STREAM"), Value(uri)}});
        }
        expected.push_back({CallKind::Call, "putExtra", {Value("android.intent.extra.TEXT"), Value("share_image_text")}});
        expected.push_back({CallKind::Call, "setType", {Value("image/jpeg")}});
        expected.push_back({CallKind::Call, "addFlags", {Value(std::int32_t{0x10000000})}});
        expected.push_back({CallKind::Call, "setPackage", {c.package}});
        EXPECT_EQ(intent->Calls(), expected);
        if (withPicture) {
            EXPECT_EQ(uriClass->ArgsOf("parse"), std::vector<Args>{{Value("file:///data/Images/w.jpg")}});
        } else {
            EXPECT_EQ(uriClass->CallCount("parse"), 0u);
        }
        // One entry means one start, and it must carry the very intent that was filled above.
        EXPECT_EQ(activity->ArgsOf("startActivity"), std::vector<Args>{{Value(intent)}});
    }
}

TEST_F(ShareWrapperTest, AMissingTargetAppStartsNothing) {
    installedPackages = {"com.instagram.android"};
    EXPECT_EQ(ShareWrapper::ShareImageFb("headline", "subject", "text", "/data/Images/w.jpg"), Status::AppNotInstalled);
    EXPECT_TRUE(intentClass->Calls().empty()) << "no intent was even made";
    EXPECT_EQ(activity->CallCount("startActivity"), 0u);
    EXPECT_FALSE(ShareWrapper::CanShare(Social::Facebook));
    EXPECT_TRUE(ShareWrapper::CanShare(Social::Instagram));
    // The native share names no app, so nothing has to be installed for it.
    EXPECT_TRUE(ShareWrapper::CanShare(Social::NativeShare));
    EXPECT_EQ(ShareWrapper::ShareImageInstagram("h", "s", "text", "/data/Images/w.jpg"), Status::Success);
    // The last entry is the lookup made by the share just above; earlier ones come from the
    // Facebook share and the CanShare calls.
    EXPECT_EQ(packageManager->ArgsOf("getLaunchIntentForPackage").back(), Args{Value("com.instagram.android")});
}

TEST_F(ShareWrapperTest, AHostThatCannotStartTheIntentIsAFailureNotASuccess) {
    // With the method gone the call itself fails, which differs from a call that succeeds and
    // returns nothing. The bridge must tell the two apart to report Failure.
    activity->RemoveMethod("startActivity");
    testsupport::LogCapture log(engine::LogType::Error);
    EXPECT_EQ(ShareWrapper::ShareText("h", "s", "hello"), Status::Failure);
    EXPECT_TRUE(log.Contains("share intent could not be started"));
    // Now there is no intent class either, so the share already fails while making the intent.
    HostRegistry::UnregisterClass("android.content.Intent");
    EXPECT_EQ(ShareWrapper::ShareImage("h", "s", "hello", "/a.jpg"), Status::Failure);
}

TEST_F(ShareWrapperTest, APackageManagerFailureMeansNotInstalled) {
    // An exception from the host must not leave the lookup: it is logged and counts as "not
    // installed".
    packageManager->SetHandler("getLaunchIntentForPackage",
                               [](const Args&) -> std::optional<Value> { throw std::runtime_error("dead object"); });
    testsupport::LogCapture log;
    EXPECT_FALSE(ShareWrapper::IsAppInstalled("com.facebook.katana"));
    EXPECT_TRUE(log.Contains("exception dead object"));
    // A share to that app therefore ends as AppNotInstalled and not as Failure, because the check
    // comes before any intent is made.
    EXPECT_EQ(ShareWrapper::PlatformShare(ShareWrapper::NativeShareType::Image, Social::Facebook, "t", std::nullopt),
              Status::AppNotInstalled);

    // One step earlier, with no package manager to ask, the answer is the same false.
    activity->RemoveMethod("getPackageManager");
    EXPECT_FALSE(ShareWrapper::IsAppInstalled("com.facebook.katana"));
    EXPECT_EQ(ShareWrapper::CanFbShare(), false);
    EXPECT_EQ(ShareWrapper::CanInstShare(), false);
}

TEST_F(ShareWrapperTest, ShareAppSendsTheStoreLinkWithoutAPicture) {
    engine::storage::Paths::SetApplicationIdentifier("com.example.tesselka");
    ShareWrapper::ShareApp();
    // The first share falls back on the application identifier; once this setting holds a package,
    // it takes precedence in the link.
    Settings::SetString(ShareWrapper::kStorePackageKey, "com.example.other");
    ShareWrapper::ShareApp();
    const auto texts = intent->ArgsOf("putExtra");
    // Two shares with one extra each: a picture would have added a stream extra. In texts[0][1]
    // the first index picks the share and the second the extra's value, after its name.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(texts[0][1].TryGet<std::string>()->find("market://details?id=com.example.tesselka"), std::string::npos);
    EXPECT_NE(texts[1][1].TryGet<std::string>()->find("market://details?id=com.example.other"), std::string::npos);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(ShareWrapper::ShareAppText().rfind("Tesselka", 0), 0u);
    EXPECT_EQ(uriClass->CallCount("parse"), 0u);
}

class SaveIntoGalleryTest : public ShareWrapperTest {
protected:
    SaveIntoGalleryTest() {
        gallery->SetHandler("SaveImageToGallery", [this](const Args& args) -> std::optional<Value> {
            // The fourth argument is the callback object. Each save overwrites the kept handle, so
            // a test that needs the earlier one must copy it first.
            callback = *args.at(3).TryGet<NativeHandle>();
            return Value();
        });
        HostRegistry::RegisterClass(gallery);
    }
    void Save() {
        ShareWrapper::SaveIntoGallery("/data/Images/w.jpg", "album-id", "no effect", [this](bool ok) { results.push_back(ok); });
    }
    std::shared_ptr<RecordingClass> gallery = std::make_shared<RecordingClass>("engine.host.MediaGallery");
    NativeHandle callback;
    std::vector<bool> results;
};

TEST_F(SaveIntoGalleryTest, TheHandlerLearnsWhetherThePluginReportedAnError) {
    Save();
    // The name goes to the plugin as a pattern with {0} still unfilled, and the "no effect"
    // argument of Save does not appear in the call.
    EXPECT_EQ(gallery->ArgsOf("SaveImageToGallery")[0],
              (Args{Value("/data/Images/w.jpg"), Value("album-id"), Value("Capture_{0}.jpg"), Value(callback)}));
    ASSERT_TRUE(callback);
    EXPECT_TRUE(results.empty());
    // The plugin reports an error text or nothing: an empty value means the save worked and
    // becomes true, a text becomes false.
    EXPECT_TRUE(ObjectRef(callback).CallVoid("OnMediaSaveResult", Value()));
    // The call itself still succeeds, but the first answer has settled the save, so this text does
    // not add a false to the results.
    EXPECT_TRUE(ObjectRef(callback).CallVoid("OnMediaSaveResult", Value("late second answer")));
    EXPECT_EQ(results, std::vector<bool>{true}) << "one answer per save";

    testsupport::LogCapture log;
    // A new save hands out a callback that can answer again, so the earlier answer does not block
    // this one.
    Save();
    EXPECT_TRUE(ObjectRef(callback).CallVoid("OnMediaSaveResult", Value("disk full")));
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    EXPECT_TRUE(log.Contains("disk full"));
}

TEST_F(SaveIntoGalleryTest, WithoutThePluginTheHandlerHearsFalseInTheNextFrame) {
    HostRegistry::UnregisterClass("engine.host.MediaGallery");
    testsupport::LogCapture log(engine::LogType::Error);
    Save();
    EXPECT_TRUE(results.empty()) << "never inside the call";
    Frames(1);
    EXPECT_EQ(results, std::vector<bool>{false});
    // Another frame shows that the false is handed over once and not repeated.
    Frames(1);
    EXPECT_EQ(results, std::vector<bool>{false});
}

// The same bridge against the desktop host.
class ShareWrapperDesktopTest : public testsupport::DesktopHostTest {};

TEST_F(ShareWrapperDesktopTest, ASavedWorkReachesItsAlbumAndAHostileAlbumNothing) {
    const fs::path picture = engine::storage::Paths::DataFolder() / "Images" / "w.jpg";
    WritePicture(picture, 5, 5);
    std::vector<bool> results;
    const std::string id = "0f8fad5b-d9cb-469f-a165-70867728950e";
    ShareWrapper::SaveIntoGallery(picture.string(), id, "", [&](bool ok) { results.push_back(ok); });
    {
        // The capture is limited to the refused save and takes in what is logged during that call.
        testsupport::LogCapture log;
        ShareWrapper::SaveIntoGallery(picture.string(), "../escape", "", [&](bool ok) { results.push_back(ok); });
    }
    Frames(1);
    // Both answers are in after one frame, in the order of the calls: the plain album name is
    // accepted, the one that climbs out of the gallery is refused.
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    std::vector<fs::path> saved;
    // The walk covers the whole gallery, so a single file means that the refused save left nothing
    // there under another name either.
    for (const auto& entry : fs::recursive_directory_iterator(GalleryFolder())) {
        if (entry.is_regular_file()) saved.push_back(entry.path());
    }
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].parent_path(), GalleryFolder() / id);
    EXPECT_FALSE(fs::exists(Folder() / "escape"));
}

TEST_F(ShareWrapperDesktopTest, SharesAreRecordedByTheDesktopActivity) {
    const fs::path picture = engine::storage::Paths::DataFolder() / "Images" / "w.jpg";
    WritePicture(picture, 5, 5);
    // No package has been listed as installed yet, so the desktop host turns down the Instagram
    // share.
    EXPECT_EQ(ShareWrapper::PlatformShare(ShareWrapper::NativeShareType::Image, Social::Instagram, "hi", picture.string()),
              Status::AppNotInstalled);
    // The setting holds package names separated by line breaks.
    Settings::SetString(DesktopActivity::kInstalledPackagesKey, "com.instagram.android\n");
    EXPECT_EQ(ShareWrapper::PlatformShare(ShareWrapper::NativeShareType::Image, Social::Instagram, "hi", picture.string()),
              Status::Success);
    // A count of one also shows that the refused share above started nothing.
    ASSERT_EQ(Activity()->StartedIntents().size(), 1u);
    const StartedIntent& share = Activity()->StartedIntents()[0];
    EXPECT_EQ(share.package, std::optional<std::string>("com.instagram.android"));
    EXPECT_EQ(share.extras.at("android.intent.extra.STREAM").text, "file://" + picture.string());
    // The intent names the original picture, while the file the desktop keeps lies under Shared
    // with the same file name.
    EXPECT_EQ(share.keptFile, engine::storage::Paths::DataFolder() / "Shared" / "w.jpg");

    engine::Texture2D texture(3, 2);
    auto bitmap = ShareWrapper::Texture2DToAndroidBitmap(texture);
    ASSERT_TRUE(bitmap);
    // The width is asked through a host call on the returned handle, which shows that the bitmap
    // is a usable host object with the texture's size.
    EXPECT_EQ(ObjectRef(bitmap).Call<std::int32_t>("getWidth"), 3);
}

}  // namespace
