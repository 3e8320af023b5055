#pragma once
// Shared set-up of the fuzz targets that build the start-up configuration: a
// private client root, no log on stderr, and a host resolver that reads
// numeric addresses only (no name lookups on the network). The current
// directory changes only while a configuration is built, so that libFuzzer's
// relative corpus paths stay valid.
#include <arpa/inet.h>
#include <unistd.h>

#include <cstdlib>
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

// Makes a fresh directory once per process and returns its path.
inline const std::string& FuzzRoot() {
    static const std::string root = [] {
        char pattern[] = "/tmp/qmfuzz-XXXXXX";
        const char* made = mkdtemp(pattern);
        if (!made) std::abort();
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

}  // namespace qmfuzz
