/*
 * Builds the input of the table tests: rows with random or key-only contents, table files in
 * memory, and a directory of such files on disk. Rows are written through their schema, so one
 * routine serves tables of different row types. CTableWriter turns the rows into the bytes of a
 * file, and TableDir stores them as name plus ".res" for a later load. The random content comes
 * from the caller's generator, so a fixed seed repeats a row.
 */
#include "TableFixtures.h"

#include <cstdio>
#include <cstring>

#include "Table/TableRowOps.h"
#include "Win32/Dialogs.h"

namespace qmtable {

namespace {
// The ranges start at 0x20 and leave out 0xD800 to 0xDFFF, so no zero unit and no lone surrogate
// gets in.
std::wstring RandomText(int maxUnits, std::mt19937& rng) {
    std::uniform_int_distribution<int> length(0, maxUnits);
    std::uniform_int_distribution<int> pick(0, 9);
    const int units = length(rng);
    std::wstring text;
    int used = 0;
    while (used < units) {
        const int kind = pick(rng);
        char32_t c;
        if (kind < 5)
            c = std::uniform_int_distribution<int>(0x20, 0x7E)(rng);
        else if (kind < 9)
            c = std::uniform_int_distribution<int>(0xA0, 0xD7FF)(rng);
        else
            c = std::uniform_int_distribution<int>(0x10000, 0x10FFFF)(rng);
        const int need = c >= 0x10000 ? 2 : 1;
        // A character of two units may not fit the last free one: with units 3 and used 2, a pair
        // would reach 4, so 'x' takes the place and the length stays exact.
        if (used + need > units) c = 'x';
        text += static_cast<wchar_t>(c);
        used += c >= 0x10000 ? 2 : 1;
    }
    return text;
}
}  // namespace

void FillRandomRow(void* row, const QmRowSchema& schema, std::mt19937& rng) {
    for (int s = 0; s < schema.slotCount; ++s) {
        const QmFieldSlot& slot = schema.slots[s];
        for (int i = 0; i < slot.count; ++i) {
            if (QmIsStringKind(slot.kind)) {
                QmFieldAt<std::wstring>(row, slot, i) = RandomText(QmMaxUnits(slot.kind), rng);
            } else {
                const std::uint32_t bits = rng();
                // Elements of a slot lie side by side, and a narrow kind takes just the first
                // bytes of the 32 drawn.
                std::memcpy(&QmFieldAt<char>(row, slot) + i * QmMinFieldBytes(slot.kind), &bits,
                            static_cast<std::size_t>(QmMinFieldBytes(slot.kind)));
            }
        }
    }
}

void SetKey(void* row, const QmRowSchema& schema, std::int64_t key) {
    const QmFieldSlot& slot = schema.slots[0];
    // The copy goes to the start of the row, so slot 0 must lie at offset 0.
    std::memcpy(row, &key, static_cast<std::size_t>(QmMinFieldBytes(slot.kind)));  // little-endian: the low bytes
}

std::string MakeTableFile(const std::vector<const void*>& rows, const QmRowSchema& schema) {
    CTableWriter writer;
    for (const void* row : rows) EXPECT_TRUE(writer.WriteRow(row, schema));
    return writer.MakeTableFile();
}

std::string EmptyTableFile() { return CTableWriter().MakeTableFile(); }

std::string KeysOnlyTableFile(const CTableBase& table, const std::vector<std::int64_t>& keys) {
    CTableWriter writer;
    // Keys are written in the given order with repeats kept, which the order and repeated-key
    // tests need.
    for (std::int64_t key : keys) {
        QmRowPtr row = table.NewRow();
        SetKey(row.get(), table.GetSchema(), key);
        EXPECT_TRUE(writer.WriteRow(row.get(), table.GetSchema()));
    }
    return writer.MakeTableFile();
}

void TableDir::FillEmpty(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const std::string empty = EmptyTableFile();
    for (int i = 0; i < CTableManager::kTableCount; ++i) Write(CTableManager::GetTableName(i), empty);
    qmtest::WriteFile(m_dir / "Data_c.res", CTableWriter::MakeHeaderFile(a, b, c));
}

void TableDir::Write(const std::string& tableName, const std::string& bytes) {
    qmtest::WriteFile(m_dir / (tableName + ".res"), bytes);
}

void TableDir::Remove(const std::string& tableName) { std::remove((m_dir / (tableName + ".res")).c_str()); }

std::vector<std::string> MessageBoxTexts() {
    std::vector<std::string> texts;
    for (const auto& box : Win32Dialogs::Journal()) texts.push_back(box.text);
    return texts;
}

}  // namespace qmtable
