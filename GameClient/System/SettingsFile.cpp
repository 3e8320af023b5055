#include "System/SettingsFile.h"

#include <cstdio>

#include "Win32/Profile.h"

SettingsFile::SettingsFile(const char* path) : m_strPath(path ? path : "") {
    if (m_strPath.empty()) return;
    if (std::FILE* f = std::fopen(m_strPath.c_str(), "rb")) {
        std::fclose(f);
        m_bExists = true;
    }
}

SettingsFile::~SettingsFile() {
    volatile char* p = m_szValue;
    for (std::size_t i = 0; i < sizeof(m_szValue); ++i) p[i] = 0;
}

const char* SettingsFile::Read(const char* section, const char* key, const char* def) {
    GetPrivateProfileStringA(section, key, def, m_szValue, sizeof(m_szValue), m_strPath.c_str());
    return m_szValue;
}
