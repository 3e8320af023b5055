#pragma once
// Engine file streams: a file opened for reading through the engine's file
// system (loose folders and packed archives alike). Close ends the stream and
// frees it.
#include <cstddef>
#include <cstdint>

class IVFileInStream {
public:
    virtual ~IVFileInStream() = default;
    // Reads up to `size` bytes; returns the bytes read (0 at the end).
    virtual std::size_t Read(void* buffer, std::size_t size) = 0;
    // Moves to `position` from the start; false outside 0..size.
    virtual bool SetPos(std::int64_t position) = 0;
    virtual std::int64_t GetPos() const = 0;
    virtual std::int64_t GetSize() const = 0;
    void Close() { delete this; }
};

namespace Vision::File {
// Opens a file for reading (no extra flags are known); null when no data
// directory holds it or it cannot be read.
IVFileInStream* Open(const char* path, int flags = 0);
}  // namespace Vision::File
