#include "Table/CTableManager.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "Win32/PathUtil.h"

CTableManager g_TableManager;

bool CTableManager::LoadAllTables(const char* directory) {
    m_strDirectory = directory ? directory : "";
    LoadResourceVersion();
    return true;
}

void CTableManager::LoadResourceVersion() {
    std::string path = Win32Path::ToNative(std::string(m_strDirectory.AsChar()) + "/Data_c.res");
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return;
    unsigned char buf[12] = {};
    size_t n = std::fread(buf, 1, sizeof(buf), f);
    std::fclose(f);
    for (size_t i = 0; i < 3 && (i + 1) * 4 <= n; ++i)
        m_iResourceVersion[i] = static_cast<int>(buf[i * 4] | buf[i * 4 + 1] << 8 | buf[i * 4 + 2] << 16 |
                                                 static_cast<unsigned>(buf[i * 4 + 3]) << 24);
}
