#pragma once
// Mouse cursors loaded from cursor files, and the input method (IME) of the
// main window. Nothing is shown: every cursor load, set and destroy is kept in
// a bounded journal that tests read, and the keyboard layout and the input
// context the IME functions report are set by tests.
#include <string>
#include <vector>

#include "Win32/WinTypes.h"

struct CursorStub;
using HCURSOR = CursorStub*;
using HKL = void*;
using HIMC = void*;

// Null when the file is marked missing (Win32Cursor::SetMissing).
HCURSOR LoadCursorFromFileA(LPCSTR fileName);
// Sets the cursor (null hides it) and returns the one set before.
HCURSOR SetCursor(HCURSOR cursor);
// FALSE for null or a handle this stand-in did not load (or destroyed before).
BOOL DestroyCursor(HCURSOR cursor);

// The low 16 bits are the layout's language (1028, 1041, 1042, 2052 ...).
HKL GetKeyboardLayout(DWORD threadId);
// Null when the window has no input context (Win32Ime::SetContext).
HIMC ImmGetContext(HWND window);
constexpr DWORD IME_CMODE_NATIVE = 0x0001;
BOOL ImmGetConversionStatus(HIMC context, DWORD* conversion, DWORD* sentence);
BOOL ImmGetOpenStatus(HIMC context);
BOOL ImmReleaseContext(HWND window, HIMC context);

namespace Win32Cursor {
struct Call {
    std::string function;  // "LoadCursorFromFileA", "SetCursor", "DestroyCursor"
    std::string file;      // the cursor's file; empty for a null cursor
    bool operator==(const Call&) const = default;
};
// The latest calls, oldest first (at most 256 are kept).
const std::vector<Call>& Journal();
void ClearJournal();
// The cursor set now, and the file a cursor was loaded from ("" for null).
HCURSOR Current();
std::string FileOf(HCURSOR cursor);
int LiveCursorCount();
// Loading that file fails from now on.
void SetMissing(const std::string& fileName);
void ResetAll();
}  // namespace Win32Cursor

namespace Win32Ime {
void SetKeyboardLanguage(WORD language);
// Whether the window has an input context, whether the input method is open
// and its conversion mode.
void SetContext(bool available, bool open = false, DWORD conversion = 0);
// Contexts handed out and not released.
int OpenContextCount();
void ResetAll();
}  // namespace Win32Ime
