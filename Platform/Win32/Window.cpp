/*
 * Imitates the window, input and system-settings calls on plain memory, so client code runs
 * without a real desktop. The API functions and the Win32Window helpers work on one shared
 * WindowState: a test sets values through the helpers, the client calls the API, and the test
 * reads back what was recorded. An HWND is the address of a WindowStub owned by that state, and
 * IsWindow decides whether it still counts as a window. ResetAll returns the state to its starting
 * values and frees the stubs, so handles must not be kept across it.
 */
#include "Win32/Window.h"

#include <chrono>
#include <thread>

#include "Win32/Cursor.h"

#include <cstring>
#include <memory>
#include <set>

namespace {
struct WindowState {
    std::unique_ptr<WindowStub> main;
    // Held by pointer because an HWND is the stub's address: growing the vector moves the owners,
    // not the windows.
    std::vector<std::unique_ptr<WindowStub>> foreign;
    int desktopWidth = 1920;
    int desktopHeight = 1080;
    bool clipped = false;
    RECT clipRect{0, 0, 0, 0};
    int clipCalls = 0;
    bool clipFails = false;
    int cursorCount = 0;
    POINT cursor{0, 0};
    std::set<int> keysDown;
    std::set<int> keysToggled;
    // Needed beside focus, since a null focus alone could mean either never moved or moved to
    // another program.
    bool focusMoved = false;  // SetFocus was called since the last reset
    HWND focus = nullptr;
    std::vector<Win32Window::HookRecord> hooks;
    Win32Window::SystemSettings settings;
    HWND foreground = nullptr;
    std::vector<int> showCommands;
};
// The state is built on first use, so it can also be reached while other static objects are being
// initialised.
WindowState& TheWindowState() {
    static WindowState s;
    return s;
}
}  // namespace

BOOL IsIconic(HWND window) { return window && window->minimized ? TRUE : FALSE; }

BOOL ShowWindow(HWND window, int command) {
    // Recorded before the window check, so calls with a null or destroyed window count too.
    TheWindowState().showCommands.push_back(command);
    if (!IsWindow(window)) return FALSE;
    // No separate visible flag exists: a window counts as visible unless minimised, and SW_HIDE
    // changes nothing but the record.
    const BOOL wasVisible = window->minimized ? FALSE : TRUE;
    if (command == SW_MINIMIZE) window->minimized = true;
    if (command == SW_RESTORE || command == SW_SHOWNORMAL || command == SW_SHOW) window->minimized = false;
    return wasVisible;
}

BOOL SetForegroundWindow(HWND window) {
    if (!IsWindow(window)) return FALSE;
    TheWindowState().foreground = window;
    return TRUE;
}

HWND FindWindowA(LPCSTR, LPCSTR title) {
    if (!title) return nullptr;
    // Windows are searched in order of creation, so the oldest living one wins among equal titles.
    // The main window is not searched.
    for (const auto& w : TheWindowState().foreign)
        if (!w->destroyed && w->title == title) return w.get();
    return nullptr;
}

// Compares addresses and reads a stub only after finding it in the list, so a handle whose stub
// has been freed is not dereferenced.
BOOL IsWindow(HWND window) {
    if (!window) return FALSE;
    auto& s = TheWindowState();
    if (window == s.main.get()) return TRUE;
    for (const auto& w : s.foreign)
        if (w.get() == window) return w->destroyed ? FALSE : TRUE;
    return FALSE;
}

