/*
 * Drives the two translation tables through small inputs built in the test. The XML table is
 * loaded into the shared LocalizationManager and asked by locale code, whereas the older JSON
 * table is built directly and asked by SystemLanguage. Both give back the key when no usable text
 * is found, so a failed lookup shows as the key itself. The manager is one instance for the whole
 * process, which is why the fixture resets it on both sides of a test.
 */
#include <gtest/gtest.h>

#include "src/core/device/SystemToolsWrapper.h"
#include "src/core/services/LocalizationManager.h"

namespace {

using tesselka::LocalizationManager;
using tesselka::NewLockitInfo;

// Builds one table entry from (language code, text) pairs, kept in the order given because some
// cases depend on which text comes first. Nothing is escaped, so a caller must write markup
// characters as entities, such as &gt; for a greater-than sign.
std::string Entry(const std::string& key, std::vector<std::pair<std::string, std::string>> texts) {
    std::string xml = "<TextPair><Key>" + key + "</Key><Value>";
    for (auto& [code, text] : texts) xml += "<Text><Key>" + code + "</Key><Value>" + text + "</Value></Text>";
    return xml + "</Value></TextPair>";
}

// Entries are pasted in as they are, which lets a test slip in a malformed one beside good ones.
std::string Table(const std::vector<std::string>& entries) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?><Lockit><Pairs>";
    for (const auto& e : entries) xml += e;
    return xml + "</Pairs></Lockit>";
}

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override { LocalizationManager::Instance().ResetForTesting(); }
    void TearDown() override { LocalizationManager::Instance().ResetForTesting(); }
    // The locale is set after Init, so the test's choice is the last word whatever Init picks from
    // the system.
    void Load(const std::string& xml, const std::string& locale) {
        auto& manager = LocalizationManager::Instance();
        manager.Init(xml);
        manager.SetLocaleForTesting(locale);
    }
};

TEST_F(LocalizationTest, LocaleFallbackTable) {
    // The entries differ in which languages they hold, so one table covers an exact match, a match
    // on the language part, an empty text and the fall back to Chinese. For "emptyEn" the empty
    // English text counts as absent and "zh-cn" answers instead.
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
    // "en-US" finds a text stored under "en", and "en_US" with an underscore does the same. Under
    // "zh-Hans" the exact code wins for "hans" even though "zh-cn" is there too; "short" has no
    // exact code, so the first Chinese text in the entry is taken, here "zh-tw". A text in an
    // unrelated language is not used: "french" holds French alone and yields its key.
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
    // Both sides are trimmed: the asked key "hello\r\n" has to match the stored "hello", and the
    // stored text loses its own line breaks. The next check shows that a key handed back as the
    // answer is trimmed as well.
    EXPECT_EQ(LocalizationManager::Instance().GetString("hello\r\n"), "Hello");
    EXPECT_EQ(LocalizationManager::Instance().GetString("\nunknown\n"), "unknown");
}

TEST_F(LocalizationTest, BeforeInitTheKeyIsTheAnswer) {
    // SetUp has reset the manager and Load is not called, so there is no table to search.
    EXPECT_EQ(LocalizationManager::Instance().GetString("share_picture\n"), "share_picture");
}

TEST_F(LocalizationTest, ArabicFixupsAndLaterDuplicatesWin) {
    Load(Table({Entry("rtl", {{"ar", "[[[a&gt;b&lt;]]]"}}), Entry("dup", {{"en", "First"}, {"fr", "F"}}),
                Entry("dup", {{"en", "Second"}}), Entry("twice", {{"en", "One"}, {"en", "Two"}})}),
         "ar");
    // XML parsing first turns the entities into [[[a>b<]]]. The expected text has lost the square
    // brackets, and the ">b<" left over has become the closing tag "</b>".
    EXPECT_EQ(LocalizationManager::Instance().GetString("rtl"), "a</b>");
    LocalizationManager::Instance().SetLocaleForTesting("fr-FR");
    // The surviving entry has an English text, yet the French locale gets the key: the French text
    // went with the first entry, and English does not step in for French here.
    EXPECT_EQ(LocalizationManager::Instance().GetString("dup"), "dup") << "the second entry replaced the first whole";
    LocalizationManager::Instance().SetLocaleForTesting("en-US");
    EXPECT_EQ(LocalizationManager::Instance().GetString("dup"), "Second");
    // Within one entry the same rule holds for a repeated language code: "Two" overwrites "One".
    EXPECT_EQ(LocalizationManager::Instance().GetString("twice"), "Two");
}

TEST_F(LocalizationTest, BrokenTableGivesKeys) {
    // The TextPair element is left unclosed, so the text is not well-formed XML, and the key
    // before the break must not become a translation.
    Load("<TextPair><Key>x</Key>", "en-US");
    EXPECT_EQ(LocalizationManager::Instance().GetString("x"), "x");
    NewLockitInfo table(Table({"<TextPair><Key>noValue</Key></TextPair>", Entry("ok", {{"en", "Ok"}})}));
    // An entry without a Value is left out of the count, and the good entry after it is still
    // read.
    EXPECT_EQ(table.Size(), 1u);
}

