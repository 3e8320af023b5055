#include "Table/CTableFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <bit>

#include "Engine/VisFileStream.h"
#include "Win32/PathUtil.h"

static_assert(std::endian::native == std::endian::little, "table files are read by copying little-endian bytes");

namespace {
// Whole files up to this size are read with one read; larger ones in chunks.
constexpr std::size_t kChunkBytes = 1u << 20;
// Room for the largest single field: a wide string's count and 511 units.
constexpr std::size_t kMinBufferBytes = 4096;
constexpr std::size_t kPathBufferBytes = 1024;

// The buffer of the last reader that went, kept for the next one: the
// tables are read one after another, each with a reader of its own.
struct SpareBuffer {
    std::unique_ptr<std::uint8_t[]> data;
    std::size_t capacity = 0;
};
thread_local SpareBuffer t_spare;
}  // namespace

CTableFile::CTableFile() = default;

void CTableFile::ReleaseSpareBuffer() {
    t_spare.data.reset();
    t_spare.capacity = 0;
}

CTableFile::~CTableFile() {
    Close();
    if (m_capacity > t_spare.capacity) {
        t_spare.data = std::move(m_pBuffer);
        t_spare.capacity = m_capacity;
    }
}

void CTableFile::Close() {
    if (m_pFile) std::fclose(m_pFile);
    m_pFile = nullptr;
    if (m_pStream) m_pStream->Close();
    m_pStream = nullptr;
    m_pos = m_end = 0;
    m_fileLeft = 0;
}

bool CTableFile::Open(const char* directory, const char* tableName, int storageMode, bool headerOnly) {
    Close();
    m_bFailed = false;
    m_iRowCount = 0;
    m_strName = tableName ? tableName : "";
    const char* name = m_strName.AsChar();

    char path[kPathBufferBytes];
    int written = -1;
    switch (storageMode) {
    case 0:
        written = std::snprintf(path, sizeof(path), "%s/%s.res", directory ? directory : "", name);
        break;
    case 1:
        written = std::snprintf(path, sizeof(path), "../bin/table/%s.res", name);
        break;
    case 2:
        written = std::snprintf(path, sizeof(path), "table/%s.res", name);
        break;
    default:
        break;
    }
    if (written < 0 || static_cast<std::size_t>(written) >= sizeof(path)) {
        m_bFailed = true;  // unknown storage mode, or a path that does not fit
        return false;
    }
    const std::string native = Win32Path::ToNative(path);
    std::uint64_t size = 0;
    if (storageMode == 0) {
        m_pFile = std::fopen(native.c_str(), "rb");
        struct stat st{};
        if (m_pFile && fstat(fileno(m_pFile), &st) == 0 && st.st_size > 0) size = static_cast<std::uint64_t>(st.st_size);
        if (m_pFile) std::setvbuf(m_pFile, nullptr, _IONBF, 0);  // the reader buffers itself
    } else {
        // Through the engine's file system: a loose file of a data directory
        // or an entry of a packed archive.
        m_pStream = Vision::File::Open(native.c_str());
        if (m_pStream && m_pStream->GetSize() > 0) size = static_cast<std::uint64_t>(m_pStream->GetSize());
    }
    if (!IsOpen()) {
        m_bFailed = true;
        return false;
    }
    m_fileLeft = size;
    const std::size_t want = static_cast<std::size_t>(std::clamp<std::uint64_t>(size, kMinBufferBytes, kChunkBytes));
    if (m_capacity < want && t_spare.capacity >= want) {
        std::swap(m_pBuffer, t_spare.data);
        std::swap(m_capacity, t_spare.capacity);
    }
    if (m_capacity < want) {
        m_pBuffer = std::make_unique_for_overwrite<std::uint8_t[]>(want);
        m_capacity = want;
    }

    if (headerOnly) {
        // Header words that the file does not hold stay 0; nothing is summed.
        for (std::uint32_t& word : m_header) {
            word = 0;
            if (const std::uint8_t* p = Take(4)) std::memcpy(&word, p, 4);
        }
        m_bFailed = false;
        return true;
    }
    if (const std::uint8_t* p = Take(4)) std::memcpy(&m_iRowCount, p, 4);
    return m_iRowCount > 0;
}

void CTableFile::Fill(std::size_t n) {
    const std::size_t kept = m_end - m_pos;
    if (kept && m_pos) std::memmove(m_pBuffer.get(), m_pBuffer.get() + m_pos, kept);
    m_pos = 0;
    m_end = kept;
    // Fill what there is room for: fewer, larger reads.
    while (m_end < m_capacity && m_fileLeft > 0 && (m_end < n || m_end < m_capacity / 2)) {
        const std::size_t room = static_cast<std::size_t>(std::min<std::uint64_t>(m_capacity - m_end, m_fileLeft));
        const std::size_t got = m_pStream ? m_pStream->Read(m_pBuffer.get() + m_end, room)
                                          : std::fread(m_pBuffer.get() + m_end, 1, room, m_pFile);
        if (got == 0) {
            m_fileLeft = 0;  // shorter than it said, or a read error
            break;
        }
        m_end += got;
        m_fileLeft -= got;
    }
}

const std::uint8_t* CTableFile::TakeSlow(std::size_t n) {
    if (!m_bFailed && IsOpen() && n <= m_capacity) {
        Fill(n);
        if (m_end >= n) {
            m_pos = n;
            return m_pBuffer.get();
        }
    }
    // Past the end of the file: what is left is consumed and the file fails.
    m_bFailed = true;
    m_pos = m_end = 0;
    m_fileLeft = 0;
    return nullptr;
}

std::size_t CTableFile::PeekSlow(std::size_t n, const std::uint8_t*& p) {
    if (!m_bFailed && IsOpen()) Fill(n);
    p = m_pBuffer.get() + m_pos;
    return m_end - m_pos;
}

int CTableFile::ReadRowString(std::string& dest, int maxBytes) {
    const std::uint8_t* p = Take(2);
    if (!p) return 0;
    std::int16_t count;
    std::memcpy(&count, p, 2);
    if (count <= 0 || count > std::min(maxBytes, kMaxStringUnits)) return 0;
    const std::uint8_t* text = Take(static_cast<std::size_t>(count));
    if (!text) return 0;
    std::int64_t sum = count;
    std::size_t length = 0;
    while (length < static_cast<std::size_t>(count) && text[length] != 0) ++length;
    for (int i = 0; i < count; ++i) sum += static_cast<std::int8_t>(text[i]);
    Add(sum);
    dest.assign(reinterpret_cast<const char*>(text), length);
    return count;
}

int CTableFile::ReadRowWString(std::wstring& dest, int maxUnits) {
    const std::uint8_t* p = Take(2);
    if (!p) return 0;
    std::int16_t count;
    std::memcpy(&count, p, 2);
    if (count <= 0 || count > std::min(maxUnits, kMaxStringUnits)) return 0;
    const std::size_t units = static_cast<std::size_t>(count);
    const std::uint8_t* text = Take(units * 2);
    if (!text) return 0;
    std::uint64_t sum = 0;
    QmWidenUtf16(text, units, dest, sum);
    Add(static_cast<std::int64_t>(sum));
    return count * 2;
}
