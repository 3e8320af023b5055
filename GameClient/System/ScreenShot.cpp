// CGeneral's screenshot writer.
#include <cstdio>
#include <string>

#include "Engine/VisGame.h"
#include "Engine/VisMessage.h"
#include "Manager/COptionManager.h"
#include "System/General.h"
#include "Win32/Process.h"
#include "Win32/Time.h"

bool CGeneral::SaveScreenShot(bool jpeg) {
    const COptionManager& options = COptionManager::GetInstance();
    // While the key options wait for a key, the key is theirs.
    if (options.m_iKeyCaptureState != 0) return false;

    SYSTEMTIME t{};
    GetLocalTime(&t);

    // An empty path names the current directory, not the file-system root.
    const std::string& base = options.m_Game.screenShotPath;
    char directory[MAX_PATH];
    const int length =
        std::snprintf(directory, sizeof(directory), "%s/%s", base.empty() ? "." : base.c_str(), "ScreenShot");
    // A path too long for the name is not cut into another directory.
    const bool fits = length > 0 && static_cast<size_t>(length) < sizeof(directory);
    if (fits) CreateDirectoryA(directory, nullptr);
    const DWORD attributes = fits ? GetFileAttributesA(directory) : INVALID_FILE_ATTRIBUTES;
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        const DWORD n = GetCurrentDirectoryA(sizeof(directory), directory);
        if (n == 0 || n >= sizeof(directory)) std::snprintf(directory, sizeof(directory), ".");
    }

    // Names are UTF-8 already in this build; the engine chooses the extension.
    char fileName[MAX_PATH];
    const int written = std::snprintf(fileName, sizeof(fileName), "%s\\QMScreenShot_%d%02d%02d[%02d-%02d-%02d]",
                                      directory, t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond);
    const bool saved = written > 0 && static_cast<size_t>(written) < sizeof(fileName) &&
                       VisGame_cl::SaveScreenShot(fileName, jpeg, true);
    VisMessage_cl::Add(saved ? "Saved screenshot ..." : "Screenshot could not be saved! Write protection?");
    return saved;
}