// The return value tells whether the message was delivered, and the window's answer goes to
// result. An answer of 0 therefore still returns 1.
LRESULT SendMessageTimeoutA(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT flags, UINT timeoutMs,
                            ULONG_PTR* result) {
    if (result) *result = 0;
    if (!IsWindow(window)) return 0;
    // Runs before hung and answerDelayMs are read, so the callback can still change how this send
    // ends.
    if (window->onTimedSend) window->onTimedSend(window->onTimedSendContext, timeoutMs);
    if (window->hung) {
        if (!(flags & SMTO_ABORTIFHUNG)) std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
        return 0;
    }
    // With a limit of 100 ms, a delay of 200 waits 100 and gives up, while a delay of exactly 100
    // waits and delivers.
    if (window->answerDelayMs > timeoutMs) {
        std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
        return 0;
    }
    if (window->answerDelayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(window->answerDelayMs));
    const LRESULT answer = SendMessageA(window, message, wParam, lParam);
    if (result) *result = static_cast<ULONG_PTR>(answer);
    return 1;
}

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!window || !IsWindow(window)) return 0;
    // Recorded ahead of the special cases and the procedure, so messages that the procedure sends
    // in turn appear after this one.
    window->sent.push_back({message, wParam, lParam});
    if (message == WM_COPYDATA && lParam != 0) {
        const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        const auto* bytes = static_cast<const unsigned char*>(copy->lpData);
        // The bytes are copied because the sender's record need only last for the call;
        // SendCopyData keeps its own on the stack. The lParam stored in sent is just the old
        // address and must not be followed later.
        window->copyData.push_back(
            {copy->dwData, copy->cbData,
             bytes ? std::vector<unsigned char>(bytes, bytes + copy->cbData) : std::vector<unsigned char>()});
    }
    // Handled completely here: the procedure does not see WM_SETICON, and the sender gets the icon
    // that was replaced. Any wParam other than ICON_BIG selects the small icon.
    if (message == WM_SETICON) {
        HICON prev = wParam == ICON_BIG ? window->bigIcon : window->smallIcon;
        (wParam == ICON_BIG ? window->bigIcon : window->smallIcon) = reinterpret_cast<HICON>(lParam);
        return reinterpret_cast<LRESULT>(prev);
    }
    return window->proc ? window->proc(window, message, wParam, lParam) : 0;
}

int GetSystemMetrics(int index) {
    if (index == SM_CXSCREEN) return TheWindowState().desktopWidth;
    if (index == SM_CYSCREEN) return TheWindowState().desktopHeight;
    return 0;
}

HANDLE LoadImageA(HINSTANCE, LPCSTR name, UINT type, int, int, UINT) {
    // Icons are resources of the executable; a non-null handle stands for one.
    if (type != IMAGE_ICON) return nullptr;
    // The name pointer itself is the handle, so it may be a number from MAKEINTRESOURCEA and must
    // not be read as text.
    return const_cast<char*>(name);
}

BOOL ClipCursor(const RECT* rect) {
    auto& s = TheWindowState();
    // Counted before the failure check, so refused calls show up in ClipCursorCallCount.
    ++s.clipCalls;
    if (s.clipFails) return FALSE;
    // A null rectangle releases the cursor and leaves an all-zero clipRect; clipped tells that
    // apart from a real empty rectangle.
    s.clipped = rect != nullptr;
    s.clipRect = rect ? *rect : RECT{0, 0, 0, 0};
    return TRUE;
}

BOOL GetCursorPos(POINT* point) {
    if (!point) return FALSE;
    *point = TheWindowState().cursor;
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    TheWindowState().cursor = POINT{x, y};
    return TRUE;
}

// Returns the count after the change. Starting from 0, two hides give -2, and it takes two shows
// to make the cursor visible again.
int ShowCursor(BOOL show) { return show ? ++TheWindowState().cursorCount : --TheWindowState().cursorCount; }

BOOL GetWindowRect(HWND window, RECT* rect) {
    if (!window || !rect) return FALSE;
    *rect = window->rect;
    return TRUE;
}

BOOL PtInRect(const RECT* rect, POINT point) {
    // The left and top edges belong to the rectangle, the right and bottom do not: with left 0 and
    // right 1280, x = 1279 is inside and 1280 is outside. An empty rectangle contains no point.
    return rect && point.x >= rect->left && point.x < rect->right && point.y >= rect->top && point.y < rect->bottom
               ? TRUE
               : FALSE;
}

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!window || !IsWindow(window)) return FALSE;
    // Nothing takes messages off this queue here, so at 256 entries the oldest is dropped to make
    // room.
    if (window->posted.size() >= 256) window->posted.erase(window->posted.begin());  // bounded
    window->posted.push_back({message, wParam, lParam});
    return TRUE;
}

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM, LPARAM) {
    if (!window) return 0;
    return message == WM_NCHITTEST ? window->hitTestAnswer : 0;
}

