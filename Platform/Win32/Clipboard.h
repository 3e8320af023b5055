#pragma once
// The system clipboard: one text in CF_TEXT format that tests fill. The
// calls keep the shape of the platform's: open (with or without an owner
// window), take the data handle of a format, lock it for its bytes, unlock,
// close. A handle lives until the clipboard changes.
#include <string>

#include "Win32/WinTypes.h"

constexpr UINT CF_TEXT = 1;

BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
// The handle of the format's data; null when the clipboard is not open or
// holds nothing of that format.
HANDLE GetClipboardData(UINT format);
// The bytes of a data handle (terminated text for CF_TEXT); null for null.
void* GlobalLock(HANDLE handle);
BOOL GlobalUnlock(HANDLE handle);

namespace Win32Clipboard {
// Puts text on the clipboard (bytes as given, a terminator added).
void SetText(const std::string& text);
void Clear();
bool IsOpen();
}  // namespace Win32Clipboard
