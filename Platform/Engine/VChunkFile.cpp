/*
 * Reads and writes nested, length-prefixed chunks held wholly in memory. The reader loads all
 * bytes at open, then moves one position forward; a stack of end offsets bounds what may be read,
 * and closing a chunk jumps to the offset on top. The writer appends to a string and keeps a stack
 * of header offsets, so each length can be filled in once its payload is known. Each opened chunk
 * needs its own matching end call, innermost first. A process-wide counter follows open readers.
 */
#include "Engine/VChunkFile.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdio>
#include <cstring>
#include <utility>

#include "Engine/VisFile.h"

namespace {

constexpr std::size_t kHeaderBytes = 8;

// Builds the value by shifts, so neither host byte order nor alignment matters. The unsigned bytes
// prevent sign extension: 01 02 00 00 gives 1 + 2 * 256 = 513.
std::uint32_t LoadLe32(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
           static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

// Turns little-endian values into the host's order, as the format letters say.
void ToHostOrder(unsigned char* bytes, int size, const char* format) {
    if constexpr (std::endian::native == std::endian::little) {
        (void)bytes;
        (void)size;
        (void)format;
    } else {
        int at = 0;
        for (const char* f = format; *f; ++f) {
            const int width = *f == 's' ? 2 : *f == 'i' ? 4 : *f == 'q' ? 8 : 1;
            // A value cut short by the end of the data is left unswapped: with format "ii" and 6
            // bytes, only the first 4 are reversed.
            if (at + width > size) break;
            for (int i = 0; i < width / 2; ++i) std::swap(bytes[at + i], bytes[at + width - 1 - i]);
            at += width;
        }
    }
}

}  // namespace

namespace {
// The function-local static is constructed on first use, so the text is usable even from another
// file's static initialisation.
std::string& LastError() {
    static std::string text;
    return text;
}
std::atomic<int> g_iOpenFiles{0};
}  // namespace

int VChunkFile::GetOpenFileCount() { return g_iOpenFiles; }

const char* VChunkFile::GetLastError() { return LastError().c_str(); }
void VChunkFile::SetLastError(const char* text) { LastError() = text ? text : ""; }

bool VChunkFile::Open(const char* path) {
    // Closing first drops the earlier content and its share of the open count, even when the new
    // open then fails.
    Close();
    if (!path || !*path) {
        SetLastError("no file name");
        return false;
    }
    std::string content;
    if (!VisFile_cl::LoadFile(path, content, MAX_FILE_BYTES)) {
        SetLastError((std::string("file not found or too large: ") + path).c_str());
        return false;
    }
    m_Data = std::move(content);
    m_bOpen = true;
    ++g_iOpenFiles;
    return true;
}

bool VChunkFile::OpenFromMemory(const void* data, std::size_t size) {
    Close();
    if (size > MAX_FILE_BYTES || (!data && size)) return false;
    m_Data.assign(static_cast<const char*>(data), size);
    m_bOpen = true;
    ++g_iOpenFiles;
    return true;
}

void VChunkFile::Close() {
    // Only an open reader is counted, so repeated closes don't lower the counter twice.
    if (m_bOpen) --g_iOpenFiles;
    m_Data.clear();
    m_Data.shrink_to_fit();
    m_Ends.clear();
    m_Pos = 0;
    m_bOpen = false;
}

int VChunkFile::OpenChunk(std::uint32_t* id, std::uint32_t* length, std::int64_t expectedId) {
    return _OpenChunk(id, length, expectedId, nullptr);
}

int VChunkFile::OpenChunk(std::uint32_t* id, std::uint32_t* length, std::int64_t expectedId, std::uint32_t toEndMarker) {
    return _OpenChunk(id, length, expectedId, &toEndMarker);
}

int VChunkFile::_OpenChunk(std::uint32_t* id, std::uint32_t* length, std::int64_t expectedId,
                           const std::uint32_t* toEndMarker) {
    // The header check comes first because the subtraction of kHeaderBytes below is unsigned and
    // would wrap with fewer than 8 bytes left.
    if (!m_bOpen || GetDepth() >= MAX_DEPTH || GetBytesLeft() < kHeaderBytes) return 0;
    const std::uint32_t chunkId = LoadLe32(m_Data.data() + m_Pos);
    const std::uint32_t chunkLength = LoadLe32(m_Data.data() + m_Pos + 4);
    const bool toEnd = toEndMarker && chunkLength == *toEndMarker;
    // With 20 bytes left, a length of 12 fits exactly and 13 is refused. Comparing against the
    // remainder avoids adding to an unchecked length.
    if (!toEnd && chunkLength > GetBytesLeft() - kHeaderBytes) return 0;
    // The 64-bit expectedId keeps -1 distinct from the identifier 0xFFFFFFFF.
    if (expectedId != -1 && static_cast<std::int64_t>(chunkId) != expectedId) return 0;
    // Must be taken before the push below, after which Limit() would return this chunk's own end,
    // and before m_Pos moves past the header.
    const std::size_t end = toEnd ? Limit() : m_Pos + kHeaderBytes + chunkLength;
    m_Pos += kHeaderBytes;
    m_Ends.push_back(end);
    if (id) *id = chunkId;
    if (length) *length = chunkLength;
    return 1;
}

bool VChunkFile::EndChunk() {
    if (!m_bOpen || m_Ends.empty()) return false;
    // Limit() falls back to the parent's end after the pop, so reading goes on with the next
    // sibling.
    m_Pos = m_Ends.back();
    m_Ends.pop_back();
    return true;
}

bool VChunkFile::SkipChunk() {
    if (!m_bOpen || GetBytesLeft() < kHeaderBytes) return false;
    const std::uint32_t chunkLength = LoadLe32(m_Data.data() + m_Pos + 4);
    if (chunkLength > GetBytesLeft() - kHeaderBytes) return false;
    m_Pos += kHeaderBytes + chunkLength;
    return true;
}

int VChunkFile::Read(void* buffer, int size, const char* format) {
    if (!m_bOpen || size <= 0 || !buffer) return 0;
    const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(size), GetBytesLeft());
    std::memcpy(buffer, m_Data.data() + m_Pos, count);
    m_Pos += count;
    // Converts only the bytes actually read, not the requested size.
    if (format) ToHostOrder(static_cast<unsigned char*>(buffer), static_cast<int>(count), format);
    return static_cast<int>(count);
}

