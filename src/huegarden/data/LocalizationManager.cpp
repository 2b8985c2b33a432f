/*
 * Builds a string table from text, picks the column that lookups read, and answers keys with
 * texts. Both constructors fill the table before they choose the language, because the choice
 * looks at the table's columns. GetLocalizationContent then reads a key's row in the chosen
 * column, and AddCsvData extends the same table without choosing again.
 */
#include "src/huegarden/data/LocalizationManager.h"

#include "engine/host/ClassRef.h"
#include "engine/log/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"

namespace huegarden {
namespace {

std::string BuiltinTableText() {
    const auto file = engine::storage::Paths::BuiltinFolder() / (std::string(LocalizationManager::kResourcePath) + ".txt");
    auto text = engine::storage::ReadTextFile(file, LocalizationManager::kMaxTableBytes);
    if (!text) {
        engine::Log::Error("HueGarden: no built-in string table at " + file.string());
        // The constructor still passes this empty text to the table builder, so a missing file
        // does not end construction here.
        return {};
    }
    return *text;
}

}  // namespace

LocalizationManager::LocalizationManager(GlobalControl& globalControl) : BaseManager(globalControl) {
    csvTable = CsvTable::CreateCsvTable("Localization", BuiltinTableText());
    ChooseLanguage(DeviceLanguage());
}

LocalizationManager::LocalizationManager(GlobalControl& globalControl, std::string_view tableText,
                                         std::string_view deviceLanguage)
    : BaseManager(globalControl) {
    csvTable = CsvTable::CreateCsvTable("Localization", tableText);
    ChooseLanguage(std::string(deviceLanguage));
}

std::string LocalizationManager::DeviceLanguage() {
    // The phone's default locale, through the host's Java class.
    const engine::host::ClassRef locale("java.util.Locale");
    auto object = locale.CallStatic<engine::host::NativeHandle>("getDefault");
    // Covers both a call that gave no answer and an answer that is a null handle.
    if (!object || !*object) return {};
    auto ask = [&](const char* method) -> std::string {
        try {
            auto value = (*object)->Call(method, {});
            if (value) {
                if (auto text = value->As<std::string>()) return *text;
            }
        } catch (...) {
            engine::Log::Error(std::string("HueGarden: Locale.") + method + " failed");
        }
        return {};
    };
    // A failed question leaves its part empty, so the result can be "en-" or just "-".
    // ChooseLanguage puts such a text through the same column check as a complete one.
    return ask("getLanguage") + "-" + ask("getCountry");
}

void LocalizationManager::ChooseLanguage(const std::string& deviceLanguage) {
    systemLanguage = "zh-CN";
    if (!deviceLanguage.empty()) {
        engine::Log::Info("语言---------" + deviceLanguage);
        systemLanguage = deviceLanguage;
    }
    // Chosen against the built-in columns only: a language the download adds
    // is not taken in this visit.
    const auto& columns = csvTable->AllKeys();
    // The language must be a column other than the first, so a table with a single column offers
    // none. The size test stands first, which also keeps front() from being called on an empty
    // list.
    const bool known = columns.size() > 1 && csvTable->HasColumn(systemLanguage) && columns.front() != systemLanguage;
    if (!known) {
        systemLanguage = "zh-CN";
        engine::Log::Info("没有查找到对应语言设为默认中文");
    }
}

std::string LocalizationManager::ReplaceLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The bounds test keeps a backslash at the very end from reading past the text; it is
        // copied as it is. The four characters a, backslash, n, b come out as three, the middle
        // one a line break.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string LocalizationManager::GetLocalizationContent(std::string_view key) const {
    const CsvRow* row = csvTable->Get(key);
    // A key without a row serves as its own text, with its line breaks put in.
    if (!row) return ReplaceLineBreaks(key);
    std::string text = ReplaceLineBreaks(row->Get(systemLanguage));
    // An empty cell falls back to the key, so the caller gets some text to show for a missing
    // translation.
    if (text.empty()) return std::string(key);
    return text;
}

void LocalizationManager::AddCsvData(std::string_view text) { csvTable->AddCsvData(text); }

}  // namespace huegarden
