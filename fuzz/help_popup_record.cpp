// The help pop-up record: any bytes as the account's "_HelpPopup.dat", read
// back into the record (an entry for every number, whatever the file
// holds); and any bytes as a login id and a character name, made into a
// plain file name and an ini section.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "FuzzRoot.h"
#include "Manager/CHelperManager.h"
#include "Manager/COptionManager.h"
#include "System/General.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 16384) return 0;
    static CGeneral* configuration = [] {
        auto* general = new CGeneral;
        std::snprintf(general->m_szRootDirectory, sizeof(general->m_szRootDirectory), "%s", qmfuzz::FuzzRoot().c_str());
        COptionManager::RegisterOptions(general);
        std::snprintf(CGeneral::GetInstance().m_szAccountID, sizeof(CGeneral::GetInstance().m_szAccountID), "%s",
                      "fuzz");
        mkdir((qmfuzz::FuzzRoot() + "/UserData").c_str(), 0755);
        return general;
    }();
    (void)configuration;
    const std::string input(reinterpret_cast<const char*>(data), size);

    const std::string path = CHelperManager::GetHelpPopupFilePath();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    const bool written = std::fwrite(data, 1, size, f) == size;
    std::fclose(f);
    if (!written) return 0;
    CHelperManager& helpers = CHelperManager::GetInstance();
    helpers.ReloadHelpPopupRecord();
    if (helpers.GetHelpPopupEntryCount() != 37) __builtin_trap();
    for (int n = 0; n <= 600; ++n)
        if (!CHelperManager::IsHelpPopupId(n) && !helpers.IsHelpPopupDone(n)) __builtin_trap();

    for (char c : HelpPopupFile::SafeFileName(input)) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                           c == '-' || c == '%';
        if (!plain) __builtin_trap();
    }
    for (char c : HelpPopupFile::SafeSection(input)) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || c == '[' || c == ']' || c == '=') __builtin_trap();
    }
    return 0;
}
