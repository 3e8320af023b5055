/*
 * Packs files into one archive and looks them up again. Open loads the header and index from disk
 * and has ParseIndex check them and fill the entry table. File data stays on disk until Read
 * reopens the archive through the stored path, so Read needs a successful Open first. Write builds
 * the same layout in memory, and both directions hold names to the same validity rule and length
 * limit.
 */
#include "Engine/VisArchive.h"

#include <cstdio>
#include <cstring>

#include "Engine/Md5.h"
#include "Win32/PathUtil.h"

namespace {

constexpr char kMagic[4] = {'Q', 'M', 'P', 'K'};
constexpr std::uint16_t kVersion = 1;
constexpr std::uint16_t kFlagLocked = 0x1;
// Name length field, a one-byte name, offset and size: 11 bytes, the least an entry can take.
constexpr std::size_t kMinEntrySize = 2 + 1 + 4 + 4;

using Digest = std::uint8_t[16];

void KeyDigest(const char* key, Digest out) {
    const Md5::Digest digest = Md5::Of(key ? key : "", key ? std::strlen(key) : 0);
    std::memcpy(out, digest.data(), digest.size());
}

std::uint16_t Get16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t Get32(const std::uint8_t* p) {
    // Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more would
    // shift into the sign bit.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
void Put16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}
void Put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A stored name: relative, '/' separated, without empty, "." or ".." parts.
bool IsValidName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    size_t start = 0;
    // Each pass checks one part: "a/b" yields "a" at 0 and "b" at 2, then start becomes 4 and the
    // loop ends. "a//b" fails on the empty part at 2.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        const std::string part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    // Stored names carry a length, so a zero byte could sit inside one.
    return name.find('\0') == std::string::npos;
}

}  // namespace

// Entries are collected in a local map and moved into the member only after every check has
// passed, so a failed parse leaves the table empty, never half filled.
bool VisPackedArchive::ParseIndex(const std::uint8_t* data, std::size_t size, std::uint64_t fileSize,
                                  const char* key) {
    m_entries.clear();
    if (!data || size < kHeaderSize || fileSize < size || std::memcmp(data, kMagic, 4) != 0) return false;
    if (Get16(data + 4) != kVersion) return false;
    const std::uint16_t flags = Get16(data + 6);
    if (flags & kFlagLocked) {
        Digest digest;
        KeyDigest(key, digest);
        if (!key || !*key || std::memcmp(digest, data + 8, sizeof(digest)) != 0) return false;
    }
    const std::uint32_t count = Get32(data + 24);
    const std::uint32_t indexSize = Get32(data + 28);
    // Neither subtraction can wrap, because the first check ensured kHeaderSize <= size <=
    // fileSize.
    if (indexSize > size - kHeaderSize || indexSize > fileSize - kHeaderSize) return false;
    // Bounds the count before the loop: a 100-byte index can hold at most 100 / 11 = 9 entries.
    if (count > indexSize / kMinEntrySize) return false;
    const std::uint64_t dataStart = kHeaderSize + static_cast<std::uint64_t>(indexSize);

    std::map<std::string, Entry> entries;
    const std::uint8_t* p = data + kHeaderSize;
    const std::uint8_t* end = p + indexSize;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (end - p < 2) return false;
        const std::uint16_t nameLen = Get16(p);
        p += 2;
        // One check covers the name and the two 32-bit fields after it, so the reads below stay
        // inside the index.
        if (nameLen == 0 || nameLen > kMaxNameLength || static_cast<std::size_t>(end - p) < nameLen + 8u) return false;
        std::string name(reinterpret_cast<const char*>(p), nameLen);
        p += nameLen;
        const Entry e{Get32(p), Get32(p + 4)};
        p += 8;
        // The sum is taken in 64 bits: offset 0xFFFFFFF0 plus size 0x20 would wrap to 0x10 in 32
        // bits and pass.
        if (!IsValidName(name) || e.offset < dataStart ||
            static_cast<std::uint64_t>(e.offset) + e.size > fileSize)
            return false;
        if (!entries.emplace(std::move(name), e).second) return false;  // a name twice
    }
    // The entries must fill the index exactly; leftover bytes make it malformed.
    if (p != end) return false;
    m_entries = std::move(entries);
    return true;
}

