#include "Win32/Profile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Win32/PathUtil.h"

namespace {

struct IniLine {
    std::string text;  // without the line ending
};

struct IniFile {
    std::vector<IniLine> lines;
    bool exists = false;
    bool crlf = true;  // line ending used when writing
};

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char ca = static_cast<unsigned char>(a[i]);
        unsigned char cb = static_cast<unsigned char>(b[i]);
        if (ca >= 'A' && ca <= 'Z') ca = static_cast<unsigned char>(ca - 'A' + 'a');
        if (cb >= 'A' && cb <= 'Z') cb = static_cast<unsigned char>(cb - 'A' + 'a');
        if (ca != cb) return false;
    }
    return true;
}

std::string_view Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    return s.substr(b, e - b);
}

// Splits file content into lines (without their line endings).
void ParseLines(const std::string& content, IniFile& f) {
    f.crlf = content.find("\r\n") != std::string::npos || content.empty();
    size_t pos = 0;
    while (pos < content.size()) {
        size_t nl = content.find('\n', pos);
        std::string line = content.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        f.lines.push_back({std::move(line)});
        if (nl == std::string::npos) break;
        pos = nl + 1;
    }
}

std::string Serialize(const IniFile& f) {
    const char* eol = f.crlf ? "\r\n" : "\n";
    std::string out;
    for (const auto& l : f.lines) {
        out += l.text;
        out += eol;
    }
    return out;
}

// --- The parse cache ------------------------------------------------------------
// A file is parsed once and kept until it is written through these functions
// or changes on disk. A change shows in the file's identity (device, inode,
// size, modification and change times). A file modified in the last few
// seconds could change again within one tick of the file system's clock
// without its identity changing, so such a file is compared by content on
// every use (which still spares the parse).

struct FileId {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    timespec mtime{};
    timespec ctime{};
    bool operator==(const FileId& o) const {
        return dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
               mtime.tv_nsec == o.mtime.tv_nsec && ctime.tv_sec == o.ctime.tv_sec && ctime.tv_nsec == o.ctime.tv_nsec;
    }
};

FileId IdOf(const struct stat& st) { return {st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim}; }

// Files modified less than this long ago are compared by content.
constexpr time_t kRecentSeconds = 3;
// Larger files are not read.
constexpr off_t kMaxFileBytes = 1 << 20;
constexpr size_t kMaxCachedFiles = 32;

bool IsRecent(const FileId& id) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec - id.mtime.tv_sec < kRecentSeconds;
}

using IniPtr = std::shared_ptr<const IniFile>;

struct CachedFile {
    IniPtr parsed;
    std::string content;
    FileId id;
    bool recent = false;
    std::uint64_t lastUse = 0;
};

struct ProfileCache {
    std::mutex mutex;
    std::map<std::string, CachedFile> files;
    std::uint64_t useClock = 0;
    Win32Profile::Statistics stats;

    void Store(const std::string& path, CachedFile entry) {
        if (files.size() >= kMaxCachedFiles && files.find(path) == files.end()) {
            auto oldest = files.begin();
            for (auto it = files.begin(); it != files.end(); ++it)
                if (it->second.lastUse < oldest->second.lastUse) oldest = it;
            files.erase(oldest);
        }
        entry.lastUse = ++useClock;
        files[path] = std::move(entry);
    }
};

ProfileCache& Cache() {
    static ProfileCache c;
    return c;
}

// The files written within this thread's open write batch, by path: their
// text as written so far, on disk once the outermost batch ends.
struct PendingFile {
    std::shared_ptr<IniFile> file;
    bool changed = false;  // a write changed it (a file only read stays as it is)
};
struct WriteBatchState {
    int depth = 0;
    std::map<std::string, PendingFile> pending;
};
thread_local WriteBatchState t_writeBatch;

