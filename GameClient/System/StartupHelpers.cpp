#include "System/StartupHelpers.h"

#include <tinyxml2.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Engine/VisFile.h"
#include "Engine/VisionAppHelpers.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/COptionManager.h"
#include "System/CSystemInfo.h"
#include "System/General.h"
#include "Win32/PathUtil.h"
#include "Win32/Process.h"
#include "Win32/Profile.h"
#include "Win32/Time.h"
#include "Win32/Window.h"

namespace {
struct SavedAccessibility {
    bool saved = false;  // start-up read the records
    STICKYKEYS sticky{sizeof(STICKYKEYS), 0};
    TOGGLEKEYS toggle{sizeof(TOGGLEKEYS), 0};
    FILTERKEYS filter{sizeof(FILTERKEYS), 0, 0, 0, 0, 0};
};
SavedAccessibility g_savedAccessibility;

constexpr DWORD kStartupFeatureOn = 0x1;
constexpr DWORD kStartupHotKeyBits = 0xC;

std::string DirectoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}
}  // namespace

bool DetectGraphicOption(int& level) {
    const char* root = CGeneral::GetInstance().GetRootDirectory();
    char commonPath[700];
    std::snprintf(commonPath, sizeof(commonPath), "%s/%s/%s", root, "UserData", "GameCommonOption.ini");
    char buf[260];
    GetPrivateProfileStringA("My Graphic Card", "My Default Graphic Option", "0", buf, sizeof(buf), commonPath);
    level = std::atoi(buf);
    bool detected = false;
    if (GetLastError() == ERROR_FILE_NOT_FOUND) {
        CSystemInfo info;
        std::string adapter;
        info.GetDisplayDescription(0, adapter);
        char gpuList[700];
        std::snprintf(gpuList, sizeof(gpuList), "%s/%s/%s", root, "GameEtc", "gpulist.ini");
        GetPrivateProfileStringA("Graphic Card", adapter.c_str(), "0", buf, sizeof(buf), gpuList);
        level = std::atoi(buf);
        if (GetLastError() == ERROR_FILE_NOT_FOUND) {
            int megabytes = 0;
            info.GetDisplayMemory(0, megabytes);
            level = megabytes <= 512 ? 0 : (megabytes < 2048 ? 1 : 2);
        }
        char text[16];
        std::snprintf(text, sizeof(text), "%d", level);
        WritePrivateProfileStringA("My Graphic Card", "My Default Graphic Option", text, commonPath);
        detected = true;
    }
    CDebugLog::ShowLog(0, "[SystemOption] Detected Optimized Graphic Option :(%d) ", level);
    return detected;
}

void LoadPackingInfo() {
    char path[700];
    std::snprintf(path, sizeof(path), "%s\\GameEtc\\%s", CGeneral::GetInstance().GetRootDirectory(),
                  "packinginfo.dat");
    tinyxml2::XMLDocument doc;
    bool loaded = doc.LoadFile(Win32Path::ToNative(path).c_str()) == tinyxml2::XML_SUCCESS;
    if (!loaded || CGeneral::GetInstance().m_iFileArchive == 0) {
        VisFile_cl::SetPackedMode(false);
        return;
    }
    VisFile_cl::SetPackedMode(true);
    const tinyxml2::XMLElement* root = doc.RootElement();
    for (const auto* pack = root ? root->FirstChildElement() : nullptr; pack; pack = pack->NextSiblingElement()) {
        const char* outPath = pack->Attribute("outpath");
        for (const auto* folder = pack->FirstChildElement(); folder; folder = folder->NextSiblingElement()) {
            const char* sub = folder->Attribute("path");
            const char* flag = folder->Attribute("subfolder");
            std::string assetPath = std::string("Asset\\") + (sub ? sub : "");
            VisFile_cl::AddPackingFileMetaData(assetPath.c_str(), flag && std::atoi(flag) == 1, outPath);
        }
    }
    VisFile_cl::SetPackingMetaDataSearchStartNode("Asset");
}

void WriteMissingFileReport() {
    const std::vector<std::string> missing = VisFile_cl::GetMissingFiles();
    if (missing.empty()) return;
    SYSTEMTIME t{};
    GetLocalTime(&t);
    char path[700];
    std::snprintf(path, sizeof(path), "%s/NotExistFileListInPlayGame_%d_%02d_%02d_%02d_%02d_%02d.txt",
                  CGeneral::GetInstance().GetRootDirectory(), t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
                  t.wSecond);
    FILE* f = std::fopen(path, "wt");
    if (!f) return;
    for (const auto& name : missing) std::fprintf(f, "%s\n", name.c_str());
    std::fclose(f);
    ShellExecuteA(nullptr, "open", "notepad.exe", path, nullptr, 5);
}

