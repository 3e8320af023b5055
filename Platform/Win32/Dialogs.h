#pragma once
// Message boxes. Nothing is shown: every box is logged, kept in a journal and
// answered at once with the configured button (never blocks).
#include <string>
#include <vector>

#include "Win32/WinTypes.h"

constexpr UINT MB_OK = 0x0;
constexpr UINT MB_OKCANCEL = 0x1;
constexpr UINT MB_YESNO = 0x4;
constexpr UINT MB_ICONERROR = 0x10;
constexpr UINT MB_ICONWARNING = 0x30;
constexpr UINT MB_ICONINFORMATION = 0x40;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

namespace Win32Dialogs {
struct MessageBoxRecord {
    std::string text;
    std::string caption;
    UINT type;
    int answer;
};
// The button every box answers with; 0 (the default) means the box's first
// button: OK for MB_OK and MB_OKCANCEL, Yes for MB_YESNO. The environment
// variable QM_MESSAGEBOX_ANSWER sets it at start.
void SetAnswer(int button);
const std::vector<MessageBoxRecord>& Journal();
void ClearJournal();
}  // namespace Win32Dialogs
