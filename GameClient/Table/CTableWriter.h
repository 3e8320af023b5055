#pragma once
// Writes table files: the mirror of CTableFile. Every field written adds to
// the running sum exactly as the reader will add it, so a finished file
// carries the trailer the reader accepts. Used by the table writer tool and
// by tests to make fixtures (including damaged ones, through the raw calls).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Table/TableList.h"
#include "Table/TableRow.h"

class CTableWriter {
public:
    void WriteU8(std::uint8_t v);
    void WriteU16(std::uint16_t v);
    void WriteU32(std::uint32_t v);
    void WriteS8(std::int8_t v);
    void WriteS16(std::int16_t v);
    void WriteS32(std::int32_t v);
    void WriteF32(float v);
    // A wide string field (count in UTF-16 units, then the units); false and
    // nothing written when the text takes more than maxUnits units.
    [[nodiscard]] bool WriteWString(std::wstring_view text, int maxUnits);
    // A narrow string field; false and nothing written when longer than maxBytes.
    [[nodiscard]] bool WriteString(std::string_view text, int maxBytes);
    // A bare string count word, as a damaged or refused string leaves it.
    void WriteCount(std::int16_t count);
    // Bytes as they stand, not summed.
    void WriteRaw(std::string_view bytes);

    // Every field of a row in file order; false (and the row not written)
    // when one of its strings is too long for its field.
    [[nodiscard]] bool WriteRow(const void* row, const QmRowSchema& schema);
    template <class Row>
    [[nodiscard]] bool WriteRow(const Row& row) {
        return WriteRow(&row, QmSchemaOf<Row>());
    }

    std::int64_t GetSum() const { return static_cast<std::int64_t>(m_sum); }
    int GetRowCount() const { return m_rowCount; }
    const std::string& GetBody() const { return m_body; }

    // The whole table file: the row count, the body and the trailer of the sum.
    std::string MakeTableFile() const;
    std::string MakeTableFile(std::int32_t rowCount) const;
    // The trailer field that proves a sum: count word and 32 hex digits.
    static std::string MakeTrailer(std::int64_t sum);
    // The rows written so far as the table file "<name>.res" in the
    // directory (made when missing), then loaded into the client's tables as
    // the client loads its own; false when the file cannot be written or
    // does not load.
    [[nodiscard]] bool SaveAndLoad(const std::filesystem::path& directory, const char* name) const;
    // The header file "Data_c.res": three 32-bit words.
    static std::string MakeHeaderFile(std::uint32_t a, std::uint32_t b, std::uint32_t c);

private:
    void Put(const void* bytes, std::size_t n) { m_body.append(static_cast<const char*>(bytes), n); }
    void Add(std::int64_t v) { m_sum += static_cast<std::uint64_t>(v); }

    std::string m_body;
    std::uint64_t m_sum = 0;
    int m_rowCount = 0;
};

// Writes bytes to a file (replacing it); false when it cannot be written.
[[nodiscard]] bool QmWriteWholeFile(const std::string& path, std::string_view bytes);

// Puts rows of one table (in key order) into the client's tables through a
// table file in the directory; false when a row does not write or the table
// does not load. An empty list empties the table.
template <class Row>
[[nodiscard]] bool QmLoadTableRows(const std::filesystem::path& directory, const std::vector<Row>& rows) {
    CTableWriter writer;
    for (const Row& row : rows)
        if (!writer.WriteRow(row)) return false;
    return writer.SaveAndLoad(directory, QmTableInfo<Row>::kName);
}
