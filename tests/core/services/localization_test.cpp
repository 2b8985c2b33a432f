#include <gtest/gtest.h>

#include "src/core/device/SystemToolsWrapper.h"
#include "src/core/services/LocalizationManager.h"

namespace {

using tesselka::LocalizationManager;
using tesselka::NewLockitInfo;

std::string Entry(const std::string& key, std::vector<std::pair<std::string, std::string>> texts) {
    std::string xml = "<TextPair><Key>" + key + "</Key><Value>";
    for (auto& [code, text] : texts) xml += "<Text><Key>" + code + "</Key><Value>" + text + "</Value></Text>";
    return xml + "</Value></TextPair>";
}

std::string Table(const std::vector<std::string>& entries) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?><Lockit><Pairs>";
    for (const auto& e : entries) xml += e;
    return xml + "</Pairs></Lockit>";
}

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override { LocalizationManager::Instance().ResetForTesting(); }
    void TearDown() override { LocalizationManager::Instance().ResetForTesting(); }
    void Load(const std::string& xml, const std::string& locale) {
        auto& manager = LocalizationManager::Instance();
        manager.Init(xml);
        manager.SetLocaleForTesting(locale);
    }
};

TEST_F(LocalizationTest, LocaleFallbackTable) {
    Load(Table({Entry("both", {{"zh-cn", "Zh"}, {"en", "En"}}), Entry("zhOnly", {{"zh-cn", "Zh only"}}),
                Entry("emptyEn", {{"en", ""}, {"zh-cn", "Zh fallback"}}), Entry("french", {{"fr", "Fr"}}),
                Entry("hans", {{"zh-Hans", "Simplified"}, {"zh-cn", "Zh"}}),
                Entry("short", {{"zh-tw", "Traditional first"}, {"zh-cn", "Zh"}})}),
         "en-US");
    struct Case {
        const char* locale;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"en-US", "both", "En"},         {"en-US", "zhOnly", "Zh only"}, {"en-US", "emptyEn", "Zh fallback"},
        {"en-US", "french", "french"},   {"zh-Hans", "french", "french"}, {"zh-Hans", "hans", "Simplified"},
        {"zh-Hans", "short", "Traditional first"}, {"en_US", "both", "En"}, {"en-US", "missing", "missing"},
    };
    for (const Case& c : cases) {
        LocalizationManager::Instance().SetLocaleForTesting(c.locale);
        EXPECT_EQ(LocalizationManager::Instance().GetString(c.key), c.expected) << c.locale << " " << c.key;
    }
}

TEST_F(LocalizationTest, KeyAndResultLoseLineBreaksAtTheirEnds) {
    Load(Table({Entry("hello", {{"en", "\nHello\r\n"}})}), "en-US");
    EXPECT_EQ(LocalizationManager::Instance().GetString("hello\r\n"), "Hello");
    EXPECT_EQ(LocalizationManager::Instance().GetString("\nunknown\n"), "unknown");
}

TEST_F(LocalizationTest, BeforeInitTheKeyIsTheAnswer) {
    EXPECT_EQ(LocalizationManager::Instance().GetString("share_picture\n"), "share_picture");
}

TEST_F(LocalizationTest, ArabicFixupsAndLaterDuplicatesWin) {
    Load(Table({Entry("rtl", {{"ar", "[[[a&gt;b&lt;]]]"}}), Entry("dup", {{"en", "First"}, {"fr", "F"}}),
                Entry("dup", {{"en", "Second"}}), Entry("twice", {{"en", "One"}, {"en", "Two"}})}),
         "ar");
    EXPECT_EQ(LocalizationManager::Instance().GetString("rtl"), "a</b>");
    LocalizationManager::Instance().SetLocaleForTesting("fr-FR");
    EXPECT_EQ(LocalizationManager::Instance().GetString("dup"), "dup") << "the second entry replaced the first whole";
    LocalizationManager::Instance().SetLocaleForTesting("en-US");
    EXPECT_EQ(LocalizationManager::Instance().GetString("dup"), "Second");
    EXPECT_EQ(LocalizationManager::Instance().GetString("twice"), "Two");
}

TEST_F(LocalizationTest, BrokenTableGivesKeys) {
    Load("<TextPair><Key>x</Key>", "en-US");
    EXPECT_EQ(LocalizationManager::Instance().GetString("x"), "x");
    NewLockitInfo table(Table({"<TextPair><Key>noValue</Key></TextPair>", Entry("ok", {{"en", "Ok"}})}));
    EXPECT_EQ(table.Size(), 1u);
}

TEST(LocaleForLanguage, ChineseGetsSimplifiedEverythingElseEnglish) {
    using engine::host::SystemLanguage;
    EXPECT_EQ(tesselka::LocaleForLanguage(SystemLanguage::ChineseSimplified), "zh-Hans");
    EXPECT_EQ(tesselka::LocaleForLanguage(SystemLanguage::Chinese), "zh-Hans");
    EXPECT_EQ(tesselka::LocaleForLanguage(SystemLanguage::ChineseTraditional), "en-US");
    EXPECT_EQ(tesselka::LocaleForLanguage(SystemLanguage::French), "en-US");
}

}  // namespace
