#pragma once
// Free functions that start-up and shutdown call at fixed points.
#include "Win32/WinTypes.h"

// Fills the graphic quality level (0..2); true only when it was newly detected.
bool DetectGraphicOption(int& level);
// Registers the packed-asset metadata of "GameEtc/packinginfo.dat".
void LoadPackingInfo();
// Writes the list of requested but missing files and opens it in an editor.
void WriteMissingFileReport();
// Keeps the Windows keys and Alt+Tab away from the game in full-screen mode.
LRESULT LowLevelKeyboardProc(int code, WPARAM message, LPARAM keyRecord);
// Reads the system's accessibility-key settings (start-up, before disabling).
void SaveAccessibilityShortcutKeys();
// false disables the shortcut keys, true restores the saved settings.
void SetAccessibilityShortcutKeys(bool restore);
// Ends every process running the named program of this client; 1 when all
// were ended (or none ran), 0 when ending one failed.
int KillProcessesByName(const char* exeName);

// The low-level keyboard hook's record.
struct KBDLLHOOKSTRUCT {
    DWORD vkCode;
    DWORD scanCode;
    DWORD flags;
    DWORD time;
    std::uintptr_t dwExtraInfo;
};
constexpr DWORD LLKHF_ALTDOWN = 0x20;
