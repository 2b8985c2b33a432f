/*
 * Checks the device services that the desktop build offers to game code, and the parsing of the
 * command line. Registering the device puts it in the host registry under its class name; the
 * tests then call it by method name through a ClassRef and compare the answers with what the
 * device itself and the settings have kept.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/app/DesktopDevice.h"
#include "engine/host/ClassRef.h"
#include "engine/host/HostRegistry.h"
#include "engine/storage/Settings.h"
#include "tests/support/TestRuntime.h"

namespace {

using engine::DesktopDevice;
using engine::host::ClassRef;

class DesktopDeviceTest : public testsupport::RuntimeTest {
protected:
    DesktopDeviceTest() : device(DesktopDevice::Register()) {}
    ~DesktopDeviceTest() override { engine::host::HostRegistry::Reset(); }
    std::shared_ptr<DesktopDevice> device;
    // Declared after device, so the class is registered by the time the reference to it is built.
    ClassRef ref{DesktopDevice::kClassName};
};

TEST_F(DesktopDeviceTest, AnswersTheDeviceServicesByName) {
    EXPECT_TRUE(ref.CallStaticVoid("Vibrate"));
    EXPECT_EQ(device->VibrationCount(), 1);

    const auto id = ref.CallStatic<std::string>("GetUniqueIdentifier");
    ASSERT_TRUE(id);
    EXPECT_EQ(id->size(), 32u);
    EXPECT_EQ(ref.CallStatic<std::string>("GetUniqueIdentifier"), id) << "kept";
    // The identifier lives in the settings, which is why the second call gives the same 32
    // characters.
    EXPECT_EQ(engine::storage::Settings::GetString(DesktopDevice::kDeviceIdKey), *id);

    EXPECT_TRUE(ref.CallStaticVoid("OpenUrl", "market://details?id=x"));
    EXPECT_EQ(device->OpenedUrls(), (std::vector<std::string>{"market://details?id=x"}));

    EXPECT_EQ(ref.CallStatic<bool>("HasPermission", "p"), true);
    // A permission counts as granted until its setting says 0.
    engine::storage::Settings::SetInt("host.permission.p", 0);
    EXPECT_EQ(ref.CallStatic<bool>("HasPermission", "p"), false);
    EXPECT_TRUE(ref.CallStaticVoid("RequestPermission", "p"));

    // A missing argument, a surplus one and an unknown method each return false and log one error,
    // three in all.
    testsupport::LogCapture log(engine::LogType::Error);
    EXPECT_FALSE(ref.CallStaticVoid("OpenUrl"));
    EXPECT_FALSE(ref.CallStaticVoid("Vibrate", 3));
    EXPECT_FALSE(ref.CallStaticVoid("Explode"));
    EXPECT_EQ(log.Messages().size(), 3u);
}

TEST(AppOptions, ScriptTakesAFile) {
    // The count of 6 passed below includes the program name, as argc does.
    const char* good[] = {"tesselka", "--headless", "--script", "steps.txt", "--frames", "10"};
    std::string error;
    auto options = engine::ParseAppOptions(6, const_cast<char**>(good), &error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->scriptFile, "steps.txt");
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->frames, 10);

    const char* bad[] = {"tesselka", "--script"};
    EXPECT_FALSE(engine::ParseAppOptions(2, const_cast<char**>(bad), &error));
    EXPECT_EQ(error, "--script needs a value");
}

}  // namespace