// Reads an open file to its end; false on a read error or a file over the limit.
bool ReadAll(int fd, std::string& out) {
    out.clear();
    char buffer[16384];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof(buffer));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        if (out.size() + static_cast<size_t>(n) > static_cast<size_t>(kMaxFileBytes)) return false;
        out.append(buffer, static_cast<size_t>(n));
    }
}

// The parsed file: from the cache while it is current, else read and parsed.
// A missing, unreadable or oversized file reads as one that does not exist.
IniPtr Load(const std::string& path) {
    static const IniPtr kMissing = std::make_shared<const IniFile>();
    if (auto it = t_writeBatch.pending.find(path); it != t_writeBatch.pending.end()) return it->second.file;
    ProfileCache& cache = Cache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st{};
    if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (fd >= 0) close(fd);
        cache.files.erase(path);
        return kMissing;
    }
    const FileId id = IdOf(st);
    auto it = cache.files.find(path);
    if (it != cache.files.end() && it->second.id == id && !it->second.recent) {
        close(fd);
        it->second.lastUse = ++cache.useClock;
        return it->second.parsed;
    }
    std::string content;
    ++cache.stats.reads;
    const bool read = ReadAll(fd, content);
    close(fd);
    if (!read) {
        cache.files.erase(path);
        return kMissing;
    }
    if (it != cache.files.end() && it->second.content == content) {
        it->second.id = id;
        it->second.recent = IsRecent(id);
        it->second.lastUse = ++cache.useClock;
        return it->second.parsed;
    }
    auto parsed = std::make_shared<IniFile>();
    parsed->exists = true;
    ParseLines(content, *parsed);
    ++cache.stats.parses;
    cache.Store(path, CachedFile{parsed, std::move(content), id, IsRecent(id), 0});
    return parsed;
}

// Writes the file beside its place and renames it, so a failed write never
// leaves half a file; the cache then holds what was written. A file that
// already holds exactly this text (as just read) is not written again.
bool Save(const std::string& path, IniPtr f) {
    std::string out = Serialize(*f);
    ProfileCache& cache = Cache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    if (auto it = cache.files.find(path); it != cache.files.end() && it->second.content == out) {
        struct stat st{};
        if (stat(path.c_str(), &st) == 0 && IdOf(st) == it->second.id) {
            ++cache.stats.unchangedWrites;
            return true;
        }
    }
    cache.files.erase(path);
    const std::string tmp = path + ".tmp";
    FILE* fp = std::fopen(tmp.c_str(), "wb");
    if (!fp) return false;
    bool ok = std::fwrite(out.data(), 1, out.size(), fp) == out.size();
    ok = (std::fclose(fp) == 0) && ok;
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        return false;
    }
    struct stat st{};
    if (stat(path.c_str(), &st) == 0 && out.size() <= static_cast<size_t>(kMaxFileBytes)) {
        const FileId id = IdOf(st);
        cache.Store(path, CachedFile{std::move(f), std::move(out), id, IsRecent(id), 0});
    }
    return true;
}

// Section header: returns true and the name when the line is "[name]".
bool ParseSection(std::string_view line, std::string_view& name) {
    std::string_view t = Trim(line);
    if (t.size() < 2 || t.front() != '[') return false;
    size_t close = t.find(']');
    if (close == std::string_view::npos) return false;
    name = Trim(t.substr(1, close - 1));
    return true;
}

// Key line: returns true with key and raw value when the line holds "key=value".
bool ParseKey(std::string_view line, std::string_view& key, std::string_view& value) {
    std::string_view t = Trim(line);
    if (t.empty() || t.front() == ';' || t.front() == '[') return false;
    size_t eq = t.find('=');
    if (eq == std::string_view::npos) return false;
    key = Trim(t.substr(0, eq));
    value = Trim(t.substr(eq + 1));
    return true;
}

// Index of the first line of the named section's header, or -1.
long FindSection(const IniFile& f, std::string_view section) {
    for (size_t i = 0; i < f.lines.size(); ++i) {
        std::string_view name;
        if (ParseSection(f.lines[i].text, name) && EqualsNoCase(name, Trim(section))) return static_cast<long>(i);
    }
    return -1;
}

