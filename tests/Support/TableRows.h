#pragma once
// Puts rows of one table into g_TableManager: written as a table file in a
// temporary directory and loaded like any table (the rows must be in key
// order). An empty list empties the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Support/TestSupport.h"
#include "Table/CTableManager.h"
#include "Table/CTableWriter.h"
#include "Table/TableRow.h"
#include "Table/Rows/TB_UI_STRING.h"

namespace qmtest {

// A tb_UI_String row of the text.
inline TB_UI_STRING UIStringRow(std::uint32_t id, const wchar_t* text) {
    TB_UI_STRING row{};
    row.key = id;
    row.text = text;
    return row;
}

template <class Row>
void LoadTableRows(const std::vector<Row>& rows) {
    CTableWriter writer;
    for (const Row& row : rows) ASSERT_TRUE(writer.WriteRow(row));
    TempDir dir;
    const char* name = QmTableInfo<Row>::kName;
    WriteFile(dir / (std::string(name) + ".res"), writer.MakeTableFile());
    ASSERT_TRUE(g_TableManager.LoadTable(dir.path().c_str(), name, 0));
}

// Adds the row to the loaded table, or replaces the row of its key.
template <class Row>
void MergeTableRow(const Row& row) {
    std::vector<Row> rows;
    for (const Row& r : CTableManager::GetTable<Row>())
        if (r.key != row.key) rows.push_back(r);
    rows.push_back(row);
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.key < b.key; });
    LoadTableRows(rows);
}

}  // namespace qmtest
