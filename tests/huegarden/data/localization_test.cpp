/*
 * Checks how a pipe-separated translation table is read, merged and searched. A
 * LocalizationManager takes its first table and the device language when built, later tables merge
 * into that one, and a lookup turns a key into the text of the chosen language. The underline
 * count at the end is plain arithmetic and needs no root object.
 */
#include <gtest/gtest.h>

#include "engine/host/DesktopJavaClasses.h"
#include "engine/host/DeviceInfo.h"
#include "src/huegarden/data/TranslatableText.h"
#include "tests/huegarden/data/hg_fixture.h"

namespace {

using engine::storage::Settings;
using huegarden::LocalizationManager;

// The rows end in \n, \r\n and a lone \r, so the reader has to split on each of them. The third
// row holds a backslash and an n, not a line feed.
constexpr const char* kBuiltin =
    "key|zh-CN|en-US\n"
    "确定|确定|OK\r\n"
    "(已签到{0}/5天)|(已签到{0}/5天)|(Signed in {0}/5 days)\r"
    "两行|第一行\\n第二行|Line one\\nline two\n"
    "只有中文|只有中文|\n";

class LocalizationTest : public hgtest::HueGardenTest {
protected:
    huegarden::GlobalControl* root = MakeRoot();
};

TEST_F(LocalizationTest, TheDeviceLanguageIsUsedWhenTheBuiltInTableHasIt) {
    const struct {
        // A device language counts only if it heads a language column: fr-FR heads none and key
        // heads the key column, so both fall back to zh-CN.
        const char* device;
        const char* chosen;
        const char* ok;
    } cases[] = {{"en-US", "en-US", "OK"}, {"fr-FR", "zh-CN", "确定"}, {"", "zh-CN", "确定"}, {"key", "zh-CN", "确定"}};
    for (const auto& c : cases) {
        LocalizationManager manager(*root, kBuiltin, c.device);
        EXPECT_EQ(manager.GetCurrentSystemLanguage(), c.chosen) << c.device;
        EXPECT_EQ(manager.GetLocalizationContent("确定"), c.ok) << c.device;
    }
    LocalizationManager english(*root, kBuiltin, "en-US");
    EXPECT_EQ(english.GetLocalizationContent("两行"), "Line one\nline two");
    EXPECT_EQ(english.GetLocalizationContent("只有中文"), "只有中文");  // empty text: the key
    testsupport::LogCapture log(engine::LogType::Error);
    // A missing key comes back as its own text with the backslash-n made a line feed, while the
    // log quotes it as asked.
    EXPECT_EQ(english.GetLocalizationContent("没有\\n这个"), "没有\n这个");
    EXPECT_TRUE(log.Contains("rowPrimaryKey=[没有\\n这个]"));
}

TEST_F(LocalizationTest, TheHostLocaleChoosesTheLanguage) {
    engine::host::HostRegistry::RegisterClass(std::make_shared<engine::host::DesktopLocaleClass>());
    Settings::SetString(engine::host::DeviceInfo::kLanguageKey, "en_US.UTF-8");
    EXPECT_EQ(LocalizationManager::DeviceLanguage(), "en-US");
}

TEST_F(LocalizationTest, MergingAddsKeysAndLanguagesButNeverChangesAText) {
    LocalizationManager manager(*root, kBuiltin, "en-US");
    // The columns stand in another order than in the built-in table, so fields must be matched by
    // header: by position, the new row's en-US text would be 新.
    manager.AddCsvData(
        "key|en-US|zh-CN|ja-JP\n"
        "确定|Okay|好|了解\n"
        "新的|New|新|新しい\n");
    const auto& table = manager.Table();
    EXPECT_EQ(table.AllKeys(), (std::vector<std::string>{"key", "zh-CN", "en-US", "ja-JP"}));
    EXPECT_EQ(manager.GetLocalizationContent("确定"), "OK");
    EXPECT_EQ(table.Get("确定")->Get("ja-JP"), "了解");
    EXPECT_EQ(table.Get("新的")->Get("zh-CN"), "新");
    EXPECT_EQ(manager.GetLocalizationContent("新的"), "New");
}

TEST_F(LocalizationTest, AShortRowReadsItsMissingFieldsAsEmptyAndIsReportedOnce) {
    testsupport::LogCapture log(engine::LogType::Warning);
    // The first two rows have two and one of three fields, yet a single warning covers both.
    LocalizationManager manager(*root, "key|zh-CN|en-US\n短|短\n也短\n  空格键  |空格|Space\n", "en-US");
    EXPECT_EQ(manager.GetLocalizationContent("短"), "短");
    EXPECT_EQ(manager.Table().Get("短")->Get("en-US"), "");
    EXPECT_EQ(manager.Table().Get("也短")->Get("zh-CN"), "");
    int reports = 0;
    for (const auto& m : log.Messages()) reports += m.find("fields, its header") != std::string::npos;
    EXPECT_EQ(reports, 1);
    // Keys are trimmed; the root object trims what it is asked.
    EXPECT_EQ(manager.GetLocalizationContent("空格键"), "Space");
}

TEST_F(LocalizationTest, TheRootObjectTrimsTheKey) {
    root->AddCsvData("key|zh-CN\n确定|确定\n");
    EXPECT_EQ(root->GetLocalizationContent("  确定\t"), "确定");
}

TEST(TranslatableText, UnderlineCountRoundsHalvesToEvenAndNeverLoops) {
    using huegarden::TranslatableText;
    // 5.5 rounds to 6 and 4.5 to 4. A quotient of 1.4 gives 0, not 1, and so does 1e60, which is
    // past the float range; a finite but huge one stops at the cap.
    EXPECT_EQ(TranslatableText::UnderlineCount(55.0f, 10.0f), 6);
    EXPECT_EQ(TranslatableText::UnderlineCount(45.0f, 10.0f), 4);
    EXPECT_EQ(TranslatableText::UnderlineCount(15.0f, 10.0f), 2);
    EXPECT_EQ(TranslatableText::UnderlineCount(14.0f, 10.0f), 0);
    EXPECT_EQ(TranslatableText::UnderlineCount(50.0f, 0.0f), 0);
    EXPECT_EQ(TranslatableText::UnderlineCount(50.0f, -1.0f), 0);
    EXPECT_EQ(TranslatableText::UnderlineCount(1e30f, 1e-30f), 0);
    EXPECT_EQ(TranslatableText::UnderlineCount(1e6f, 1.0f), TranslatableText::kMaxUnderline);
}

}  // namespace
