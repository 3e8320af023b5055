// The option files of a client root: the input holds the common option file,
// an account's option file, the two default files and the supported-window
// list, separated by NUL bytes. They are read as the manager's construction,
// the start-up and the login read them (and rewritten where the version
// rule says so).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <sys/stat.h>

#include "FuzzRoot.h"
#include "Manager/COptionManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 16384) return 0;
    const std::string& root = qmfuzz::FuzzRoot();
    mkdir((root + "/UserData").c_str(), 0755);
    mkdir((root + "/GameEtc").c_str(), 0755);
    const char* names[] = {"UserData/GameCommonOption.ini", "UserData/User_7_Option.ini",
                           "GameEtc/DefaultGameOption.ini", "GameEtc/DefaultKeyOption.ini",
                           "GameEtc/SupportWindowResolutionList.ini"};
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
    qmfuzz::InFuzzRoot inRoot;
    COptionManager options;
    options.LoadCommonOption();
    options.LoadUserOption(7);
    options.SelectResolution(options.m_Graphic.width, options.m_Graphic.height);
    options.FindDesktopResolutionIndex();
    return 0;
}
