#include "System/CSystemInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cstring>

std::string CSystemInfo::BuildSystemText() {
    std::string text;
    utsname u{};
    if (uname(&u) == 0) {
        text += "OS : ";
        text += u.sysname;
        text += ' ';
        text += u.release;
        text += ' ';
        text += u.machine;
    }
    long cpus = sysconf(_SC_NPROCESSORS_ONLN);
    long pages = sysconf(_SC_PHYS_PAGES);
    long pageSize = sysconf(_SC_PAGE_SIZE);
    text += "\nCPU : " + std::to_string(cpus > 0 ? cpus : 0) + " logical processors";
    if (pages > 0 && pageSize > 0)
        text += "\nMemory : " + std::to_string(static_cast<long long>(pages) * pageSize / (1024 * 1024)) + " MB";
    text += "\nGraphics : headless (no display adapter)";
    return text;
}

std::string CSystemInfo::GetDisplayValue(const char* key) const {
    if (!key) return {};
    if (std::strcmp(key, "szDescription") == 0) return "Headless Display Adapter";
    if (std::strcmp(key, "szDisplayMemoryEnglish") == 0) return "0 MB";
    return {};
}
