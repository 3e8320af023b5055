#pragma once
// The reader of one table file ("<name>.res") or of the header file
// "Data_c.res".
//
// A table file is a 32-bit row count, the rows field by field (little-endian,
// no padding) and a trailer: the MD5 hex digest of the decimal running sum of
// every field read. Each field read adds to the running sum by its kind:
// unsigned numbers zero-extended, signed numbers sign-extended, floats
// truncated toward zero, a narrow string its count and then each byte as a
// signed value, a wide string its count and then each of its bytes as an
// unsigned value.
//
// The file is read once, front to back, in large buffered reads. A read that
// runs past the end of the file fails: it yields 0 (strings stay unchanged),
// adds nothing, and every later read fails too (HasFailed), so a damaged or
// huge row count ends the table at once.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "Engine/VString.h"

class IVFileInStream;
#include "Table/TableFieldKind.h"

class CTableFile {
public:
    // Storage modes ("File Archive" in General.ini): loose files below the
    // given directory (0), or files found by the engine's file system in its
    // data directories, loose or inside a packed archive, below
    // "../bin/table/" (1) or "table/" (2).
    static constexpr int kLooseFiles = 0;
    // Largest accepted string count; the text buffer holds this many units.
    static constexpr int kMaxStringUnits = 511;

    CTableFile();
    ~CTableFile();
    // A reader hands its buffer on to the next one; this frees the one kept.
    static void ReleaseSpareBuffer();
    CTableFile(const CTableFile&) = delete;
    CTableFile& operator=(const CTableFile&) = delete;

    // Closes any open source, keeps the name and opens "<name>.res". Then
    // reads the three header words (header only) or the row count. True when
    // the file opened and, for a table file, its row count is above 0.
    bool Open(const char* directory, const char* tableName, int storageMode, bool headerOnly);
    void Close();

    std::uint8_t ReadU8(std::uint8_t* dest);
    std::uint16_t ReadU16(std::uint16_t* dest);
    std::uint32_t ReadU32(std::uint32_t* dest);
    std::int8_t ReadS8(std::int8_t* dest);
    std::int16_t ReadS16(std::int16_t* dest);
    std::int32_t ReadS32(std::int32_t* dest);
    float ReadF32(float* dest);
    // Direct access for the row loaders: Peek makes at least n bytes (or the
    // rest of the file, when less is left) readable at p and returns how
    // many are; Consume then moves past the bytes used and adds their share
    // of the sum. A failed file peeks nothing.
    std::size_t Peek(std::size_t n, const std::uint8_t*& p) {
        if (m_end - m_pos < n && m_fileLeft > 0) return PeekSlow(n, p);
        p = m_pBuffer.get() + m_pos;  // a failed file has m_pos == m_end
        return m_end - m_pos;
    }
    void Consume(std::size_t n, std::int64_t sum) {
        if (m_bFailed) return;
        m_pos += std::min(n, m_end - m_pos);
        Add(sum);
    }
    // One narrow string of at most maxBytes bytes: returns its count c, or 0
    // when the count is 0, negative or above the maximum (then only the count
    // word is consumed and dest keeps its value). The text is kept up to its
    // first zero byte; all c bytes enter the sum.
    int ReadRowString(std::string& dest, int maxBytes);
    // One wide string of at most maxUnits UTF-16 units: returns 2c, or 0 as
    // above. The text is kept up to its first zero unit.
    int ReadRowWString(std::wstring& dest, int maxUnits);

    std::int64_t GetSum() const { return static_cast<std::int64_t>(m_sum); }
    int GetRowCount() const { return m_iRowCount; }
    const VString& GetName() const { return m_strName; }
    std::uint32_t GetHeaderWord(int i) const { return i >= 0 && i < 3 ? m_header[i] : 0; }
    bool IsOpen() const { return m_pFile != nullptr || m_pStream != nullptr; }
    // A read ran past the end of the file (or found no open file).
    bool HasFailed() const { return m_bFailed; }
    // Fails the file as a read past its end would.
    void SetReadPastEnd() { (void)TakeSlow(m_capacity + 1); }
    // Bytes of the file not read yet.
    std::uint64_t GetBytesLeft() const { return m_fileLeft + (m_end - m_pos); }

private:
    const std::uint8_t* Take(std::size_t n) {
        if (m_end - m_pos >= n) {
            const std::uint8_t* p = m_pBuffer.get() + m_pos;
            m_pos += n;
            return p;
        }
        return TakeSlow(n);
    }
    const std::uint8_t* TakeSlow(std::size_t n);
    void Fill(std::size_t n);
    std::size_t PeekSlow(std::size_t n, const std::uint8_t*& p);
    template <class T>
    T ReadNumber() {
        T v{};
        if (const std::uint8_t* p = Take(sizeof(T))) std::memcpy(&v, p, sizeof(T));  // little-endian host
        return v;
    }
    void Add(std::int64_t v) { m_sum += static_cast<std::uint64_t>(v); }

    std::FILE* m_pFile = nullptr;            // storage mode 0
    IVFileInStream* m_pStream = nullptr;     // storage modes 1 and 2
    std::unique_ptr<std::uint8_t[]> m_pBuffer;
    std::size_t m_capacity = 0;
    std::size_t m_pos = 0;
    std::size_t m_end = 0;
    std::uint64_t m_fileLeft = 0;  // bytes of the file not yet in the buffer
    std::uint64_t m_sum = 0;       // wraps like a signed 64-bit sum
    int m_iRowCount = 0;
    bool m_bFailed = false;
    VString m_strName;
    std::uint32_t m_header[3] = {0, 0, 0};
};

// Widens `units` UTF-16LE units to dest, up to the first zero unit, and adds
// the count and every byte of the units to sum.
void QmWidenUtf16(const std::uint8_t* text, std::size_t units, std::wstring& dest, std::uint64_t& sum);

inline std::uint8_t CTableFile::ReadU8(std::uint8_t* dest) {
    const auto v = ReadNumber<std::uint8_t>();
    Add(v);
    if (dest) *dest = v;
    return v;
}
inline std::uint16_t CTableFile::ReadU16(std::uint16_t* dest) {
    const auto v = ReadNumber<std::uint16_t>();
    Add(v);
    if (dest) *dest = v;
    return v;
}
inline std::uint32_t CTableFile::ReadU32(std::uint32_t* dest) {
    const auto v = ReadNumber<std::uint32_t>();
    Add(v);
    if (dest) *dest = v;
    return v;
}
inline std::int8_t CTableFile::ReadS8(std::int8_t* dest) {
    const auto v = ReadNumber<std::int8_t>();
    Add(v);
    if (dest) *dest = v;
    return v;
}
inline std::int16_t CTableFile::ReadS16(std::int16_t* dest) {
    const auto v = ReadNumber<std::int16_t>();
    Add(v);
    if (dest) *dest = v;
    return v;
}
inline std::int32_t CTableFile::ReadS32(std::int32_t* dest) {
    const auto v = ReadNumber<std::int32_t>();
    Add(v);
    if (dest) *dest = v;
    return v;
}
inline float CTableFile::ReadF32(float* dest) {
    const auto v = ReadNumber<float>();
    Add(QmFloatSumValue(v));
    if (dest) *dest = v;
    return v;
}
