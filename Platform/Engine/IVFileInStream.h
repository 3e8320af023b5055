#pragma once
// A file opened for reading through the engine's file system
// (VisFile_cl::Open): a loose file or one entry of a packed archive, read
// front to back. Close ends the stream and deletes it.
#include <cstddef>
#include <cstdint>
#include <cstdio>

class IVFileInStream {
public:
    IVFileInStream(const IVFileInStream&) = delete;
    IVFileInStream& operator=(const IVFileInStream&) = delete;

    // Reads up to `size` bytes into `buffer`; returns how many were read (0
    // at the end of the file or on a read error).
    std::size_t Read(void* buffer, std::size_t size);
    // The size of the file in bytes.
    std::uint64_t GetSize() const { return m_size; }
    // Bytes not read yet.
    std::uint64_t GetRemaining() const { return m_size - m_position; }
    void Close() { delete this; }

    // Opens `size` bytes of a disk file from `offset` on (a whole loose file,
    // or an archive entry); null when the file cannot be opened or the range
    // does not lie inside it.
    static IVFileInStream* OpenRange(const char* path, std::uint64_t offset, std::uint64_t size);
    // Opens a whole regular file; null when there is none.
    static IVFileInStream* OpenFile(const char* path);

private:
    IVFileInStream(std::FILE* file, std::uint64_t size) : m_pFile(file), m_size(size) {}
    ~IVFileInStream();

    std::FILE* m_pFile;
    std::uint64_t m_size;
    std::uint64_t m_position = 0;
};
