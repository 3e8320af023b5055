// The readers of the machine's system files: the input holds the texts of
// /proc/meminfo, os-release, /proc/cpuinfo and /proc/self/mounts, separated
// by NUL bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Win32/SystemFigures.h"

// Cuts the input into four views, one per system file, hands each to its parsers and traps when a
// result breaks its bound. The views point into the input, so nothing is copied here.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string_view parts[4];
    for (auto& part : parts) {
        // Without a NUL, substr takes all that is left and the remaining parts become empty. Text
        // after a fourth NUL is ignored.
        const std::size_t end = input.find('\0');
        part = input.substr(0, end);
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    }
    MEMORYSTATUSEX status{};
    // The figures are checked only when parsing succeeds.
    if (Win32System::ParseMemoryStatus(parts[0], size, status) &&
        (status.dwMemoryLoad > 100 || status.ullAvailPhys > status.ullTotalPhys))
        __builtin_trap();
    Win32System::ComposeOsText(Win32System::ParseOsPrettyName(parts[1]), "Linux", "1.0");
    Win32System::ParseOsReleaseValue(parts[1], "VERSION");
    if (Win32System::ParseProcessorName(parts[2]).size() > 63) __builtin_trap();
    Win32System::CountProcessorCores(parts[2]);
    if (Win32System::ParseLocalFileSystems(parts[3]).size() > Win32System::kMaxFileSystems) __builtin_trap();
    return 0;
}
