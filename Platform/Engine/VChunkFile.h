#pragma once
// Chunk files: nested chunks, each a 4-byte identifier, a 32-bit
// little-endian payload length and the payload (values and nested chunks).
// Numbers are little-endian; a string is a 32-bit length and that many bytes,
// without a terminator. The whole container is described in docs/chunk-files.md.
//
// The reader keeps a stack of open chunks; no read, skip or nested chunk ever
// crosses the end of the innermost open chunk (or of the file), and closing a
// chunk moves to its end, so what a reader leaves unread inside it is skipped.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class VChunkFile {
public:
    // Files larger than this are refused at open.
    static constexpr std::size_t MAX_FILE_BYTES = 64u * 1024u * 1024u;
    static constexpr int MAX_DEPTH = 32;

    // Builds a chunk identifier from four characters ("ACTN").
    static constexpr std::uint32_t MakeId(const char (&s)[5]) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(s[0])) |
               static_cast<std::uint32_t>(static_cast<unsigned char>(s[1])) << 8 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(s[2])) << 16 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(s[3])) << 24;
    }

    // The text of the engine's last failed file load (chunk files and the
    // files read through them, such as scenes); empty when none failed.
    static const char* GetLastError();
    static void SetLastError(const char* text);

    // Opens a file through the engine's file manager (data directories); a
    // failure sets the last error.
    bool Open(const char* path);
    // Opens bytes held in memory (copied).
    bool OpenFromMemory(const void* data, std::size_t size);
    // Closes an open file (a closed one stays as it is).
    void Close();
    bool IsOpen() const { return m_bOpen; }
    // The files opened and not closed yet, over every chunk file of the
    // process (a reader that forgets to close shows here).
    static int GetOpenFileCount();

    // Opens the chunk at the current position when its header and payload fit
    // in the innermost open chunk. `expectedId` -1 accepts any identifier.
    // Returns nonzero when a chunk was opened; the position is unchanged
    // otherwise.
    int OpenChunk(std::uint32_t* id, std::uint32_t* length, std::int64_t expectedId = -1);
    // The same for a format whose old files carry a marker in place of the
    // first chunk's length: a length field equal to `toEndMarker` opens a
    // chunk that runs to the end of the innermost open chunk (of the file at
    // top level), and `length` receives the marker. Any other length field
    // is a length as above.
    int OpenChunk(std::uint32_t* id, std::uint32_t* length, std::int64_t expectedId, std::uint32_t toEndMarker);
    // Moves to the end of the innermost open chunk and closes it.
    bool EndChunk();
    // Skips the whole next chunk (header and payload) without opening it.
    bool SkipChunk();

    // Reads up to `size` bytes (fewer at the end of the chunk); returns the
    // count read. `format` converts the bytes read from little-endian to the
    // host's order: one letter per value, 's' 16-bit, 'i' 32-bit, 'q' 64-bit,
    // 'c' one byte.
    int Read(void* buffer, int size, const char* format = nullptr);
    // 32-bit reads; each returns 4 on success (the value is left alone
    // otherwise).
    int ReadDWord(std::uint32_t* value);
    int ReadDWord(std::int32_t* value);
    int ReadDWord(float* value);
    // Reads a string into `buffer`, cut to capacity - 1 bytes and always
    // terminated; the bytes beyond that are skipped. Returns the bytes
    // consumed (4 + length), or 0 when the string does not fit in the chunk
    // (then the buffer holds an empty string and nothing is consumed).
    int ReadString(char* buffer, int capacity);

    // Bytes left in the innermost open chunk (or in the file at top level).
    // Inline: the readers that walk many small values ask for these once per
    // value group (a trigger of an action file, for one).
    std::size_t GetBytesLeft() const { return m_bOpen ? Limit() - m_Pos : 0; }
    // The next GetBytesLeft() bytes, for readers that walk many small values
    // themselves; Advance(n) then moves past the n they used (at most those left).
    const unsigned char* Peek() const { return reinterpret_cast<const unsigned char*>(m_Data.data()) + m_Pos; }
    void Advance(std::size_t n) {
        const std::size_t left = GetBytesLeft();
        m_Pos += n < left ? n : left;
    }
    int GetDepth() const { return static_cast<int>(m_Ends.size()); }

private:
    int _OpenChunk(std::uint32_t* id, std::uint32_t* length, std::int64_t expectedId, const std::uint32_t* toEndMarker);
    std::size_t Limit() const { return m_Ends.empty() ? m_Data.size() : m_Ends.back(); }

    std::string m_Data;
    std::size_t m_Pos = 0;
    std::vector<std::size_t> m_Ends;  // end offset of each open chunk
    bool m_bOpen = false;
};

// Writes chunk files in the layout the reader takes.
class VChunkFileWriter {
public:
    void StartChunk(std::uint32_t id);
    // Closes the innermost chunk, filling in its length. False when none is open.
    bool EndChunk();
    void WriteBytes(const void* data, std::size_t size);
    void WriteByte(std::uint8_t value) { WriteBytes(&value, 1); }
    void WriteShort(std::int16_t value);
    void WriteDWord(std::uint32_t value);
    void WriteInt(std::int32_t value) { WriteDWord(static_cast<std::uint32_t>(value)); }
    void WriteFloat(float value);
    void WriteString(std::string_view text);

    // The bytes so far; every chunk should be closed first.
    const std::string& GetBytes() const { return m_Data; }
    int GetOpenChunks() const { return static_cast<int>(m_Starts.size()); }
    // Writes the bytes to a file; false when a chunk is still open or the file
    // cannot be written.
    bool SaveToFile(const char* path) const;

private:
    std::string m_Data;
    std::vector<std::size_t> m_Starts;  // offset of each open chunk's header
};