TEST_F(LocalizationTest, OlderTableLooksUpTheLanguageThenEnglishThenTheKey) {
    using engine::host::SystemLanguage;
    const tesselka::LockitInfo table(tesselka::JSONNode::parse(R"([
        {"key": "hello", "id": 1, "English": "Hello", "ChineseSimplified": "Ni hao", "French": ""},
        {"key": "only_fr", "id": 2, "French": "Bonjour"},
        {"key": "empty_en", "English": "", "German": "Hallo"},
        {"key": "id_only", "id": "not a text of any language"},
        {"key": "odd", "Klingon": "Qapla", "English": 7},
        {"id": 3, "English": "no key"},
        {"key": 4, "English": "a key that is no text"},
        "not a row",
        {"key": "dup", "English": "First", "Japanese": "Ichi"},
        {"key": "dup", "German": "Zweite"}
    ])"));
    // Of the ten rows three are dropped: the one without a key, the one whose key is a number and
    // the bare string. Seven remain, and the two "dup" rows share one place, which makes six.
    EXPECT_EQ(table.Size(), 6u);
    struct Case {
        const char* key;
        SystemLanguage language;
        const char* expected;
    };
    const Case cases[] = {
        {"hello", SystemLanguage::ChineseSimplified, "Ni hao"},
        {"hello", SystemLanguage::English, "Hello"},
        {"hello", SystemLanguage::German, "Hello"},         // no column: English
        {"hello", SystemLanguage::French, "Hello"},         // an empty text: English
        {"hello", SystemLanguage::Chinese, "Hello"},        // languages are told apart exactly
        {"only_fr", SystemLanguage::French, "Bonjour"},
        {"only_fr", SystemLanguage::Japanese, "only_fr"},   // neither: the key
        {"empty_en", SystemLanguage::Korean, "empty_en"},
        {"id_only", SystemLanguage::English, "id_only"},    // the id is no translation
        {"odd", SystemLanguage::English, "odd"},            // not a text, not a language
        {"dup", SystemLanguage::German, "Zweite"},
        {"dup", SystemLanguage::Japanese, "dup"},           // the later row replaced the earlier whole
        {"missing", SystemLanguage::English, "missing"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(table.Lookup(c.key, c.language), c.expected)
            << c.key << " in " << engine::host::DeviceInfo::LanguageName(c.language);
    }
}

TEST_F(LocalizationTest, OlderTableTakesRowsOfAnObjectAndTheCurrentLanguage) {
    using engine::host::SystemLanguage;
    // The rows may also be the members of an object. The lookups below use the "key" field inside
    // a row, not the member names "row1" and "row2".
    const tesselka::LockitInfo table(tesselka::JSONNode::parse(R"({
        "row1": {"key": "play", "id": "1", "English": "Play", "Arabic": "Al'ab"},
        "row2": {"key": "stop", "id": "2", "English": "Stop"}
    })"));
    EXPECT_EQ(table.Size(), 2u);
    auto& manager = LocalizationManager::Instance();
    EXPECT_EQ(table["play"], "Play") << "English until a language is taken";
    manager.SetLanguageForTesting(SystemLanguage::Arabic);
    // The table was built before the language changed and is not rebuilt, so the index operator
    // takes the manager's language at the time of the lookup. "stop" has no Arabic text and falls
    // back to English.
    EXPECT_EQ(table["play"], "Al'ab");
    EXPECT_EQ(table["stop"], "Stop");
    EXPECT_EQ(table["go"], "go");

    // Valid JSON that is neither an array nor an object gives an empty table, and lookups in it
    // still return the key.
    for (const char* notRows : {"\"rows\"", "42", "null"}) {
        const tesselka::LockitInfo empty(tesselka::JSONNode::parse(notRows));
        EXPECT_EQ(empty.Size(), 0u) << notRows;
        EXPECT_EQ(empty["play"], "play");
    }
}

TEST(LocaleForLanguage, ChineseGetsSimplifiedEverythingElseEnglish) {
    using engine::host::SystemLanguage;
    EXPECT_EQ(tesselka::LocaleForLanguage(SystemLanguage::ChineseSimplified), "zh-Hans");
    // Chinese without a script counts as simplified, while traditional Chinese gets English like
    // the other languages.
    EXPECT_EQ(tesselka::LocaleForLanguage(SystemLanguage::Chinese), "zh-Hans");
    EXPECT_EQ(tesselka::LocaleForLanguage(SystemLanguage::ChineseTraditional), "en-US");
    EXPECT_EQ(tesselka::LocaleForLanguage(SystemLanguage::French), "en-US");
}

}  // namespace
