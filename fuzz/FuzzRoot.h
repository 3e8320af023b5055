#pragma once
// Shared set-up of the fuzz targets that build the start-up configuration: a
// private client root, no log on stderr, and a host resolver that reads
// numeric addresses only (no name lookups on the network). The current
// directory changes only while a configuration is built, so that libFuzzer's
// relative corpus paths stay valid.
#include <arpa/inet.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "GamePlugin/CDebugLog.h"
#include "System/DeploymentSettings.h"

namespace qmfuzz {

inline bool NumericResolver(const char* host, std::string& dotted) {
    in_addr addr{};
    char text[INET_ADDRSTRLEN];
    if (!inet_aton(host, &addr) || !inet_ntop(AF_INET, &addr, text, sizeof(text))) return false;
    dotted = text;
    return true;
}

// Makes a fresh directory once per process and returns its path: in memory
// (/dev/shm) where the machine has it, since the targets that write client
// files write and rename them many times per input.
inline const std::string& FuzzRoot() {
    static const std::string root = [] {
        char inMemory[] = "/dev/shm/qmfuzz-XXXXXX";
        char onDisk[] = "/tmp/qmfuzz-XXXXXX";
        const char* made = access("/dev/shm", W_OK) == 0 ? mkdtemp(inMemory) : nullptr;
        if (!made) made = mkdtemp(onDisk);
        if (!made) std::abort();
        // Taken away when the run ends (libFuzzer ends its runs through exit).
        static std::string madePath;
        madePath = made;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(madePath, ignored);
        });
        CDebugLog::SetEcho(false);
        SetHostResolver(NumericResolver);
        return std::string(made);
    }();
    return root;
}

// Makes the fuzz root current for the life of the object.
class InFuzzRoot {
public:
    InFuzzRoot() {
        if (!getcwd(m_previous, sizeof(m_previous)) || chdir(FuzzRoot().c_str()) != 0) std::abort();
    }
    ~InFuzzRoot() {
        if (chdir(m_previous) != 0) std::abort();
    }

private:
    char m_previous[4096];
};

// Splits the input at NUL bytes and writes the parts, in order, to the named
// files of the fuzz root; a file the input has no part for is removed.
inline void WriteRootFiles(const std::uint8_t* data, std::size_t size, std::initializer_list<const char*> names) {
    const std::string& root = FuzzRoot();
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    for (const char* name : names) {
        const std::string path = root + "/" + name;
        if (start > input.size()) {
            std::remove(path.c_str());
            continue;
        }
        std::size_t end = input.find('\0', start);
        if (end == std::string::npos) end = input.size();
        if (FILE* f = std::fopen(path.c_str(), "wb")) {
            std::fwrite(input.data() + start, 1, end - start, f);
            std::fclose(f);
        }
        start = end + 1;
    }
}

}  // namespace qmfuzz
