#pragma once
// The string table of one HueGarden scene visit and the language its
// lookups use: built from the built-in table at start, extended later by the
// downloaded one. The language is the device's ("en-US") when the built-in
// table has that column, else "zh-CN".

#include <memory>
#include <string>
#include <string_view>

#include "src/huegarden/data/BaseManager.h"
#include "src/huegarden/data/CsvTable.h"

namespace huegarden {

class LocalizationManager : public BaseManager {
public:
    // The built-in table: "Localization/Localization" of the built-in folder
    // (the file "Localization/Localization.txt").
    static constexpr const char* kResourcePath = "Localization/Localization";
    static constexpr std::uintmax_t kMaxTableBytes = 8ull * 1024 * 1024;

    explicit LocalizationManager(GlobalControl& globalControl);
    // For tests and tools: a table from its text, the device language as given.
    LocalizationManager(GlobalControl& globalControl, std::string_view tableText, std::string_view deviceLanguage);

    std::string GetLocalizationContent(std::string_view key) const;
    void AddCsvData(std::string_view text);
    const std::string& GetCurrentSystemLanguage() const { return systemLanguage; }
    const CsvTable& Table() const { return *csvTable; }

    // The device's "language-COUNTRY" from the host's default locale; empty
    // when the host does not answer.
    static std::string DeviceLanguage();
    // "\n" for every backslash-n pair.
    static std::string ReplaceLineBreaks(std::string_view text);

private:
    void ChooseLanguage(const std::string& deviceLanguage);

    std::string systemLanguage = "zh-CN";
    std::unique_ptr<CsvTable> csvTable;
};

}  // namespace huegarden
