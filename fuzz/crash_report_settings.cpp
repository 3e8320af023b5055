// The crash reporter's settings in a client root's "Deployment.ini".
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "FuzzRoot.h"
#include "System/CrashReportSettings.h"

// Writes the input out as the ini file, loads it through a fresh settings object, and traps if the
// upload password or start word exceeds its limit or the start word holds a space.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 8192) return 0;
    const std::string path = qmfuzz::FuzzRoot() + "/Deployment.ini";
    // When the file cannot be opened, Load still runs on whatever that path holds.
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    CrashReportSettings settings;
    settings.Load(path.c_str());
    if (settings.uploadPassword.size() > CrashReportSettings::kMaxSettingLength ||
        settings.startWord.size() > CrashReportSettings::kMaxStartWordLength ||
        settings.startWord.find(' ') != std::string::npos)
        __builtin_trap();
    return 0;
}
