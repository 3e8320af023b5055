#pragma once
// Figures of the machine, read from the Linux system in the shapes the
// client asks for them: memory status, computer and user names, the
// operating system, the processor, the local file systems and the process's
// working set. The parsers take the text of the system files, so that any
// bytes can be tried on them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Win32/WinTypes.h"

using DWORDLONG = std::uint64_t;

struct MEMORYSTATUSEX {
    DWORD dwLength;
    DWORD dwMemoryLoad;  // percent of physical memory in use
    DWORDLONG ullTotalPhys;
    DWORDLONG ullAvailPhys;
    DWORDLONG ullTotalPageFile;  // the commit limit
    DWORDLONG ullAvailPageFile;
    DWORDLONG ullTotalVirtual;  // the process's address space
    DWORDLONG ullAvailVirtual;
    DWORDLONG ullAvailExtendedVirtual;  // always 0
};

// From /proc/meminfo and /proc/self/statm. Takes no lock and allocates
// nothing: the crash routine calls it. FALSE when dwLength is not the
// structure's size or the figures cannot be read.
BOOL GlobalMemoryStatusEx(MEMORYSTATUSEX* status);
// The host name. `size` holds the buffer size and receives the length.
BOOL GetComputerNameA(char* buffer, DWORD* size);
// The login name of the process's user.
BOOL GetUserNameA(char* buffer, DWORD* size);

namespace Win32System {

// Fills the status from the text of /proc/meminfo and the bytes of address
// space the process uses. False when the physical memory total is missing.
bool ParseMemoryStatus(std::string_view meminfo, std::uint64_t usedAddressSpace, MEMORYSTATUSEX& out);
// The system's name from the text of os-release: PRETTY_NAME, else NAME and
// VERSION; empty when neither is there.
std::string ParseOsPrettyName(std::string_view osRelease);
// One value of os-release (quotes removed), empty when missing.
std::string ParseOsReleaseValue(std::string_view osRelease, std::string_view key);
// The processor's name from the text of /proc/cpuinfo (the first "model
// name", else "Hardware" or "cpu model"), leading blanks dropped, at most 63
// characters.
std::string ParseProcessorName(std::string_view cpuinfo);
// The number of distinct cores listed in /proc/cpuinfo; 0 when it lists none.
int CountProcessorCores(std::string_view cpuinfo);

// A local file system: a disk, a removable disk or a RAM disk (not network,
// optical or the kernel's own file systems).
struct LocalFileSystem {
    std::string mountPoint;
    std::string type;
};
bool IsLocalFileSystemType(std::string_view type);
// The local file systems of the text of /proc/self/mounts, each mount point
// once, in the listed order, at most kMaxFileSystems.
inline constexpr std::size_t kMaxFileSystems = 26;
std::vector<LocalFileSystem> ParseLocalFileSystems(std::string_view mounts);

struct DiskSpace {
    std::string name;
    std::uint64_t freeBytes = 0;
    std::uint64_t totalBytes = 0;
};
// Free and total bytes of every local file system whose query succeeds.
std::vector<DiskSpace> ReadLocalDiskSpace();

// Reads a system file, at most `limit` bytes; empty when unreadable.
std::string ReadSystemFile(const char* path, std::size_t limit = 1 << 16);
// The operating system as the client names it: the os-release name (or the
// kernel's name when there is none), the kernel release and the word size;
// "Unknown" only when neither is known.
std::string ComposeOsText(std::string_view osName, std::string_view kernelName, std::string_view kernelRelease);
std::string ReadOsText();
std::string ReadProcessorName();
int ReadProcessorCoreCount();
int ReadProcessorCount();
// Resident bytes of this process; 0 when unreadable.
std::uint64_t ReadWorkingSetBytes();

}  // namespace Win32System