BOOL GetClientRect(HWND window, RECT* rect) {
    // The origin is always 0,0, so right and bottom are the size: a client area of {100, 50, 1380,
    // 770} gives {0, 0, 1280, 720}.
    if (!window || !rect) return FALSE;
    *rect = RECT{0, 0, window->client.right - window->client.left, window->client.bottom - window->client.top};
    return TRUE;
}

BOOL ClientToScreen(HWND window, POINT* point) {
    if (!window || !point) return FALSE;
    // Shifts the point in place: with the client area at 100,50, the client point 10,20 becomes
    // 110,70.
    point->x += window->client.left;
    point->y += window->client.top;
    return TRUE;
}

short GetAsyncKeyState(int key) {
    return TheWindowState().keysDown.count(key) ? static_cast<short>(0x8000) : static_cast<short>(0);
}
short GetKeyState(int key) {
    const auto& s = TheWindowState();
    // The two bits are independent. A key that is both down and toggled gives 0x8001, which is
    // negative as a short, so a test for < 0 finds the pressed key.
    return static_cast<short>((s.keysDown.count(key) ? 0x8000 : 0) | (s.keysToggled.count(key) ? 0x1 : 0));
}
BOOL ReleaseCapture() { return TRUE; }
BOOL SetProcessDPIAware() { return TRUE; }

HHOOK SetWindowsHookExA(int idHook, HOOKPROC proc, HINSTANCE, DWORD) {
    auto& hooks = TheWindowState().hooks;
    hooks.push_back({idHook, proc, true});
    // The handle is the record's position counted from 1, so the first hook does not get a null
    // handle. The procedure is only stored; a test reaches it through Hooks.
    return reinterpret_cast<HHOOK>(hooks.size());
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
    auto index = reinterpret_cast<std::uintptr_t>(hook);
    auto& hooks = TheWindowState().hooks;
    if (index == 0 || index > hooks.size() || !hooks[index - 1].installed) return FALSE;
    // The record is marked and not erased, because erasing it would shift the positions that later
    // handles stand for. A second unhook of the same handle finds the mark and returns FALSE.
    hooks[index - 1].installed = false;
    return TRUE;
}

LRESULT CallNextHookEx(HHOOK, int, WPARAM, LPARAM) { return 0; }

BOOL SystemParametersInfoA(UINT action, UINT uiParam, void* pvParam, UINT winIni) {
    auto& s = TheWindowState().settings;
    // Called only by the SPI_SET cases once the value is stored, so reads and rejected calls leave
    // the counters alone.
    auto noteSet = [&] {
        ++s.setCalls;
        s.lastUpdateFlags = winIni;
        if (winIni & SPIF_UPDATEINIFILE) ++s.profileWrites;
    };
    switch (action) {
    case SPI_GETMOUSESPEED:
        if (!pvParam) return FALSE;
        *static_cast<int*>(pvParam) = s.mouseSpeed;
        return TRUE;
    case SPI_SETMOUSESPEED:
        // The new speed travels in the pointer argument itself, whereas SPI_GETMOUSESPEED writes
        // through the pointer. A null pointer here means speed 0.
        s.mouseSpeed = static_cast<int>(reinterpret_cast<std::intptr_t>(pvParam));
        noteSet();
        return TRUE;
    case SPI_GETSTICKYKEYS:
        if (!pvParam) return FALSE;
        // Copies the whole record, cbSize included, so the caller's buffer must hold a full
        // STICKYKEYS; its size is not checked. The toggle and filter cases work the same way.
        std::memcpy(pvParam, &s.sticky, sizeof(s.sticky));
        return TRUE;
    case SPI_SETSTICKYKEYS:
        if (!pvParam) return FALSE;
        std::memcpy(&s.sticky, pvParam, sizeof(s.sticky));
        noteSet();
        return TRUE;
    case SPI_GETTOGGLEKEYS:
        if (!pvParam) return FALSE;
        std::memcpy(pvParam, &s.toggle, sizeof(s.toggle));
        return TRUE;
    case SPI_SETTOGGLEKEYS:
        if (!pvParam) return FALSE;
        std::memcpy(&s.toggle, pvParam, sizeof(s.toggle));
        noteSet();
        return TRUE;
    case SPI_GETFILTERKEYS:
        if (!pvParam) return FALSE;
        std::memcpy(pvParam, &s.filter, sizeof(s.filter));
        return TRUE;
    case SPI_SETFILTERKEYS:
        if (!pvParam) return FALSE;
        std::memcpy(&s.filter, pvParam, sizeof(s.filter));
        noteSet();
        return TRUE;
    default:
        (void)uiParam;
        return FALSE;
    }
}

