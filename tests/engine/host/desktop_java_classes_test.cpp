/*
 * Checks that the desktop answers lookups of Java classes by name, with locale and build values
 * taken from the settings. Locale texts are first split on their own, without a runtime. The
 * fixture test then registers two classes by hand, reaches them through ClassRef as a caller
 * would, and unregisters both at its end.
 */
#include <gtest/gtest.h>

#include "engine/host/ClassRef.h"
#include "engine/host/DesktopJavaClasses.h"
#include "engine/host/DeviceInfo.h"
#include "engine/host/HostRegistry.h"
#include "engine/storage/Settings.h"
#include "tests/support/TestRuntime.h"

namespace {

using engine::host::SplitLocale;

TEST(DesktopJavaClasses, SplitsLocaleTextsAsJavaReportsThem) {
    const struct {
        const char* text;
        const char* language;
        const char* country;
    } cases[] = {{"zh_CN.UTF-8", "zh", "CN"}, {"en-US", "en", "US"}, {"fr", "fr", ""},
                 {"zh-Hans-CN", "zh", "CN"},  {"pt_br@euro", "pt", "BR"}, {"", "", ""}};
    for (const auto& c : cases) {
        auto [language, country] = SplitLocale(c.text);
        EXPECT_EQ(language, c.language) << c.text;
        EXPECT_EQ(country, c.country) << c.text;
    }
}

class DesktopJavaClassesTest : public testsupport::RuntimeTest {};

TEST_F(DesktopJavaClassesTest, LocaleAndBuildAnswerFromTheDevice) {
    engine::host::HostRegistry::RegisterClass(std::make_shared<engine::host::DesktopLocaleClass>());
    engine::host::HostRegistry::RegisterClass(std::make_shared<engine::host::DesktopBuildClass>());
    engine::storage::Settings::SetString(engine::host::DeviceInfo::kLanguageKey, "ja_JP");
    engine::host::ClassRef locale("java.util.Locale");
    auto object = locale.CallStatic<engine::host::NativeHandle>("getDefault");
    ASSERT_TRUE(object && *object);
    EXPECT_EQ((*object)->Call("getLanguage", {})->As<std::string>(), "ja");
    EXPECT_EQ((*object)->Call("getCountry", {})->As<std::string>(), "JP");

    engine::host::ClassRef build("android.os.Build");
    EXPECT_EQ(build.GetStatic<std::string>("BRAND"), "desktop");
    engine::storage::Settings::SetString(engine::host::DesktopBuildClass::kBrandKey, "Pixelmaker");
    // The same ClassRef said "desktop" two lines earlier, so the field is read from the settings
    // on each access, not kept.
    EXPECT_EQ(build.GetStatic<std::string>("BRAND"), "Pixelmaker");
    engine::host::HostRegistry::UnregisterClass("java.util.Locale");
    engine::host::HostRegistry::UnregisterClass("android.os.Build");
}

}  // namespace
