#pragma once
// The packed archive of this build's engine file system: one file that holds
// many asset files under relative names. An archive may be locked with an
// access key; it opens only with that key.
//
// Layout (little-endian):
//   0   4  magic "QMPK"
//   4   2  version (1)
//   6   2  flags (bit 0: locked with a key)
//   8  16  MD5 digest of the key text (zero when not locked)
//  24   4  entry count
//  28   4  index size in bytes
//  32   -  index: per entry a 16-bit name length, the name (UTF-8, '/' as
//          separator), a 32-bit data offset and a 32-bit data size
//   -   -  file data, anywhere after the index
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class VisPackedArchive {
public:
    static constexpr std::size_t kHeaderSize = 32;
    static constexpr std::size_t kMaxNameLength = 1024;

    // Opens the archive at `path` (a '\' reads as '/'). A locked archive needs
    // its key; a key given to an unlocked archive is not used. False when the
    // file is missing, malformed or locked with another key.
    [[nodiscard]] bool Open(const char* path, const char* key);
    // Reads the header and index from memory; `fileSize` is the size of the
    // whole archive (every entry must lie inside it).
    [[nodiscard]] bool ParseIndex(const std::uint8_t* data, std::size_t size, std::uint64_t fileSize,
                                  const char* key);

    bool Contains(const std::string& name) const { return m_entries.count(name) != 0; }
    // Reads one entry's bytes from the archive file.
    [[nodiscard]] bool Read(const std::string& name, std::string& out) const;
    // The size of one entry in bytes; false when the archive has no such entry.
    bool GetSize(const std::string& name, std::uint32_t& size) const;
    std::vector<std::string> GetNames() const;
    const std::string& GetPath() const { return m_path; }

    // Writes an archive (tools and tests). An empty key writes an unlocked one.
    [[nodiscard]] static bool Write(const char* path, const std::vector<std::pair<std::string, std::string>>& files,
                                    const char* key);

private:
    struct Entry {
        std::uint32_t offset;
        std::uint32_t size;
    };
    std::string m_path;
    std::map<std::string, Entry> m_entries;
};
