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
    qmfuzz::WriteRootFiles(data, size, {"UserData/GameCommonOption.ini", "UserData/User_7_Option.ini", "GameEtc/DefaultGameOption.ini",
                             "GameEtc/DefaultKeyOption.ini", "GameEtc/SupportWindowResolutionList.ini"});
    qmfuzz::InFuzzRoot inRoot;
    COptionManager options;
    options.LoadCommonOption();
    options.LoadUserOption(7);
    options.SelectResolution(options.m_Graphic.width, options.m_Graphic.height);
    options.FindDesktopResolutionIndex();
    return 0;
}
