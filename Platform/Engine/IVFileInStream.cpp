/*
 * Serves a byte range of a disk file as a stream. OpenFile passes the whole file to OpenRange,
 * which checks and positions the handle before the stream takes it over; the destructor closes it.
 */
#include "Engine/IVFileInStream.h"

#include <sys/stat.h>

#include <algorithm>

IVFileInStream::~IVFileInStream() {
    if (m_pFile) std::fclose(m_pFile);
}

std::size_t IVFileInStream::Read(void* buffer, std::size_t size) {
    // The request is cut to what is left of the range: with 10 bytes left, asking for 64 reads 10,
    // never the bytes of a following archive entry.
    const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(size, GetRemaining()));
    if (!buffer || wanted == 0) return 0;
    const std::size_t got = std::fread(buffer, 1, wanted, m_pFile);
    m_position += got;
    return got;
}

IVFileInStream* IVFileInStream::OpenRange(const char* path, std::uint64_t offset, std::uint64_t size) {
    if (!path) return nullptr;
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return nullptr;
    struct stat st{};
    // Testing the offset first keeps the unsigned subtraction from wrapping, as 100 - 120 would.
    const bool fits = fstat(fileno(file), &st) == 0 && S_ISREG(st.st_mode) &&
                      offset <= static_cast<std::uint64_t>(st.st_size) &&
                      size <= static_cast<std::uint64_t>(st.st_size) - offset;
    // No stream owns the handle yet, so a failure must close it here.
    if (!fits || fseeko(file, static_cast<off_t>(offset), SEEK_SET) != 0) {
        std::fclose(file);
        return nullptr;
    }
    // The caller reads in large blocks of its own.
    std::setvbuf(file, nullptr, _IONBF, 0);
    return new IVFileInStream(file, size);
}

IVFileInStream* IVFileInStream::OpenFile(const char* path) {
    struct stat st{};
    if (!path || stat(path, &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
    return OpenRange(path, 0, static_cast<std::uint64_t>(st.st_size));
}
