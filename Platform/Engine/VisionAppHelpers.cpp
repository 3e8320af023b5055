/*
 * Keeps the application directory and the read cache size in file-local state. The directory
 * starts as the process's working directory and can be replaced later.
 */
#include "Engine/VisionAppHelpers.h"

#include <unistd.h>

#include <climits>
#include <string>

namespace {
std::string& StartDirectory() {
    static std::string dir = [] {
        char buf[PATH_MAX];
        // If the working directory cannot be read, "." stands in, which follows later directory
        // changes.
        return getcwd(buf, sizeof(buf)) ? std::string(buf) : std::string(".");
    }();
    return dir;
}
// Recorded before main so that a later change of directory does not move it.
[[maybe_unused]] const std::string& g_startDirectory = StartDirectory();
unsigned g_readCacheSize = 0;
}  // namespace

// The pointer refers to the stored string, so SetApplicationDir can invalidate it.
const char* VBaseAppHelpers::GetApplicationDir() { return StartDirectory().c_str(); }
void VBaseAppHelpers::SetApplicationDir(const char* path) {
    if (path) StartDirectory() = path;
}

bool VisionAppHelpers::MakeEXEDirCurrent() { return chdir(StartDirectory().c_str()) == 0; }
bool VisionAppHelpers::CheckShaderCompatibility(int, int) { return true; }

void VDiskFileStreamCacheManager::SetReadCacheSize(unsigned bytes) { g_readCacheSize = bytes; }
unsigned VDiskFileStreamCacheManager::GetReadCacheSize() { return g_readCacheSize; }