HWND GetFocus() {
    auto& s = TheWindowState();
    // Follows the main window as it is created and destroyed, until SetFocus fixes the answer.
    return s.focusMoved ? s.focus : s.main.get();
}

HWND SetFocus(HWND window) {
    // Must be read before focusMoved is set, or the first call would return the stored null
    // instead of the main window.
    HWND before = GetFocus();
    auto& s = TheWindowState();
    s.focusMoved = true;
    s.focus = window;
    return before;
}

namespace Win32Window {
HWND CreateMainWindow(const char* title) {
    auto& s = TheWindowState();
    // The new stub is allocated before the previous one is freed, so the new handle differs from
    // the one it replaces, which stops being a window.
    s.main = std::make_unique<WindowStub>();
    s.main->title = title ? title : "";
    return s.main.get();
}
void DestroyMainWindow() { TheWindowState().main.reset(); }
HWND CreateForeignWindow(const char* title) {
    auto& s = TheWindowState();
    s.foreign.push_back(std::make_unique<WindowStub>());
    s.foreign.back()->title = title ? title : "";
    return s.foreign.back().get();
}
void DestroyForeignWindow(HWND window) {
    for (const auto& w : TheWindowState().foreign)
        if (w.get() == window) w->destroyed = true;
}
LRESULT SendCopyData(HWND to, HWND from, ULONG_PTR number, const void* data, DWORD size) {
    COPYDATASTRUCT copy{number, size, const_cast<void*>(data)};
    return SendMessageA(to, WM_COPYDATA, reinterpret_cast<WPARAM>(from), reinterpret_cast<LPARAM>(&copy));
}
HWND MainWindow() { return TheWindowState().main.get(); }
void SetDesktopSize(int width, int height) {
    TheWindowState().desktopWidth = width;
    TheWindowState().desktopHeight = height;
}
bool IsCursorClipped() { return TheWindowState().clipped; }
RECT ClippedRect() { return TheWindowState().clipRect; }
int ClipCursorCallCount() { return TheWindowState().clipCalls; }
void FailClipCursor(bool fail) { TheWindowState().clipFails = fail; }
int CursorDisplayCount() { return TheWindowState().cursorCount; }
void SetKeyDown(int key, bool down) {
    if (down)
        TheWindowState().keysDown.insert(key);
    else
        TheWindowState().keysDown.erase(key);
}
void SetKeyToggled(int key, bool on) {
    if (on)
        TheWindowState().keysToggled.insert(key);
    else
        TheWindowState().keysToggled.erase(key);
}
const std::vector<HookRecord>& Hooks() { return TheWindowState().hooks; }
// Hands out the live record, so a test can change a setting directly without raising setCalls.
SystemSettings& Settings() { return TheWindowState().settings; }
HWND ForegroundWindow() { return TheWindowState().foreground; }
int ShowWindowCalls() { return static_cast<int>(TheWindowState().showCommands.size()); }

int ShowWindowCount(int command) {
    int n = 0;
    for (int c : TheWindowState().showCommands) n += c == command ? 1 : 0;
    return n;
}
void ResetAll() {
    auto& s = TheWindowState();
    s.foreground = nullptr;
    s.showCommands.clear();
    s.main.reset();
    s.foreign.clear();
    s.desktopWidth = 1920;
    s.desktopHeight = 1080;
    s.clipped = false;
    s.clipRect = RECT{0, 0, 0, 0};
    s.clipCalls = 0;
    s.clipFails = false;
    s.cursorCount = 0;
    s.cursor = POINT{0, 0};
    s.keysDown.clear();
    s.keysToggled.clear();
    s.focusMoved = false;
    s.focus = nullptr;
    // Handle numbering starts again at 1, so a hook handle kept from before could match a new
    // hook.
    s.hooks.clear();
    s.settings = SystemSettings{};
    Win32Cursor::ResetAll();
    Win32Ime::ResetAll();
}
}  // namespace Win32Window