// One past the last line that belongs to the section that starts at header.
size_t SectionEnd(const IniFile& f, size_t header) {
    size_t i = header + 1;
    std::string_view name;
    while (i < f.lines.size() && !ParseSection(f.lines[i].text, name)) ++i;
    return i;
}

std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Copies a double-NUL-terminated list into the caller's buffer with the
// Windows truncation rule (returns size - 2 when it does not fit).
DWORD CopyList(const std::vector<std::string>& items, LPSTR out, DWORD outSize) {
    if (outSize < 2) {
        if (outSize == 1) out[0] = '\0';
        return 0;
    }
    DWORD pos = 0;
    for (const auto& it : items) {
        if (pos + it.size() + 2 > outSize) {
            size_t room = outSize - 2 - pos;
            std::memcpy(out + pos, it.data(), room);
            out[outSize - 2] = '\0';
            out[outSize - 1] = '\0';
            return outSize - 2;
        }
        std::memcpy(out + pos, it.data(), it.size());
        pos += static_cast<DWORD>(it.size());
        out[pos++] = '\0';
    }
    out[pos] = '\0';
    return pos == 0 ? 0 : pos;
}

DWORD CopyValue(std::string_view v, LPSTR out, DWORD outSize) {
    if (outSize == 0) return 0;
    size_t n = v.size() < outSize - 1 ? v.size() : outSize - 1;
    if (n) std::memcpy(out, v.data(), n);
    out[n] = '\0';
    return static_cast<DWORD>(n);
}

}  // namespace

DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR out, DWORD outSize,
                               LPCSTR fileName) {
    if (!out || outSize == 0 || !fileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const IniPtr file = Load(Win32Path::ToNative(fileName));
    const IniFile& f = *file;
    if (!section) {
        std::vector<std::string> names;
        for (const auto& l : f.lines) {
            std::string_view name;
            if (ParseSection(l.text, name)) names.emplace_back(name);
        }
        SetLastError(f.exists ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND);
        return CopyList(names, out, outSize);
    }
    const long header = FindSection(f, section);
    if (!key) {
        std::vector<std::string> keys;
        if (header >= 0) {
            const size_t end = SectionEnd(f, static_cast<size_t>(header));
            for (size_t i = static_cast<size_t>(header) + 1; i < end; ++i) {
                std::string_view k, v;
                if (ParseKey(f.lines[i].text, k, v)) keys.emplace_back(k);
            }
        }
        SetLastError(header >= 0 ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND);
        return CopyList(keys, out, outSize);
    }
    if (header >= 0) {
        // Blanks around the asked-for key do not count, as in the file. The
        // section's lines are read up to the next header in one pass (a
        // settings file of a few hundred keys is read key by key at start-up).
        const std::string_view wanted = Trim(key);
        for (size_t i = static_cast<size_t>(header) + 1; i < f.lines.size(); ++i) {
            std::string_view k, v, name;
            if (ParseKey(f.lines[i].text, k, v)) {
                if (EqualsNoCase(k, wanted)) {
                    SetLastError(ERROR_SUCCESS);
                    return CopyValue(Unquote(v), out, outSize);
                }
            } else if (ParseSection(f.lines[i].text, name)) {
                break;
            }
        }
    }
    // Not found: the default, without trailing blanks.
    std::string_view def = defaultValue ? std::string_view(defaultValue) : std::string_view();
    while (!def.empty() && def.back() == ' ') def.remove_suffix(1);
    DWORD n = CopyValue(def, out, outSize);
    SetLastError(ERROR_FILE_NOT_FOUND);
    return n;
}

UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR fileName) {
    char buf[64];
    GetPrivateProfileStringA(section, key, nullptr, buf, sizeof(buf), fileName);
    if (GetLastError() != ERROR_SUCCESS) return static_cast<UINT>(defaultValue);
    // Leading decimal digits with an optional sign, as the system reads them.
    const char* p = buf;
    while (*p == ' ' || *p == '\t') ++p;
    bool neg = false;
    if (*p == '-' || *p == '+') neg = (*p++ == '-');
    unsigned long long v = 0;
    while (*p >= '0' && *p <= '9') {
        v = v * 10 + static_cast<unsigned>(*p++ - '0');
        if (v > 0xFFFFFFFFull) v = 0xFFFFFFFFull;
    }
    UINT r = static_cast<UINT>(v);
    return neg ? static_cast<UINT>(0u - r) : r;
}

BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName) {
    if (!section || !fileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Blanks around the section and key names do not count, as on reading:
    // "Key " writes the line of "Key" and a new line is written without them.
    const std::string sectionName(Trim(section));
    const std::string keyName(key ? Trim(key) : std::string_view());
    const std::string path = Win32Path::ToNative(fileName);
    // Within a write batch the file's pending text changes in place.
    std::shared_ptr<IniFile> f;
    PendingFile* batched = nullptr;
    if (t_writeBatch.depth > 0) {
        auto it = t_writeBatch.pending.find(path);
        if (it == t_writeBatch.pending.end())
            it = t_writeBatch.pending.emplace(path, PendingFile{std::make_shared<IniFile>(*Load(path)), false}).first;
        f = it->second.file;
        batched = &it->second;
    } else {
        f = std::make_shared<IniFile>(*Load(path));
    }
    long header = FindSection(*f, sectionName);
    if (!key) {  // delete the section
        if (header < 0) return TRUE;
        size_t end = SectionEnd(*f, static_cast<size_t>(header));
        f->lines.erase(f->lines.begin() + header, f->lines.begin() + static_cast<long>(end));
    } else if (header < 0) {
        if (!value) return TRUE;
        if (!f->lines.empty() && !Trim(f->lines.back().text).empty()) f->lines.push_back({""});
        f->lines.push_back({"[" + sectionName + "]"});
        f->lines.push_back({keyName + "=" + value});
    } else {
        size_t end = SectionEnd(*f, static_cast<size_t>(header));
        size_t lastContent = static_cast<size_t>(header);
        bool done = false;
        for (size_t i = static_cast<size_t>(header) + 1; i < end; ++i) {
            std::string_view k, v;
            if (!Trim(f->lines[i].text).empty()) lastContent = i;
            if (ParseKey(f->lines[i].text, k, v) && EqualsNoCase(k, keyName)) {
                if (value)
                    f->lines[i].text = keyName + "=" + value;
                else
                    f->lines.erase(f->lines.begin() + static_cast<long>(i));
                done = true;
                break;
            }
        }
        if (!done) {
            if (!value) return TRUE;
            f->lines.insert(f->lines.begin() + static_cast<long>(lastContent) + 1, {keyName + "=" + value});
        }
    }
    f->exists = true;
    if (batched) {
        batched->changed = true;
        SetLastError(ERROR_SUCCESS);
        return TRUE;
    }
    if (!Save(path, std::move(f))) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

namespace Win32Profile {
WriteBatch::WriteBatch() { ++t_writeBatch.depth; }

WriteBatch::~WriteBatch() { (void)Commit(); }

bool WriteBatch::Commit() {
    if (m_bDone) return m_bWritten;
    m_bDone = true;
    if (--t_writeBatch.depth > 0) return m_bWritten = true;
    std::map<std::string, PendingFile> pending = std::exchange(t_writeBatch.pending, {});
    m_bWritten = true;
    for (auto& [path, entry] : pending)
        if (entry.changed && !Save(path, std::move(entry.file))) m_bWritten = false;
    return m_bWritten;
}

Statistics GetStatistics() {
    std::lock_guard<std::mutex> lock(Cache().mutex);
    return Cache().stats;
}
}  // namespace Win32Profile
