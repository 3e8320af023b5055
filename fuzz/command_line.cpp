// The launcher's command line, token by token.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzRoot.h"
#include "System/General.h"
#include "Win32/Process.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CGeneral* general = [] {
        qmfuzz::InFuzzRoot inRoot;
        return new CGeneral();
    }();
    std::string line(reinterpret_cast<const char*>(data), size);
    line.erase(std::find(line.begin(), line.end(), '\0'), line.end());  // a command line is a C string
    Win32Process::SetCommandLine(line);
    general->ParseCommandLine();
    general->ParseCommandLineToken(line.c_str());
    return 0;
}
