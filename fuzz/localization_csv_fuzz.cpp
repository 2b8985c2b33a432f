// The HueGarden string table: a built-in text and a downloaded one (split
// at the first NUL), read and merged. The merge never changes a text the
// first table has and never repeats a column it adds.

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "engine/log/Log.h"
#include "src/huegarden/data/CsvTable.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > (1u << 20)) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::size_t nul = text.find('\0');
    const std::string_view builtin = text.substr(0, nul);
    const std::string_view download = nul == std::string_view::npos ? std::string_view() : text.substr(nul + 1);

    auto table = huegarden::CsvTable::CreateCsvTable("Localization", builtin);
    if (!table) __builtin_trap();
    const auto columnsBefore = table->AllKeys();
    // Every text of the first table, by key and column.
    std::vector<std::pair<std::string, std::string>> cells;
    std::vector<std::string> texts;
    for (const std::string_view line : huegarden::SplitLines(builtin)) {
        const std::string key(huegarden::TrimWhiteSpace(line.substr(0, line.find('|'))));
        const huegarden::CsvRow* row = table->Get(key);
        if (!row) continue;
        for (const std::string& column : columnsBefore) {
            if (!row->Has(column)) continue;
            cells.emplace_back(key, column);
            texts.push_back(row->Get(column));
        }
    }
    const std::size_t rowsBefore = table->RowCount();
    table->AddCsvData(download);
    if (table->RowCount() < rowsBefore) __builtin_trap();
    const auto& columns = table->AllKeys();
    if (columns.size() < columnsBefore.size()) __builtin_trap();
    for (std::size_t i = 0; i < columnsBefore.size(); ++i)
        if (columns[i] != columnsBefore[i]) __builtin_trap();
    const std::set<std::string> before(columnsBefore.begin(), columnsBefore.end());
    std::set<std::string> added;
    for (std::size_t i = columnsBefore.size(); i < columns.size(); ++i)
        if (before.contains(columns[i]) || !added.insert(columns[i]).second) __builtin_trap();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const huegarden::CsvRow* row = table->Get(cells[i].first);
        if (!row || row->Get(cells[i].second) != texts[i]) __builtin_trap();
    }
    return 0;
}
