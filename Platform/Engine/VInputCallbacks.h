#pragma once
// The engine's input callbacks. OnPostTranslateMessage carries every window
// message of the main window (after translation) to the handlers registered
// on it; a handler may mark the message as processed. OnKeyDown/OnKeyUp
// carry the engine key code of a keyboard key, OnMouseButtonDown/Up the
// mouse button index (0 left, 1 right, 2 middle, 3 and 4 the side buttons),
// OnMouseWheel each wheel turn of the main window (WM_MOUSEWHEEL),
// OnCopyDataMessage each WM_COPYDATA request the main window receives.
#include <cstddef>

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

class VInputKeyDataObject : public IVisCallbackDataObject_cl {
public:
    VInputKeyDataObject(VCallback* sender, int key) : IVisCallbackDataObject_cl(sender), m_iKey(key) {}
    int m_iKey;
};

class VInputMouseButtonDataObject : public IVisCallbackDataObject_cl {
public:
    VInputMouseButtonDataObject(VCallback* sender, int button)
        : IVisCallbackDataObject_cl(sender), m_iButton(button) {}
    int m_iButton;
};

// One turn of the mouse wheel: its delta in notches (positive away from the
// user).
class VInputMouseWheelDataObject : public IVisCallbackDataObject_cl {
public:
    VInputMouseWheelDataObject(VCallback* sender, float delta) : IVisCallbackDataObject_cl(sender), m_fDelta(delta) {}
    float m_fDelta;
};

// One WM_COPYDATA request: its number (dwData), the window handle that came
// as the message's first parameter, and the data with its size in bytes as
// the sender gave it (cbData).
class VCopyDataDataObject : public IVisCallbackDataObject_cl {
public:
    VCopyDataDataObject(VCallback* sender, ULONG_PTR request, HWND from, const void* data, DWORD size)
        : IVisCallbackDataObject_cl(sender), m_iRequest(request), m_hFrom(from), m_pData(data), m_iSize(size) {}
    ULONG_PTR m_iRequest;
    HWND m_hFrom;
    const void* m_pData;
    DWORD m_iSize;
};

class VInputCallbacks {
public:
    static VCallback OnPostTranslateMessage;
    static VCallback OnKeyDown;
    static VCallback OnKeyUp;
    static VCallback OnMouseButtonDown;
    static VCallback OnMouseButtonUp;
    static VCallback OnMouseWheel;
    static VCallback OnCopyDataMessage;

    // The main window's message procedure: WM_COPYDATA goes to
    // OnCopyDataMessage (answer 1: taken), WM_MOUSEWHEEL to OnMouseWheel with
    // the turn in notches (the signed high word of wParam over WHEEL_DELTA;
    // answer 0: handled).
    static LRESULT MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};
