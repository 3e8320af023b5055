/*
 * Builds a table file in memory and can write it to disk and load it straight away. A summed field
 * goes two ways, its bytes into the body through Put and its value into the running sum through
 * Add, while raw bytes and bare counts reach the body alone. Rows are gathered in a second writer
 * and merged once complete. MakeTableFile then frames the body with the row count and a trailer
 * hashed from the sum, and SaveAndLoad hands the result to g_TableManager.
 */
#include "Table/CTableWriter.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "Engine/TextConvert.h"
#include "Table/CTableManager.h"
#include "Table/TableRowOps.h"

void CTableWriter::WriteU8(std::uint8_t v) {
    Put(&v, 1);
    Add(v);
}
void CTableWriter::WriteU16(std::uint16_t v) {
    Put(&v, 2);
    Add(v);
}
void CTableWriter::WriteU32(std::uint32_t v) {
    Put(&v, 4);
    Add(v);
}
// The sum takes the signed value, not the byte: -1 is stored as FF and lowers the sum by 1, where
// WriteU8 of that same byte adds 255.
void CTableWriter::WriteS8(std::int8_t v) {
    Put(&v, 1);
    Add(v);
}
void CTableWriter::WriteS16(std::int16_t v) {
    Put(&v, 2);
    Add(v);
}
void CTableWriter::WriteS32(std::int32_t v) {
    Put(&v, 4);
    Add(v);
}
void CTableWriter::WriteF32(float v) {
    Put(&v, 4);
    Add(QmFloatSumValue(v));
}

bool CTableWriter::WriteWString(std::wstring_view text, int maxUnits) {
    std::string units;
    const std::size_t count = TextConvert::AppendWideAsUtf16Le(text, units);
    // Tested before anything is put, so a refused text leaves body and sum untouched; the second
    // limit keeps the count positive in its signed 16-bit word.
    if (count > static_cast<std::size_t>(maxUnits) || count > 0x7FFF) return false;
    WriteCount(static_cast<std::int16_t>(count));
    if (count == 0) return true;  // an empty string is its count alone
    Put(units.data(), units.size());
    std::int64_t sum = static_cast<std::int64_t>(count);
    // Bytes are summed unsigned, on top of the count: "A" is stored as 41 00, so the field adds 1
    // + 65 + 0 = 66.
    for (unsigned char b : units) sum += b;
    Add(sum);
    return true;
}

bool CTableWriter::WriteString(std::string_view text, int maxBytes) {
    if (text.size() > static_cast<std::size_t>(maxBytes) || text.size() > 0x7FFF) return false;
    WriteCount(static_cast<std::int16_t>(text.size()));
    if (text.empty()) return true;
    Put(text.data(), text.size());
    std::int64_t sum = static_cast<std::int64_t>(text.size());
    // Bytes are summed as signed here, unlike in WriteWString: byte E9 adds -23, not 233.
    for (char c : text) sum += static_cast<std::int8_t>(c);
    Add(sum);
    return true;
}

void CTableWriter::WriteCount(std::int16_t count) { Put(&count, 2); }

void CTableWriter::WriteRaw(std::string_view bytes) { Put(bytes.data(), bytes.size()); }

bool CTableWriter::WriteRow(const void* row, const QmRowSchema& schema) {
    // Fields gather in a separate writer so that a string refused midway leaves no half row in
    // this one.
    CTableWriter part;
    for (int s = 0; s < schema.slotCount; ++s) {
        const QmFieldSlot& slot = schema.slots[s];
        for (int i = 0; i < slot.count; ++i) {
            switch (slot.kind) {
            case QmFieldKind::U8:
                part.WriteU8(QmFieldAt<std::uint8_t>(row, slot, i));
                break;
            case QmFieldKind::U16:
                part.WriteU16(QmFieldAt<std::uint16_t>(row, slot, i));
                break;
            case QmFieldKind::U32:
                part.WriteU32(QmFieldAt<std::uint32_t>(row, slot, i));
                break;
            case QmFieldKind::S8:
                part.WriteS8(QmFieldAt<std::int8_t>(row, slot, i));
                break;
            case QmFieldKind::S16:
                part.WriteS16(QmFieldAt<std::int16_t>(row, slot, i));
                break;
            case QmFieldKind::S32:
                part.WriteS32(QmFieldAt<std::int32_t>(row, slot, i));
                break;
            case QmFieldKind::F32:
                part.WriteF32(QmFieldAt<float>(row, slot, i));
                break;
            case QmFieldKind::W255:
            case QmFieldKind::W511:
                if (!part.WriteWString(QmFieldAt<std::wstring>(row, slot, i), QmMaxUnits(slot.kind))) return false;
                break;
            }
        }
    }
    m_body += part.m_body;
    // Both sums are unsigned and wrap, so merging them equals adding the fields one by one.
    m_sum += part.m_sum;
    ++m_rowCount;
    return true;
}

std::string CTableWriter::MakeTableFile() const { return MakeTableFile(m_rowCount); }

bool CTableWriter::SaveAndLoad(const std::filesystem::path& directory, const char* name) const {
    if (!name || !*name) return false;
    std::error_code error;
    // The error is not looked at: if the directory is still missing, the write below fails and
    // returns false.
    std::filesystem::create_directories(directory, error);
    if (!QmWriteWholeFile((directory / (std::string(name) + ".res")).string(), MakeTableFile())) return false;
    return g_TableManager.LoadTable(directory.string().c_str(), name, 0);
}

std::string CTableWriter::MakeTableFile(std::int32_t rowCount) const {
    // The row count stands ahead of the body and is not in the sum, so the trailer does not depend
    // on it.
    std::string file(reinterpret_cast<const char*>(&rowCount), 4);
    file += m_body;
    file += MakeTrailer(GetSum());
    return file;
}

std::string CTableWriter::MakeTrailer(std::int64_t sum) {
    char text[32];
    std::snprintf(text, sizeof(text), "%lld", static_cast<long long>(sum));
    const std::string hex = CTableManager::MakeMd5Hex(text);
    const std::int16_t count = static_cast<std::int16_t>(hex.size());
    return std::string(reinterpret_cast<const char*>(&count), 2) + hex;
}

std::string CTableWriter::MakeHeaderFile(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const std::uint32_t words[3] = {a, b, c};
    return std::string(reinterpret_cast<const char*>(words), sizeof(words));
}

bool QmWriteWholeFile(const std::string& path, std::string_view bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first so that the file is closed even after a short write; it also reports
    // buffered bytes that could not be flushed.
    return std::fclose(f) == 0 && ok;
}