bool VisPackedArchive::Open(const char* path, const char* key) {
    m_entries.clear();
    m_path.clear();
    if (!path || !*path) return false;
    const std::string native = Win32Path::ToNative(path);
    FILE* f = std::fopen(native.c_str(), "rb");
    if (!f) return false;
    bool ok = false;
    std::uint8_t header[kHeaderSize];
    if (std::fseek(f, 0, SEEK_END) == 0) {
        const long fileSize = std::ftell(f);
        if (fileSize >= static_cast<long>(kHeaderSize) && std::fseek(f, 0, SEEK_SET) == 0 &&
            std::fread(header, 1, kHeaderSize, f) == kHeaderSize) {
            const std::uint32_t indexSize = Get32(header + 28);
            // Checked against the real file size before allocating, so a corrupt index size cannot
            // request a buffer larger than the file.
            if (indexSize <= static_cast<std::uint64_t>(fileSize) - kHeaderSize) {
                std::vector<std::uint8_t> bytes(kHeaderSize + indexSize);
                std::memcpy(bytes.data(), header, kHeaderSize);
                if (std::fread(bytes.data() + kHeaderSize, 1, indexSize, f) == indexSize)
                    ok = ParseIndex(bytes.data(), bytes.size(), static_cast<std::uint64_t>(fileSize), key);
            }
        }
    }
    std::fclose(f);
    // The path is set only on success; while it is empty, Read refuses every name.
    if (ok) m_path = native;
    return ok;
}

bool VisPackedArchive::Read(const std::string& name, std::string& out) const {
    auto it = m_entries.find(name);
    if (it == m_entries.end() || m_path.empty()) return false;
    FILE* f = std::fopen(m_path.c_str(), "rb");
    if (!f) return false;
    // Reads into a local buffer so that out keeps its old content on failure. An entry of size 0
    // succeeds with an empty string.
    std::string bytes(it->second.size, '\0');
    const bool ok = std::fseek(f, static_cast<long>(it->second.offset), SEEK_SET) == 0 &&
                    std::fread(bytes.data(), 1, bytes.size(), f) == bytes.size();
    std::fclose(f);
    if (ok) out = std::move(bytes);
    return ok;
}

bool VisPackedArchive::GetSize(const std::string& name, std::uint32_t& size) const {
    auto it = m_entries.find(name);
    if (it == m_entries.end()) return false;
    size = it->second.size;
    return true;
}

std::vector<std::string> VisPackedArchive::GetNames() const {
    std::vector<std::string> names;
    // The map is ordered by name, so the list comes out sorted, not in the order the files were
    // written.
    for (const auto& e : m_entries) names.push_back(e.first);
    return names;
}

bool VisPackedArchive::Write(const char* path, const std::vector<std::pair<std::string, std::string>>& files,
                             const char* key) {
    if (!path) return false;
    std::string index;
    std::uint64_t indexSize = 0;
    // The offsets need the full index size, so this pass only validates and measures. Files "a" (5
    // bytes) and "b/c" (7 bytes) need 11 + 13 index bytes, which puts their data at 32 + 24 = 56
    // and at 61.
    for (const auto& f : files) {
        const std::string name = Win32Path::ToNative(f.first);
        if (!IsValidName(name) || name.size() > kMaxNameLength) return false;
        indexSize += 2 + name.size() + 8;
    }
    std::uint64_t offset = kHeaderSize + indexSize;
    std::string data;
    for (const auto& f : files) {
        const std::string name = Win32Path::ToNative(f.first);
        // Offsets and sizes are stored in 32 bits, so data that would end beyond that range is
        // refused before anything is written to disk.
        if (offset + f.second.size() > 0xFFFFFFFFull) return false;
        Put16(index, static_cast<std::uint16_t>(name.size()));
        index += name;
        Put32(index, static_cast<std::uint32_t>(offset));
        Put32(index, static_cast<std::uint32_t>(f.second.size()));
        data += f.second;
        offset += f.second.size();
    }
    const bool locked = key && *key;
    std::string out(kMagic, 4);
    Put16(out, kVersion);
    Put16(out, locked ? kFlagLocked : 0);
    Digest digest{};
    if (locked) KeyDigest(key, digest);
    out.append(reinterpret_cast<const char*>(digest), sizeof(digest));
    Put32(out, static_cast<std::uint32_t>(files.size()));
    Put32(out, static_cast<std::uint32_t>(index.size()));
    out += index;
    out += data;

    const std::string native = Win32Path::ToNative(path);
    FILE* fp = std::fopen(native.c_str(), "wb");
    if (!fp) return false;
    bool ok = std::fwrite(out.data(), 1, out.size(), fp) == out.size();
    // Closing flushes buffered bytes and can fail too. The call stands first so that the file is
    // closed even after a short write.
    ok = std::fclose(fp) == 0 && ok;
    return ok;
}
