#pragma once
// The start-up configuration: the values of "Ver.ini", "revision.ini" and
// "General.ini" in the client root, read once when the object is built.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Win32/WinTypes.h"

class CGeneral {
public:
    static CGeneral& GetInstance();
    CGeneral();

    void LoadGeneralIni();
    void SaveGeneralIni();

    // Command line (see ParseCommandLine): 0 parsed, 2 empty, 3 program name only.
    int ParseCommandLine();
    // Id of the first other process running the named executable, or 0.
    DWORD FindRunningProcess(const char* exeName, DWORD skipProcessId);

    const char* GetRootDirectory() const { return m_szRootDirectory; }
    const char* GetVersionText() const { return m_szVersion; }
    void SetServerAddress(const char* text);

    void DisableAccessibilityShortcuts() {}
    void RestoreAccessibilityShortcuts() {}

    char m_szVersion[260] = "Version not define";
    int m_iRevision = 0;
    char m_szRootDirectory[260] = "";
    int m_iFileArchive = 0;
    int m_iNetworkMode = 1;
    char m_szServerAddress[41] = "";
    std::uint16_t m_usServerPort = 15001;
    int m_iTestClient = 0;
    int m_iTestClass = 1;
    int m_iCreateLogFile = 0;
    float m_fFPS = 0.0f;
    bool m_bTickTime = false;
    bool m_bMakeNotExistFileList = false;
    // Developer display of text ids: text lookups mark texts with "[ID:n]".
    std::uint8_t m_byShowTextId = 0;

private:
    std::string_view Path(const char* fileName, char* out, size_t outSize) const;
};
