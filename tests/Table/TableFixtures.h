#pragma once
// Fixtures of the table tests: random rows of any table, table files written
// with the table writer, and a directory holding a whole table set.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "Support/TestSupport.h"
#include "Table/CTableManager.h"
#include "Table/CTableWriter.h"
#include "Table/TableRow.h"

namespace qmtable {

// Numbers over their whole range (floats as random bits), strings of random
// length up to the field's maximum in UTF-16 units, with characters inside
// and beyond the basic plane but never a zero unit.
void FillRandomRow(void* row, const QmRowSchema& schema, std::mt19937& rng);
// Sets field 1 to a key given as a 64-bit number (cut to the key's width).
void SetKey(void* row, const QmRowSchema& schema, std::int64_t key);

// A table file of the rows.
std::string MakeTableFile(const std::vector<const void*>& rows, const QmRowSchema& schema);
// A valid empty table file (38 bytes).
std::string EmptyTableFile();
// A table file of rows that carry only a key each.
std::string KeysOnlyTableFile(const CTableBase& table, const std::vector<std::int64_t>& keys);

// A temporary table directory; Fill writes every table empty and Data_c.res.
class TableDir {
public:
    void FillEmpty(std::uint32_t a = 1, std::uint32_t b = 2, std::uint32_t c = 3);
    void Write(const std::string& tableName, const std::string& bytes);
    void Remove(const std::string& tableName);
    const std::string& path() const { return m_dir.path(); }

private:
    qmtest::TempDir m_dir;
};

// The text of every message box shown since the journal was cleared.
std::vector<std::string> MessageBoxTexts();

}  // namespace qmtable
