// The start-up configuration files of a client root: the input holds
// "General.ini", "Deployment.ini" and "Ver.ini", separated by NUL bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "FuzzRoot.h"
#include "System/General.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 8192) return 0;
    const std::string& root = qmfuzz::FuzzRoot();
    const char* names[] = {"General.ini", "Deployment.ini", "Ver.ini"};
    const std::string input(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    for (const char* name : names) {
        const std::string path = root + "/" + name;
        if (start > input.size()) {
            std::remove(path.c_str());
            continue;
        }
        size_t end = input.find('\0', start);
        if (end == std::string::npos) end = input.size();
        if (FILE* f = std::fopen(path.c_str(), "wb")) {
            std::fwrite(input.data() + start, 1, end - start, f);
            std::fclose(f);
        }
        start = end + 1;
    }
    qmfuzz::InFuzzRoot inRoot;
    CGeneral general;
    general.SaveGeneralIni();
    general.SetServerAddress(general.m_szServerAddress);
    return 0;
}
