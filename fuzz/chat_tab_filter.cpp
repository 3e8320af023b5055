// Any bytes as the machine's chat tab-filter file, read at a character entry
// and written back by a check-box change: the read never fails, every row
// entry is a plain boolean, and the written file is valid and reads back as
// the rows the window holds.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "FuzzRoot.h"
#include "Manager/COptionManager.h"
#include "System/General.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"

namespace {

bool WriteTabFilterFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool written = std::fwrite(data, 1, size, f) == size;
    std::fclose(f);
    return written;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 16384) return 0;
    static CGeneral* general = new CGeneral;
    static ChattingDialog_cl* chat = [] {
        CDebugLog::SetEcho(false);
        std::snprintf(general->m_szRootDirectory, sizeof(general->m_szRootDirectory), "%s", qmfuzz::FuzzRoot().c_str());
        COptionManager::RegisterOptions(general);
        mkdir((qmfuzz::FuzzRoot() + "/UserData").c_str(), 0755);
        CGeneral::GetInstance().m_dwAccountNumber = 1001;
        return new ChattingDialog_cl();
    }();
    const std::string path = ChattingDialog_cl::TabFilterPath();
    if (!WriteTabFilterFile(path, data, size)) return 0;
    chat->LoadTabFilter();
    bool rows[ChattingDialog_cl::kFilterTabs][ChattingDialog_cl::kFilterKinds];
    for (int tab = 0; tab < ChattingDialog_cl::kFilterTabs; ++tab)
        for (int kind = 0; kind < ChattingDialog_cl::kFilterKinds; ++kind) rows[tab][kind] = chat->IsKindShown(tab, kind);
    // A write keeps the rows and leaves a file that reads back as them.
    chat->SaveTabFilter();
    if (!chat->IsTabFilterFileValid()) __builtin_trap();
    chat->LoadTabFilter();
    for (int tab = 0; tab < ChattingDialog_cl::kFilterTabs; ++tab)
        for (int kind = 0; kind < ChattingDialog_cl::kFilterKinds; ++kind)
            if (chat->IsKindShown(tab, kind) != rows[tab][kind]) __builtin_trap();
    return 0;
}