int VChunkFile::ReadDWord(std::uint32_t* value) {
    if (!value || GetBytesLeft() < 4) return 0;
    *value = LoadLe32(m_Data.data() + m_Pos);
    m_Pos += 4;
    return 4;
}

int VChunkFile::ReadDWord(std::int32_t* value) {
    std::uint32_t raw = 0;
    // A null target is caught here, before the unsigned read could consume 4 bytes.
    const int n = value ? ReadDWord(&raw) : 0;
    if (n == 4) *value = static_cast<std::int32_t>(raw);
    return n;
}

int VChunkFile::ReadDWord(float* value) {
    std::uint32_t raw = 0;
    const int n = value ? ReadDWord(&raw) : 0;
    if (n == 4) *value = std::bit_cast<float>(raw);
    return n;
}

int VChunkFile::ReadString(char* buffer, int capacity) {
    if (!buffer || capacity <= 0) return 0;
    buffer[0] = '\0';
    if (GetBytesLeft() < 4) return 0;
    const std::uint32_t length = LoadLe32(m_Data.data() + m_Pos);
    if (length > GetBytesLeft() - 4) return 0;
    const std::size_t kept = std::min<std::size_t>(length, static_cast<std::size_t>(capacity - 1));
    std::memcpy(buffer, m_Data.data() + m_Pos + 4, kept);
    buffer[kept] = '\0';
    // Moves by the stored length, not the kept one: "hello" into a capacity of 4 leaves "hel" in
    // the buffer, yet 9 bytes are consumed and returned.
    m_Pos += 4 + length;
    return static_cast<int>(4 + length);
}

void VChunkFileWriter::StartChunk(std::uint32_t id) {
    // Records the header's offset before writing it; the zero length holds the place until
    // EndChunk().
    m_Starts.push_back(m_Data.size());
    WriteDWord(id);
    WriteDWord(0);
}

bool VChunkFileWriter::EndChunk() {
    if (m_Starts.empty()) return false;
    const std::size_t start = m_Starts.back();
    m_Starts.pop_back();
    // A chunk at offset 0 holding one 32-bit value ends at size 12, giving 12 - 0 - 8 = 4. Nested
    // chunks count with their headers.
    const auto length = static_cast<std::uint32_t>(m_Data.size() - start - kHeaderBytes);
    for (int i = 0; i < 4; ++i) m_Data[start + 4 + i] = static_cast<char>((length >> (8 * i)) & 0xFF);
    return true;
}

void VChunkFileWriter::WriteBytes(const void* data, std::size_t size) {
    if (size) m_Data.append(static_cast<const char*>(data), size);
}

void VChunkFileWriter::WriteShort(std::int16_t value) {
    const auto v = static_cast<std::uint16_t>(value);
    const unsigned char b[2] = {static_cast<unsigned char>(v & 0xFF), static_cast<unsigned char>(v >> 8)};
    WriteBytes(b, 2);
}

void VChunkFileWriter::WriteDWord(std::uint32_t value) {
    const unsigned char b[4] = {static_cast<unsigned char>(value & 0xFF), static_cast<unsigned char>((value >> 8) & 0xFF),
                                static_cast<unsigned char>((value >> 16) & 0xFF),
                                static_cast<unsigned char>(value >> 24)};
    WriteBytes(b, 4);
}

void VChunkFileWriter::WriteFloat(float value) { WriteDWord(std::bit_cast<std::uint32_t>(value)); }

void VChunkFileWriter::WriteString(std::string_view text) {
    WriteDWord(static_cast<std::uint32_t>(text.size()));
    WriteBytes(text.data(), text.size());
}

bool VChunkFileWriter::SaveToFile(const char* path) const {
    // An open chunk still has zero in its length field, so such data isn't written out.
    if (!path || !m_Starts.empty()) return false;
    std::FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    const bool ok = std::fwrite(m_Data.data(), 1, m_Data.size(), f) == m_Data.size();
    // fclose comes first in the expression so that the file is closed even after a short write;
    // its result matters too, as buffered bytes may fail only then.
    return std::fclose(f) == 0 && ok;
}
