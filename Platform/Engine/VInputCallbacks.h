#pragma once
// The engine's input callbacks. OnPostTranslateMessage carries every window
// message of the main window (after translation) to the handlers registered
// on it; a handler may mark the message as processed.
#include "Engine/VCallback.h"
#include "Win32/WinTypes.h"

class VWindowsMessageDataObject : public IVisCallbackDataObject_cl {
public:
    VWindowsMessageDataObject(VCallback* sender, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
        : IVisCallbackDataObject_cl(sender), m_hWnd(window), m_uiMsg(message), m_wParam(wParam), m_lParam(lParam) {}
    HWND m_hWnd;
    UINT m_uiMsg;
    WPARAM m_wParam;
    LPARAM m_lParam;
    bool m_bProcessed = false;
};

class VInputCallbacks {
public:
    static VCallback OnPostTranslateMessage;
};
