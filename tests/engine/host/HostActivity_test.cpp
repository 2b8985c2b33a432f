/*
 * Checks the activity that the registry hands out on the desktop: which object is current, what it
 * answers and what it records. Most tests install it and then call it by method name through an
 * ObjectRef, the way a caller without its C++ type would. Its answers are read from the settings
 * at each call, so a test changes a key and asks the same reference again. Paths, settings and
 * registry are shared by the whole process, which is why the fixture sets them up before a test
 * and puts them back after it.
 */
#include "engine/host/HostActivity.h"

#include <gtest/gtest.h>

#include "engine/host/HostRegistry.h"
#include "engine/host/ObjectRef.h"
#include "engine/host/RecordingObject.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Settings.h"
#include "tests/support/TestRuntime.h"

namespace {

using namespace engine::host;
using engine::storage::Settings;

// Gives each test its own temporary folder for data and settings, so a key stored by one test
// cannot change the default answers another expects.
class HostActivityTest : public ::testing::Test {
protected:
    HostActivityTest() {
        engine::storage::Paths::Reset();
        engine::storage::Paths::SetDataFolder(m_folder.Path() / "data");
        Settings::SetFile(m_folder.Path() / "settings.json");
        HostRegistry::Reset();
    }
    ~HostActivityTest() override {
        // The body of a destructor runs before members are destroyed, so the shared state lets go
        // of the folder while m_folder still exists.
        HostRegistry::Reset();
        Settings::ReloadForTesting();
        engine::storage::Paths::Reset();
    }

private:
    testsupport::TempFolder m_folder;
};

TEST_F(HostActivityTest, CurrentActivityIsTheDesktopOneUnlessAnotherIsSet) {
    // The cast gives null for an object of another type, so the assertion below checks the type as
    // well as the presence.
    auto automatic = std::dynamic_pointer_cast<HostActivity>(HostRegistry::CurrentActivity());
    ASSERT_NE(automatic, nullptr);
    EXPECT_EQ(HostRegistry::CurrentActivity(), automatic) << "made once";

    auto installed = HostActivity::Install();
    EXPECT_EQ(HostRegistry::CurrentActivity(), installed);

    auto fake = std::make_shared<RecordingObject>("test.Activity");
    fake->SetResult("GetChannel", Value("fake"));
    HostRegistry::SetCurrentActivity(fake);
    EXPECT_EQ(ObjectRef(HostRegistry::CurrentActivity()).Call<std::string>("GetChannel"), "fake");
}

TEST_F(HostActivityTest, AnswersComeFromTheSettingsStore) {
    ObjectRef activity(HostActivity::Install());
    EXPECT_EQ(activity.Call<std::string>("GetChannel"), "desktop");
    EXPECT_EQ(activity.Call<bool>("GetMemory"), false);
    EXPECT_EQ(activity.Call<bool>("AskForPermission", "android.permission.CAMERA"), true);

    Settings::SetString("host.channel", "store-a");
    Settings::SetInt("host.memory_small", 1);
    // The key is "host.permission." followed by the full permission name. Refusing the camera
    // therefore leaves WRITE_EXTERNAL_STORAGE, which has no key, at its default of granted.
    Settings::SetInt("host.permission.android.permission.CAMERA", 0);
    EXPECT_EQ(activity.Call<std::string>("GetChannel"), "store-a");
    EXPECT_EQ(activity.Call<bool>("GetMemory"), true);
    EXPECT_EQ(activity.Call<bool>("AskForPermission", "android.permission.CAMERA"), false);
    EXPECT_EQ(activity.Call<bool>("AskForPermission", "android.permission.WRITE_EXTERNAL_STORAGE"), true);

    // A stored value of the wrong type counts as absent.
    Settings::SetInt("host.channel", 5);
    EXPECT_EQ(activity.Call<std::string>("GetChannel"), "desktop");
}

TEST_F(HostActivityTest, ExitAndQuitRunTheirHandlersAndEveryCallIsRecorded) {
    auto activity = HostActivity::Install();
    int exits = 0;
    int quits = 0;
    activity->SetExitHandler([&] { ++exits; });
    activity->SetQuitHandler([&] { ++quits; });
    // The reference comes from the registry, not from the local pointer, so the counts and records
    // below also show that both are the same object.
    ObjectRef ref(HostRegistry::CurrentActivity());

    EXPECT_TRUE(ref.CallVoid("DoExit"));
    EXPECT_TRUE(ref.CallVoid("GoRate", 1));
    EXPECT_TRUE(ref.CallVoid("QuitGame"));
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(quits, 1);

    const std::vector<RecordedCall> expected = {
        {CallKind::Call, "DoExit", {}},
        {CallKind::Call, "GoRate", {Value(1)}},
        {CallKind::Call, "QuitGame", {}},
    };
    EXPECT_EQ(activity->Calls(), expected);
    EXPECT_EQ(activity->CallCount("GoRate"), 1u);

    // Without handlers the calls still happen (and are logged).
    activity->SetExitHandler(nullptr);
    // Starts after the handled calls, so the captured line can come only from the DoExit that
    // follows.
    testsupport::LogCapture log(engine::LogType::Log);
    EXPECT_TRUE(ref.CallVoid("DoExit"));
    EXPECT_TRUE(log.Contains("HostActivity: DoExit has no handler"));
}

TEST_F(HostActivityTest, UnknownMethodsAndOtherSignaturesDoNotExist) {
    ObjectRef activity(HostActivity::Install());
    struct Case {
        const char* what;
        // Returns true when the call came back empty, which is the outcome wanted in each case.
        std::function<bool()> failed;
    };
    const Case cases[] = {
        {"unknown method", [&] { return !activity.CallVoid("OpenCamera"); }},
        {"GoRate without its argument", [&] { return !activity.CallVoid("GoRate"); }},
        {"GoRate with a text", [&] { return !activity.CallVoid("GoRate", "1"); }},
        {"GetChannel with an argument", [&] { return !activity.Call<std::string>("GetChannel", 1); }},
        {"AskForPermission without a name", [&] { return !activity.Call<bool>("AskForPermission"); }},
        {"GetMemory read as text", [&] { return !activity.Call<std::string>("GetMemory"); }},
        {"a field", [&] { return !activity.Get<std::string>("packageName"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case makes the count of 1 mean one error line per failed call.
        testsupport::LogCapture log(engine::LogType::Error);
        EXPECT_TRUE(c.failed());
        EXPECT_EQ(log.Messages().size(), 1u);
    }
}

}  // namespace
