#include "Win32/Window.h"

#include <cstring>
#include <memory>

namespace {
struct WindowState {
    std::unique_ptr<WindowStub> main;
    int desktopWidth = 1920;
    int desktopHeight = 1080;
    bool clipped = false;
    std::vector<Win32Window::HookRecord> hooks;
    Win32Window::SystemSettings settings;
};
WindowState& State() {
    static WindowState s;
    return s;
}
}  // namespace

BOOL IsIconic(HWND window) { return window && window->minimized ? TRUE : FALSE; }

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!window) return 0;
    window->sent.push_back({message, wParam, lParam});
    if (message == WM_SETICON) {
        HICON prev = wParam == ICON_BIG ? window->bigIcon : window->smallIcon;
        (wParam == ICON_BIG ? window->bigIcon : window->smallIcon) = reinterpret_cast<HICON>(lParam);
        return reinterpret_cast<LRESULT>(prev);
    }
    return 0;
}

int GetSystemMetrics(int index) {
    if (index == SM_CXSCREEN) return State().desktopWidth;
    if (index == SM_CYSCREEN) return State().desktopHeight;
    return 0;
}

HANDLE LoadImageA(HINSTANCE, LPCSTR name, UINT type, int, int, UINT) {
    // Icons are resources of the executable; a non-null handle stands for one.
    if (type != IMAGE_ICON) return nullptr;
    return const_cast<char*>(name);
}

BOOL ClipCursor(const RECT* rect) {
    State().clipped = rect != nullptr;
    return TRUE;
}
BOOL ReleaseCapture() { return TRUE; }
BOOL SetProcessDPIAware() { return TRUE; }

HHOOK SetWindowsHookExA(int idHook, HOOKPROC proc, HINSTANCE, DWORD) {
    auto& hooks = State().hooks;
    hooks.push_back({idHook, proc, true});
    return reinterpret_cast<HHOOK>(hooks.size());
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
    auto index = reinterpret_cast<std::uintptr_t>(hook);
    auto& hooks = State().hooks;
    if (index == 0 || index > hooks.size() || !hooks[index - 1].installed) return FALSE;
    hooks[index - 1].installed = false;
    return TRUE;
}

LRESULT CallNextHookEx(HHOOK, int, WPARAM, LPARAM) { return 0; }

BOOL SystemParametersInfoA(UINT action, UINT uiParam, void* pvParam, UINT) {
    auto& s = State().settings;
    switch (action) {
    case SPI_GETMOUSESPEED:
        if (!pvParam) return FALSE;
        *static_cast<int*>(pvParam) = s.mouseSpeed;
        return TRUE;
    case SPI_SETMOUSESPEED:
        s.mouseSpeed = static_cast<int>(reinterpret_cast<std::intptr_t>(pvParam));
        ++s.setCalls;
        return TRUE;
    case SPI_GETSTICKYKEYS:
        if (!pvParam) return FALSE;
        std::memcpy(pvParam, &s.sticky, sizeof(s.sticky));
        return TRUE;
    case SPI_SETSTICKYKEYS:
        if (!pvParam) return FALSE;
        std::memcpy(&s.sticky, pvParam, sizeof(s.sticky));
        ++s.setCalls;
        return TRUE;
    case SPI_GETTOGGLEKEYS:
        if (!pvParam) return FALSE;
        std::memcpy(pvParam, &s.toggle, sizeof(s.toggle));
        return TRUE;
    case SPI_SETTOGGLEKEYS:
        if (!pvParam) return FALSE;
        std::memcpy(&s.toggle, pvParam, sizeof(s.toggle));
        ++s.setCalls;
        return TRUE;
    case SPI_GETFILTERKEYS:
        if (!pvParam) return FALSE;
        std::memcpy(pvParam, &s.filter, sizeof(s.filter));
        return TRUE;
    case SPI_SETFILTERKEYS:
        if (!pvParam) return FALSE;
        std::memcpy(&s.filter, pvParam, sizeof(s.filter));
        ++s.setCalls;
        return TRUE;
    default:
        (void)uiParam;
        return FALSE;
    }
}

namespace Win32Window {
HWND CreateMainWindow(const char* title) {
    auto& s = State();
    s.main = std::make_unique<WindowStub>();
    s.main->title = title ? title : "";
    return s.main.get();
}
void DestroyMainWindow() { State().main.reset(); }
HWND MainWindow() { return State().main.get(); }
void SetDesktopSize(int width, int height) {
    State().desktopWidth = width;
    State().desktopHeight = height;
}
bool IsCursorClipped() { return State().clipped; }
const std::vector<HookRecord>& Hooks() { return State().hooks; }
SystemSettings& Settings() { return State().settings; }
void ResetAll() {
    auto& s = State();
    s.main.reset();
    s.desktopWidth = 1920;
    s.desktopHeight = 1080;
    s.clipped = false;
    s.hooks.clear();
    s.settings = SystemSettings{};
}
}  // namespace Win32Window
