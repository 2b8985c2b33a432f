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

    // Tests: drop the table and choose the locale.
    void ResetForTesting();
    void SetLocaleForTesting(std::string locale) { m_currentLocale = std::move(locale); }

private:
    NewLockitInfo m_table;
    bool m_hasTable = false;
    std::string m_fileName;
    engine::host::SystemLanguage m_currentLanguage = engine::host::SystemLanguage::English;
    std::string m_currentLocale = "en-US";
};

}  // namespace tesselka
