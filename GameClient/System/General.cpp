#include "System/General.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "GamePlugin/CDebugLog.h"
#include "System/ClientLifecycle.h"
#include "Win32/Process.h"
#include "Win32/Profile.h"

CGeneral& CGeneral::GetInstance() {
    static CGeneral instance;
    return instance;
}

CGeneral::CGeneral() {
    GetCurrentDirectoryA(sizeof(m_szRootDirectory), m_szRootDirectory);
    LoadGeneralIni();
}

std::string_view CGeneral::Path(const char* fileName, char* out, size_t outSize) const {
    std::snprintf(out, outSize, "%s/%s", m_szRootDirectory, fileName);
    return out;
}

void CGeneral::LoadGeneralIni() {
    char path[600];
    char buf[260];
    Path("Ver.ini", path, sizeof(path));
    GetPrivateProfileStringA("Client", "ver", "0", buf, sizeof(buf), path);
    std::snprintf(m_szVersion, sizeof(m_szVersion), "Ver %s", buf);
    Path("revision.ini", path, sizeof(path));
    GetPrivateProfileStringA("Client", "Revision", "0", buf, sizeof(buf), path);
    m_iRevision = std::atoi(buf);

    Path("General.ini", path, sizeof(path));
    auto readInt = [&](const char* section, const char* key, const char* def) {
        GetPrivateProfileStringA(section, key, def, buf, sizeof(buf), path);
        return std::atoi(buf);
    };
    m_iFileArchive = readInt("System Info", "File Archive", "0");
    m_iNetworkMode = readInt("Network Info", "MODE", "1");
    GetPrivateProfileStringA("Network Info", "IP", "", buf, sizeof(buf), path);
    SetServerAddress(buf);
    m_usServerPort = static_cast<std::uint16_t>(readInt("Network Info", "PORT", "25001"));
    m_iTestClient = readInt("Test Info", "TestClient", "0");
    m_iTestClass = readInt("Test Info", "TestClass", "1");
    m_iCreateLogFile = readInt("Test Info", "CreateLogFile", "0");
    m_fFPS = static_cast<float>(readInt("Test Info", "FPS", "0"));
    m_bTickTime = readInt("Test Info", "TickTime", "0") != 0;
    m_bMakeNotExistFileList = readInt("Test Info", "MakeNotExistFileList", "0") != 0;
    CDebugLog::SetNormalLogLv(readInt("Test Info", "NormalLogShowLv", "0"));
    CDebugLog::SetCrashLogLv(readInt("Test Info", "CrashLogShowLv", "0"));
    CDebugLog::SettCreateUserLog(readInt("Test Info", "CreateUserLogFile ", "0") != 0);
    if (m_iTestClient == 1 && m_fFPS > 0.0f) SetMinimumFrameTime(1.0f / m_fFPS);
}

void CGeneral::SaveGeneralIni() {}

void CGeneral::SetServerAddress(const char* text) {
    if (!text || !*text || std::strlen(text) >= sizeof(m_szServerAddress)) return;
    std::snprintf(m_szServerAddress, sizeof(m_szServerAddress), "%s", text);
}

int CGeneral::ParseCommandLine() { return 0; }

DWORD CGeneral::FindRunningProcess(const char* exeName, DWORD skipProcessId) {
    if (!exeName || !*exeName) return 0;
    HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPALL, 0);
    if (snap == INVALID_HANDLE_VALUE) return 0;
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL ok = Process32First(snap, &entry); ok; ok = Process32Next(snap, &entry)) {
        if (std::strcmp(entry.szExeFile, exeName) == 0 &&
            (skipProcessId == 0 || skipProcessId != entry.th32ProcessID)) {
            CloseHandle(snap);
            return entry.th32ProcessID;
        }
    }
    CloseHandle(snap);
    return 0;
}
