#pragma once
// The Tesselka game's localized texts: one XML table built into the
// application, keyed by text with one translation per locale code. A
// missing key or translation shows the key itself.

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/host/DeviceInfo.h"
#include "src/core/base/JSONHelper.h"

namespace tesselka {

// The table: key -> translations by locale code, in the entry's order.
class NewLockitInfo {
public:
    NewLockitInfo() = default;
    // Parses the table; a document that is not well-formed gives an empty
    // table (logged).
    explicit NewLockitInfo(std::string_view xml);

    // The text for a key in the given locale, with the fallbacks of the
    // lookup (shortened locales, then "zh-cn", then the key).
    std::string Lookup(const std::string& key, std::string_view currentLocale) const;
    bool Contains(const std::string& key) const { return m_entries.count(key) != 0; }
    std::size_t Size() const { return m_entries.size(); }

private:
    using Translations = std::vector<std::pair<std::string, std::string>>;
    std::map<std::string, Translations, std::less<>> m_entries;
};

// The older form of the table: key -> text by system language. It is filled
// from parsed JSON rows (the elements of an array, or the member values of an
// object), each an object with the column "key", the column "id" (ignored)
// and one column per language named as DeviceInfo::LanguageName gives it
// ("English", "ChineseSimplified"). A row without a text key, a column of
// another name and a value that is not a text are left out; a later row with
// the same key replaces the earlier one. The game's own table is the newer
// NewLockitInfo.
class LockitInfo {
public:
    LockitInfo() = default;
    explicit LockitInfo(const JSONNode& rows);

    // The text in the language, else in English; the key itself when the
    // table has neither (an empty text counts as none).
    std::string Lookup(const std::string& key, engine::host::SystemLanguage language) const;
    // The lookup in LocalizationManager's current language.
    std::string operator[](const std::string& key) const;
    bool Contains(const std::string& key) const { return m_entries.count(key) != 0; }
    std::size_t Size() const { return m_entries.size(); }

private:
    using Translations = std::map<engine::host::SystemLanguage, std::string>;
    std::map<std::string, Translations, std::less<>> m_entries;
};

class LocalizationManager {
public:
    static LocalizationManager& Instance();

    // Records the device's language and locale and builds the table.
    void Init(std::string_view tableXml);
    // Never fails: whatever goes wrong, the key (stripped of line breaks
    // at its ends) is the answer.
    std::string GetString(std::string_view key) const;

    engine::host::SystemLanguage CurrentLanguage() const { return m_currentLanguage; }
    const std::string& CurrentLocale() const { return m_currentLocale; }
    static constexpr const char* DefaultLocale = "zh-cn";
    static constexpr engine::host::SystemLanguage DefaultLanguage = engine::host::SystemLanguage::English;
    bool HasTable() const { return m_hasTable; }

    // Tests: drop the table and choose the locale and language.
    void ResetForTesting();
    void SetLocaleForTesting(std::string locale) { m_currentLocale = std::move(locale); }
    void SetLanguageForTesting(engine::host::SystemLanguage language) { m_currentLanguage = language; }

private:
    NewLockitInfo m_table;
    bool m_hasTable = false;
    std::string m_fileName;
    engine::host::SystemLanguage m_currentLanguage = engine::host::SystemLanguage::English;
    std::string m_currentLocale = "en-US";
};

}  // namespace tesselka