LRESULT LowLevelKeyboardProc(int code, WPARAM message, LPARAM keyRecord) {
    bool keyMessage = message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN ||
                      message == WM_SYSKEYUP;
    if (keyMessage && keyRecord && COptionManager::GetInstance().m_Graphic.screenMode == 2) {
        const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(keyRecord);
        if (key->vkCode == 0x5B || key->vkCode == 0x5C) return 1;
        if (key->vkCode == 0x09 && (key->flags & LLKHF_ALTDOWN)) return 1;
    }
    return CallNextHookEx(nullptr, code, message, keyRecord);
}

void SaveAccessibilityShortcutKeys() {
    auto& s = g_savedAccessibility;
    SystemParametersInfoA(SPI_GETSTICKYKEYS, sizeof(s.sticky), &s.sticky, 0);
    SystemParametersInfoA(SPI_GETTOGGLEKEYS, sizeof(s.toggle), &s.toggle, 0);
    SystemParametersInfoA(SPI_GETFILTERKEYS, sizeof(s.filter), &s.filter, 0);
    s.saved = true;
}

void SetAccessibilityShortcutKeys(bool restore) {
    auto& s = g_savedAccessibility;
    if (restore) {
        // Only records start-up read are written back: before that they hold
        // no setting of the user's (a crash during loading comes here too).
        if (!s.saved) return;
        SystemParametersInfoA(SPI_SETSTICKYKEYS, sizeof(s.sticky), &s.sticky, 0);
        SystemParametersInfoA(SPI_SETTOGGLEKEYS, sizeof(s.toggle), &s.toggle, 0);
        SystemParametersInfoA(SPI_SETFILTERKEYS, sizeof(s.filter), &s.filter, 0);
        return;
    }
    // A feature the user switched on keeps its hot key; otherwise the hot key
    // is switched off while the client runs.
    if (!(s.sticky.dwFlags & kStartupFeatureOn)) {
        STICKYKEYS copy = s.sticky;
        copy.dwFlags &= ~kStartupHotKeyBits;
        SystemParametersInfoA(SPI_SETSTICKYKEYS, sizeof(copy), &copy, 0);
    }
    if (!(s.toggle.dwFlags & kStartupFeatureOn)) {
        TOGGLEKEYS copy = s.toggle;
        copy.dwFlags &= ~kStartupHotKeyBits;
        SystemParametersInfoA(SPI_SETTOGGLEKEYS, sizeof(copy), &copy, 0);
    }
    if (!(s.filter.dwFlags & kStartupFeatureOn)) {
        FILTERKEYS copy = s.filter;
        copy.dwFlags &= ~kStartupHotKeyBits;
        SystemParametersInfoA(SPI_SETFILTERKEYS, sizeof(copy), &copy, 0);
    }
}

int KillProcessesByName(const char* exeName) {
    if (!exeName || !*exeName) return 1;
    // Only this client's own programs are ended: the image must live in the
    // client root or beside the client's executable, not just share the name.
    std::vector<std::string> allowedDirs = {VBaseAppHelpers::GetApplicationDir()};
    char self[1024];
    if (GetModuleFileNameA(nullptr, self, sizeof(self))) allowedDirs.push_back(DirectoryOf(self));
    HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snap == INVALID_HANDLE_VALUE) return 1;
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof(entry);
    int result = 1;
    for (BOOL ok = Process32First(snap, &entry); ok; ok = Process32Next(snap, &entry)) {
        if (std::strcmp(entry.szExeFile, exeName) != 0 || entry.th32ProcessID == GetCurrentProcessId()) continue;
        HANDLE process = OpenProcess(PROCESS_ALL_ACCESS, FALSE, entry.th32ProcessID);
        if (!process) continue;
        char image[1024];
        DWORD size = sizeof(image);
        bool ours = false;
        if (QueryFullProcessImageNameA(process, 0, image, &size)) {
            std::string dir = DirectoryOf(image);
            for (const auto& allowed : allowedDirs) ours = ours || dir == allowed;
        }
        if (!ours) {
            CDebugLog::ShowLog(2, "KillProcessesByName>> %s (%u) is not this client's program; left running", exeName,
                               entry.th32ProcessID);
            CloseHandle(process);
            continue;
        }
        DWORD exitCode = 0;
        if (GetExitCodeProcess(process, &exitCode) && !TerminateProcess(process, exitCode)) {
            CloseHandle(process);
            result = 0;
            break;
        }
        CloseHandle(process);
    }
    CloseHandle(snap);
    return result;
}
