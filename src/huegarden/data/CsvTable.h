#pragma once
// The HueGarden string table: "|"-separated lines, a header of column names
// (the key column, then language codes such as "zh-CN"), one row per key.
// The keys are the Chinese source texts.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace huegarden {

class CsvRow {
public:
    explicit CsvRow(std::string primaryKey) : _primaryKey(std::move(primaryKey)) {}

    const std::string& PrimaryKey() const { return _primaryKey; }
    // The text of a column; a column the row lacks is logged and reads empty.
    std::string Get(std::string_view column) const;
    // Changes the text of a column the row has; another is logged and left.
    void Set(std::string_view column, std::string text);
    bool Has(std::string_view column) const { return dict_attributeValue.find(column) != dict_attributeValue.end(); }
    // Adds every column the row does not have yet; existing texts stay.
    void UpdateRowData(const std::map<std::string, std::string, std::less<>>& values);
    void Add(std::string column, std::string text) { dict_attributeValue.emplace(std::move(column), std::move(text)); }

private:
    std::string _primaryKey;
    std::map<std::string, std::string, std::less<>> dict_attributeValue;
};

class CsvTable {
public:
    // A table made from its text (never fails: lines it cannot use are logged).
    static std::unique_ptr<CsvTable> CreateCsvTable(std::string tableName, std::string_view text);

    // Merges a further table text: new columns are appended, new keys added,
    // and rows already present gain only the columns they lack.
    void AddCsvData(std::string_view text);

    const std::string& TableName() const { return _tableName; }
    // The column names in header order, the key column's name first.
    const std::vector<std::string>& AllKeys() const { return _allKeys; }
    bool HasColumn(std::string_view name) const;
    std::size_t RowCount() const { return dict_Rows.size(); }

    // The row of a key; null (logged) when there is none.
    const CsvRow* Get(std::string_view key) const;
    CsvRow* Get(std::string_view key);
    // Adds a row under its own key; a key that differs from the row's or one
    // already present is logged and changes nothing.
    void Set(std::string_view key, CsvRow row);

private:
    explicit CsvTable(std::string tableName) : _tableName(std::move(tableName)) {}
    void ReadRows(std::string_view text, bool merge);

    std::string _tableName;
    std::vector<std::string> _allKeys;
    std::map<std::string, CsvRow, std::less<>> dict_Rows;
    bool m_reportedShortRow = false;
};

// The lines of a text: separated by LF, CR or CR LF.
std::vector<std::string_view> SplitLines(std::string_view text);
// Spaces, tabs and line breaks off both ends.
std::string_view TrimWhiteSpace(std::string_view text);

}  // namespace huegarden
