/*
 * Turns "|"-separated text into rows found by key, and merges later texts into the same table.
 * CreateCsvTable and AddCsvData both go through ReadRows, which cuts the text with SplitLines and
 * SplitFields, builds one CsvRow per line and stores it through Set, or through UpdateRowData when
 * a merge meets a known key. In both cases what came first stays. The two splitters and
 * TrimWhiteSpace return views into the text given, so that text must outlive their results; the
 * table copies what it keeps.
 */
#include "src/huegarden/data/CsvTable.h"

#include <algorithm>
#include <utility>

#include "engine/log/Log.h"

namespace huegarden {
namespace {

// An empty field counts: "a||b" gives "a", "", "b", and an empty line gives one empty field, so
// the result is never empty and its element 0 can be read unchecked.
std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = line.find('|', start);
        fields.push_back(line.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    return fields;
}

}  // namespace

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    // A break at the very end adds no line, while empty lines in between are kept: "a\r\n\r\nb\n"
    // gives "a", "", "b".
    while (start < text.size()) {
        // Scanned here rather than with find_first_of, which looks every
        // character up in its set by a call of its own: a downloaded table
        // is hundreds of kilobytes.
        std::size_t end = start;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
        if (end == text.size()) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
    return lines;
}

std::string_view TrimWhiteSpace(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(kSpace);
    return text.substr(first, last - first + 1);
}

std::string CsvRow::Get(std::string_view column) const {
    auto it = dict_attributeValue.find(column);
    if (it == dict_attributeValue.end()) {
        engine::Log::Error("该CsvRow对象不包含该属性：" + std::string(column));
        return {};
    }
    return it->second;
}

void CsvRow::Set(std::string_view column, std::string text) {
    auto it = dict_attributeValue.find(column);
    if (it == dict_attributeValue.end()) {
        engine::Log::Error("该CsvRow对象不包含该属性：" + std::string(column));
        return;
    }
    it->second = std::move(text);
}

void CsvRow::UpdateRowData(const std::map<std::string, std::string, std::less<>>& values) {
    // emplace does nothing for a column already present, even one whose text is empty.
    for (const auto& [column, text] : values) dict_attributeValue.emplace(column, text);
}

std::unique_ptr<CsvTable> CsvTable::CreateCsvTable(std::string tableName, std::string_view text) {
    // The constructor is private, so std::make_unique could not reach it.
    std::unique_ptr<CsvTable> table(new CsvTable(std::move(tableName)));
    table->ReadRows(text, false);
    return table;
}

void CsvTable::AddCsvData(std::string_view text) { ReadRows(text, true); }

void CsvTable::ReadRows(std::string_view text, bool merge) {
    const std::vector<std::string_view> lines = SplitLines(text);
    if (lines.empty()) return;
    std::vector<std::string> header;
    for (std::string_view field : SplitFields(lines[0])) header.emplace_back(field);
    if (merge) {
        for (const std::string& name : header)
            if (std::find(_allKeys.begin(), _allKeys.end(), name) == _allKeys.end()) _allKeys.push_back(name);
    } else {
        _allKeys = header;
    }
    for (std::size_t l = 1; l < lines.size(); ++l) {
        // Skipped but still counted in l, so the line number in the warning below matches the
        // text.
        if (TrimWhiteSpace(lines[l]).empty()) continue;  // a blank line is no row
        const std::vector<std::string_view> fields = SplitFields(lines[l]);
        if (fields.size() < header.size() && !m_reportedShortRow) {
            // Missing fields read as empty texts; said once per table.
            m_reportedShortRow = true;
            engine::Log::Warning("CsvTable " + _tableName + ": line " + std::to_string(l + 1) + " has " +
                                 std::to_string(fields.size()) + " fields, its header " + std::to_string(header.size()) +
                                 "; the missing ones are empty");
        }
        const std::string key(TrimWhiteSpace(fields[0]));
        std::map<std::string, std::string, std::less<>> values;
        // Column 0 is the key and is not stored as a value; fields beyond the header are dropped.
        // With the header "key|zh-CN|en" the line "k|x" gives zh-CN "x" and en "".
        for (std::size_t j = 1; j < header.size(); ++j)
            values.emplace(header[j], j < fields.size() ? std::string(fields[j]) : std::string());
        if (merge) {
            if (auto it = dict_Rows.find(key); it != dict_Rows.end()) {
                it->second.UpdateRowData(values);
                continue;
            }
        }
        CsvRow row(key);
        row.UpdateRowData(values);
        // Without merge a repeated key also ends here: Set logs it and the first row stays.
        Set(key, std::move(row));
    }
}

bool CsvTable::HasColumn(std::string_view name) const {
    // The key column's name is found too, although ReadRows stores no row value for that column.
    return std::find(_allKeys.begin(), _allKeys.end(), name) != _allKeys.end();
}

const CsvRow* CsvTable::Get(std::string_view key) const {
    auto it = dict_Rows.find(key);
    if (it == dict_Rows.end()) {
        engine::Log::Error("该表中没有查找到与给定主键匹配的CsvRow对象,rowPrimaryKey=[" + std::string(key) + "]");
        return nullptr;
    }
    return &it->second;
}

// Reuses the const lookup; casting const away is allowed because this overload is called on a
// non-const table.
CsvRow* CsvTable::Get(std::string_view key) { return const_cast<CsvRow*>(std::as_const(*this).Get(key)); }

void CsvTable::Set(std::string_view key, CsvRow row) {
    if (row.PrimaryKey() != key) {
        engine::Log::Error("给定的主键与CsvRow对象的主键不一致");
        return;
    }
    if (dict_Rows.find(key) != dict_Rows.end()) {
        engine::Log::Error("该表中已经包含有相同主键CsvRow对象,rowPrimaryKey=[" + std::string(key) + "]");
        return;
    }
    dict_Rows.emplace(std::string(key), std::move(row));
}

}  // namespace huegarden
