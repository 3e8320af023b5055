/*
 * Turns the text of Linux system files and a few system calls into figures about the machine.
 * ReadInto does the raw file reading, small parsers walk the text by line through ForEachLine, and
 * the functions in Win32System and the three Win32-style calls put the results together. The
 * parsers work on string views into the caller's text, so that text must outlive the views;
 * results kept longer are copied into strings. Nothing is cached: each query reads its source
 * again. GlobalMemoryStatusEx and what it calls use stack buffers and views, while most other
 * readers build strings.
 */
#include "Win32/SystemFigures.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/statvfs.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>

namespace {

// Reads a whole small file into a caller's buffer with plain system calls
// (safe in a signal handler); returns the bytes read, 0 when unreadable.
std::size_t ReadInto(const char* path, char* buffer, std::size_t capacity) {
    // O_CLOEXEC keeps the descriptor from leaking into a program started by another thread during
    // the read.
    int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    std::size_t total = 0;
    // One read may return less than the whole file, so reading goes on until end of file, an error
    // or a full buffer. An interrupted read is retried; after any other error the bytes already
    // read still count. The buffer gets no terminator, so callers must use the returned length.
    while (total < capacity) {
        ssize_t n = ::read(fd, buffer + total, capacity - total);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        total += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return total;
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Calls `visit(line)` for every line of `text`; stops when it returns false.
template <class Visit>
void ForEachLine(std::string_view text, Visit visit) {
    // A newline at the very end does not produce an extra empty line, but empty lines in the
    // middle are visited.
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!visit(line)) return;
        if (end == std::string_view::npos) return;
        text.remove_prefix(end + 1);
    }
}

// A decimal number at the start of `s` after blanks; false without digits.
bool ParseNumber(std::string_view s, std::uint64_t& value) {
    s = TrimBlanks(s);
    value = 0;
    std::size_t digits = 0;
    for (char c : s) {
        if (c < '0' || c > '9') break;
        // Checked before each multiplication so that value * 10 + 9 cannot wrap. The largest
        // number accepted is therefore 18446744073709551609, slightly below the type's maximum.
        if (value > (UINT64_MAX - 9) / 10) return false;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        ++digits;
    }
    return digits > 0;
}

// "Key:   1234 kB" lines of /proc/meminfo, in bytes.
bool MeminfoValue(std::string_view meminfo, std::string_view key, std::uint64_t& bytes) {
    bool found = false;
    ForEachLine(meminfo, [&](std::string_view line) {
        // The colon must follow the key directly, so a longer name that merely begins with the key
        // does not match. "MemTotal:   16384 kB" gives 16384 * 1024 = 16777216 bytes.
        if (line.size() > key.size() && line.substr(0, key.size()) == key && line[key.size()] == ':') {
            std::uint64_t kb = 0;
            found = ParseNumber(line.substr(key.size() + 1), kb) && kb <= UINT64_MAX / 1024;
            bytes = kb * 1024;
            return false;
        }
        return true;
    });
    return found;
}

// The value after the first ':' of the first line whose key (before the
// colon, blanks trimmed) equals `key`.
bool CpuinfoValue(std::string_view cpuinfo, std::string_view key, std::string_view& value) {
    bool found = false;
    ForEachLine(cpuinfo, [&](std::string_view line) {
        std::size_t colon = line.find(':');
        // The whole trimmed key is compared, so "model" does not match a "model name" line. The
        // value handed back is a view into `cpuinfo` with its leading blank still on it.
        if (colon != std::string_view::npos && TrimBlanks(line.substr(0, colon)) == key) {
            value = line.substr(colon + 1);
            found = true;
            return false;
        }
        return true;
    });
    return found;
}

// Address space of a 64-bit process on this platform (47 bits of user space).
constexpr std::uint64_t kAddressSpace = sizeof(void*) == 8 ? (std::uint64_t{1} << 47) : (std::uint64_t{3} << 30);

// Mount-point texts of /proc/mounts escape blanks and the like as \ooo.
std::string Unescape(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // All three digits must be present, and the first may be at most 3 so that the result fits
        // a byte (\377 is 255). Anything else is copied unchanged.
        if (s[i] == '\\' && i + 3 < s.size() && s[i + 1] >= '0' && s[i + 1] <= '3' &&
            s[i + 2] >= '0' && s[i + 2] <= '7' && s[i + 3] >= '0' && s[i + 3] <= '7') {
            // "\040" gives 0 * 64 + 4 * 8 + 0 = 32, a blank. The three digits are then skipped,
            // and the loop's own step passes the backslash.
            out += static_cast<char>((s[i + 1] - '0') * 64 + (s[i + 2] - '0') * 8 + (s[i + 3] - '0'));
            i += 3;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Kinds of file systems that are disks, removable disks or RAM disks.
constexpr std::string_view kLocalTypes[] = {"ext2",  "ext3", "ext4",   "xfs",  "btrfs",   "f2fs",    "jfs",
                                            "vfat",  "msdos", "exfat", "ntfs", "ntfs3",   "fuseblk", "hfsplus",
                                            "zfs",   "reiserfs", "overlay", "tmpfs", "ramfs", "bcachefs"};

// The system's own RAM disks (run-time state, shared memory, control
// groups) are not storage the user has.
bool IsSystemRamDisk(std::string_view type, std::string_view mountPoint) {
    if (type != "tmpfs" && type != "ramfs") return false;
    // The prefix must end at a path boundary: "/dev/shm" counts as the system's, "/device" does
    // not. A tmpfs elsewhere, such as on "/tmp", stays in the list.
    for (std::string_view system : {"/dev", "/run", "/sys", "/proc"}) {
        if (mountPoint.substr(0, system.size()) == system &&
            (mountPoint.size() == system.size() || mountPoint[system.size()] == '/'))
            return true;
    }
    return false;
}

}  // namespace

BOOL GlobalMemoryStatusEx(MEMORYSTATUSEX* status) {
    // The caller must set dwLength before the call.
    if (!status || status->dwLength != sizeof(MEMORYSTATUSEX)) return FALSE;
    char meminfo[8192];
    const std::size_t size = ReadInto("/proc/meminfo", meminfo, sizeof(meminfo));
    char statm[128];
    const std::size_t statmSize = ReadInto("/proc/self/statm", statm, sizeof(statm));
    std::uint64_t pages = 0;
    // The first number in statm is the process's total size in pages. If it cannot be read, pages
    // stays 0 and the whole address space is reported as available.
    ParseNumber(std::string_view(statm, statmSize), pages);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    return Win32System::ParseMemoryStatus(std::string_view(meminfo, size),
                                          pages * static_cast<std::uint64_t>(pageSize > 0 ? pageSize : 4096), *status)
               ? TRUE
               : FALSE;
}

BOOL GetComputerNameA(char* buffer, DWORD* size) {
    if (!buffer || !size || *size == 0) return FALSE;
    // The array is zeroed and its last byte is withheld from gethostname, so the name is
    // terminated even if the system cuts it.
    char name[256] = {};
    if (::gethostname(name, sizeof(name) - 1) != 0) return FALSE;
    const std::size_t length = std::strlen(name);
    if (length + 1 > *size) return FALSE;
    std::memcpy(buffer, name, length + 1);
    *size = static_cast<DWORD>(length);
    return TRUE;
}

BOOL GetUserNameA(char* buffer, DWORD* size) {
    if (!buffer || !size || *size == 0) return FALSE;
    passwd entry{};
    passwd* found = nullptr;
    char storage[1024];
    // A user without an entry gives return value 0 with `found` null, so both are tested. The name
    // points into `storage` and must be copied out before returning.
    if (::getpwuid_r(::geteuid(), &entry, storage, sizeof(storage), &found) != 0 || !found || !found->pw_name)
        return FALSE;
    const std::size_t length = std::strlen(found->pw_name);
    if (length + 1 > *size) return FALSE;
    std::memcpy(buffer, found->pw_name, length + 1);
    *size = static_cast<DWORD>(length + 1);
    return TRUE;
}

namespace Win32System {

// Runs on the crash path through GlobalMemoryStatusEx, so it must stay free of allocation. `out`
// is left untouched when the result is false.
bool ParseMemoryStatus(std::string_view meminfo, std::uint64_t usedAddressSpace, MEMORYSTATUSEX& out) {
    std::uint64_t total = 0, available = 0, free = 0, commitLimit = 0, committed = 0;
    if (!MeminfoValue(meminfo, "MemTotal", total) || total == 0) return false;
    if (!MeminfoValue(meminfo, "MemAvailable", available)) {
        MeminfoValue(meminfo, "MemFree", free);
        available = free;
    }
    // Keeps the unsigned subtraction below from wrapping.
    if (available > total) available = total;
    if (!MeminfoValue(meminfo, "CommitLimit", commitLimit)) commitLimit = total;
    MeminfoValue(meminfo, "Committed_AS", committed);
    out.dwLength = sizeof(MEMORYSTATUSEX);
    // Divides by a hundredth of the total instead of multiplying by 100, which could overflow.
    // With 16000000 kB in total and 4000000 kB available, 12288000000 / 163840000 gives 75.
    out.dwMemoryLoad = static_cast<DWORD>((total - available) / (total / 100 ? total / 100 : 1));
    // The rounded-down hundredth can push the result past 100: a total of 1024 bytes with none
    // available gives 1024 / 10 = 102.
    if (out.dwMemoryLoad > 100) out.dwMemoryLoad = 100;
    out.ullTotalPhys = total;
    out.ullAvailPhys = available;
    out.ullTotalPageFile = commitLimit;
    // Linux can commit more than the limit when overcommit is allowed; the difference is then
    // reported as 0 instead of wrapping.
    out.ullAvailPageFile = committed < commitLimit ? commitLimit - committed : 0;
    out.ullTotalVirtual = kAddressSpace;
    out.ullAvailVirtual = usedAddressSpace < kAddressSpace ? kAddressSpace - usedAddressSpace : 0;
    out.ullAvailExtendedVirtual = 0;
    return true;
}

std::string ParseOsReleaseValue(std::string_view osRelease, std::string_view key) {
    std::string value;
    ForEachLine(osRelease, [&](std::string_view line) {
        line = TrimBlanks(line);
        // Requiring '=' right after the key keeps "VERSION" from matching "VERSION_ID=". The first
        // matching line decides, even if its value is empty.
        if (line.size() > key.size() && line.substr(0, key.size()) == key && line[key.size()] == '=') {
            std::string_view v = line.substr(key.size() + 1);
            // The size test keeps a lone quote from being taken as both the opening and the
            // closing one.
            if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
                v = v.substr(1, v.size() - 2);
            for (char c : v)
                if (c != '\\' && static_cast<unsigned char>(c) >= 0x20) value += c;
            if (value.size() > 255) value.resize(255);
            return false;
        }
        return true;
    });
    return value;
}

std::string ParseOsPrettyName(std::string_view osRelease) {
    std::string pretty = ParseOsReleaseValue(osRelease, "PRETTY_NAME");
    if (!pretty.empty()) return pretty;
    std::string name = ParseOsReleaseValue(osRelease, "NAME");
    std::string version = ParseOsReleaseValue(osRelease, "VERSION");
    if (!name.empty() && !version.empty()) return name + " " + version;
    // A version without a name is not used; the result is then empty.
    return name;
}

std::string ParseProcessorName(std::string_view cpuinfo) {
    // Each lookup scans the whole text, so a "model name" further down still wins over an earlier
    // "Hardware" line.
    std::string_view value;
    if (!CpuinfoValue(cpuinfo, "model name", value) && !CpuinfoValue(cpuinfo, "Hardware", value) &&
        !CpuinfoValue(cpuinfo, "cpu model", value))
        return {};
    value = TrimBlanks(value);
    std::string name;
    for (char c : value)
        if (static_cast<unsigned char>(c) >= 0x20) name += c;
    if (name.size() > 63) name.resize(63);
    return name;
}

int CountProcessorCores(std::string_view cpuinfo) {
    // Hardware threads of one core repeat the same (physical id, core id) pair, and the set merges
    // them. Two packages with cores 0 and 1 and two threads each list eight processors but give
    // four pairs.
    std::set<std::pair<std::uint64_t, std::uint64_t>> cores;
    std::uint64_t physical = 0;
    ForEachLine(cpuinfo, [&](std::string_view line) {
        std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) return true;
        std::string_view key = TrimBlanks(line.substr(0, colon));
        std::uint64_t value = 0;
        // Remembered for the "core id" lines that follow; it stays 0 where no package is listed.
        if (key == "physical id" && ParseNumber(line.substr(colon + 1), value)) physical = value;
        // The cap bounds the set's memory whatever the text contains.
        if (key == "core id" && ParseNumber(line.substr(colon + 1), value) && cores.size() < 4096)
            cores.insert({physical, value});
        return true;
    });
    return static_cast<int>(cores.size());
}

bool IsLocalFileSystemType(std::string_view type) {
    for (std::string_view local : kLocalTypes)
        if (type == local) return true;
    return false;
}

std::vector<LocalFileSystem> ParseLocalFileSystems(std::string_view mounts) {
    std::vector<LocalFileSystem> list;
    ForEachLine(mounts, [&](std::string_view line) {
        // device mount-point type options dump pass
        std::string_view fields[3];
        for (auto& field : fields) {
            line = TrimBlanks(line);
            std::size_t end = line.find_first_of(" \t");
            field = line.substr(0, end);
            // substr with npos as its start would throw, so the last field on a line leaves an
            // empty rest. Missing fields then come out empty and the line is rejected below.
            line = end == std::string_view::npos ? std::string_view() : line.substr(end);
        }
        if (fields[1].empty() || fields[1].front() != '/' || !IsLocalFileSystemType(fields[2])) return true;
        std::string mountPoint = Unescape(fields[1]);
        // Tested on the unescaped path, which is also the form compared for duplicates and passed
        // to statvfs later.
        if (IsSystemRamDisk(fields[2], mountPoint)) return true;
        for (const auto& known : list)
            if (known.mountPoint == mountPoint) return true;
        list.push_back({std::move(mountPoint), std::string(fields[2])});
        // Returning false ends the walk once the list is full.
        return list.size() < kMaxFileSystems;
    });
    return list;
}

std::vector<DiskSpace> ReadLocalDiskSpace() {
    std::vector<DiskSpace> disks;
    for (const auto& fs : ParseLocalFileSystems(ReadSystemFile("/proc/self/mounts", 1 << 20))) {
        struct statvfs st{};
        if (::statvfs(fs.mountPoint.c_str(), &st) != 0) continue;
        // Block counts are in units of f_frsize; f_bsize stands in when that is 0. f_bavail counts
        // what unprivileged users may still use, so space reserved for root is not reported as
        // free.
        const std::uint64_t unit = st.f_frsize ? st.f_frsize : st.f_bsize;
        disks.push_back({fs.mountPoint, static_cast<std::uint64_t>(st.f_bavail) * unit,
                         static_cast<std::uint64_t>(st.f_blocks) * unit});
    }
    return disks;
}

std::string ReadSystemFile(const char* path, std::size_t limit) {
    // Files under /proc report a size of 0, so the buffer is made at the full limit and then cut
    // to the bytes read. A longer file is silently truncated.
    std::string text(limit, '\0');
    text.resize(ReadInto(path, text.data(), limit));
    return text;
}

std::string ComposeOsText(std::string_view osName, std::string_view kernelName, std::string_view kernelRelease) {
    std::string text;
    if (!osName.empty()) {
        text = osName;
        if (!kernelRelease.empty()) text += " (kernel " + std::string(kernelRelease) + ")";
    } else if (!kernelName.empty()) {
        text = kernelName;
        if (!kernelRelease.empty()) text += " " + std::string(kernelRelease);
    } else {
        return "Unknown";
    }
    // The word size is that of this build, not of the machine. "Example 1" with kernel release
    // "6.1" gives "Example 1 (kernel 6.1) 64-bit" in a 64-bit build.
    text += sizeof(void*) == 8 ? " 64-bit" : " 32-bit";
    return text;
}

std::string ReadOsText() {
    std::string osRelease = ReadSystemFile("/etc/os-release");
    // Tried when the first file is unreadable or empty, not when it merely lacks a name.
    if (osRelease.empty()) osRelease = ReadSystemFile("/usr/lib/os-release");
    utsname u{};
    const bool haveKernel = ::uname(&u) == 0;
    return ComposeOsText(ParseOsPrettyName(osRelease), haveKernel ? u.sysname : "", haveKernel ? u.release : "");
}

std::string ReadProcessorName() { return ParseProcessorName(ReadSystemFile("/proc/cpuinfo", 1 << 20)); }

int ReadProcessorCoreCount() {
    int cores = CountProcessorCores(ReadSystemFile("/proc/cpuinfo", 1 << 20));
    // When the text lists no core ids, the number of logical processors is used, so the result is
    // at least 1.
    return cores > 0 ? cores : ReadProcessorCount();
}

int ReadProcessorCount() {
    // Counts configured processors, including those currently offline.
    long count = ::sysconf(_SC_NPROCESSORS_CONF);
    return count > 0 ? static_cast<int>(count) : 1;
}

std::uint64_t ReadWorkingSetBytes() {
    char statm[128];
    std::size_t size = ReadInto("/proc/self/statm", statm, sizeof(statm));
    std::string_view text(statm, size);
    std::size_t blank = text.find(' ');
    std::uint64_t pages = 0;
    // Resident pages are the second number: "5000 1200 ..." gives 1200 pages, or 4915200 bytes
    // with 4096-byte pages.
    if (blank == std::string_view::npos || !ParseNumber(text.substr(blank + 1), pages)) return 0;
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    return pages * static_cast<std::uint64_t>(pageSize > 0 ? pageSize : 4096);
}

}  // namespace Win32System
