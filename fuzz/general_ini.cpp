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
    qmfuzz::WriteRootFiles(data, size, {"General.ini", "Deployment.ini", "Ver.ini"});
    qmfuzz::InFuzzRoot inRoot;
    CGeneral general;
    general.SaveGeneralIni();
    general.SetServerAddress(general.m_szServerAddress);
    return 0;
}
