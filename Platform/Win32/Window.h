#pragma once
// The main window and the system settings the client touches. There is no
// real window: the engine creates one WindowStub whose state (minimised,
// icons, messages sent to it) tests can read and set.
#include <string>
#include <vector>

#include "Win32/WinTypes.h"

struct RECT {
    LONG left, top, right, bottom;
};
struct POINT {
    LONG x, y;
};

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

// The record of WM_COPYDATA.
struct COPYDATASTRUCT {
    ULONG_PTR dwData;
    DWORD cbData;
    void* lpData;
};

struct WindowStub {
    std::string title;
    // The window's message procedure (the engine installs the main
    // window's); null: messages are only recorded.
    WNDPROC proc = nullptr;
    // WM_COPYDATA messages the window received: number, size and bytes.
    struct CopyData {
        ULONG_PTR number;
        DWORD size;
        std::vector<unsigned char> bytes;
    };
    std::vector<CopyData> copyData;
    // A window of another program that no longer takes messages.
    bool hung = false;
    // A window of another program that takes this long to take a sent
    // message (busy, not yet hung); a send with a shorter limit gives up
    // after its limit.
    unsigned answerDelayMs = 0;
    // Called on the sending thread when a timed send reaches the window,
    // with the send's time limit, before anything is delivered: a test
    // holds the other program there (its answer delay runs after it).
    void (*onTimedSend)(void* context, UINT timeoutMs) = nullptr;
    void* onTimedSendContext = nullptr;
    bool destroyed = false;
    bool minimized = false;
    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;
    struct SentMessage {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<SentMessage> sent;
    // Messages posted to the window (PostMessageA), oldest first.
    std::vector<SentMessage> posted;
    // What DefWindowProcA answers to WM_NCHITTEST.
    LRESULT hitTestAnswer = HTCLIENT;
    // The window rectangle and the client area, both in screen coordinates.
    RECT rect{0, 0, 1280, 720};
    RECT client{0, 0, 1280, 720};
};

BOOL IsIconic(HWND window);
// Window show commands: minimising sets the window's minimised flag, the
// restoring and showing commands clear it; every call is counted.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_RESTORE = 9;
BOOL ShowWindow(HWND window, int command);
// Makes a window the active one (recorded: Win32Window::ForegroundWindow).
BOOL SetForegroundWindow(HWND window);
// The first window of another program that exists and carries that title
// (the class name is not compared); null when there is none.
HWND FindWindowA(LPCSTR className, LPCSTR title);
// True for the main window and the other programs' windows that exist.
BOOL IsWindow(HWND window);
// Records the message on the window and hands it to its procedure.
LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
constexpr UINT SMTO_ABORTIFHUNG = 0x0002;
// The same with a time limit: 0 (and nothing delivered) when the window is
// gone, at once for a hung one with SMTO_ABORTIFHUNG (after the limit
// without it), and after the limit for one whose answer delay exceeds it;
// otherwise delivered after the window's answer delay. The wait is real.
LRESULT SendMessageTimeoutA(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT flags, UINT timeoutMs,
                            ULONG_PTR* result);

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
int GetSystemMetrics(int index);

constexpr UINT IMAGE_ICON = 1;
HANDLE LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int cx, int cy, UINT flags);
inline LPCSTR MAKEINTRESOURCEA(int id) { return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(id)); }

BOOL ClipCursor(const RECT* rect);
BOOL ReleaseCapture();

// The mouse cursor: position, display count (shown while it is 0 or more)
// and the window rectangles the cursor is clipped to.
BOOL GetCursorPos(POINT* point);
BOOL SetCursorPos(int x, int y);
int ShowCursor(BOOL show);
BOOL GetWindowRect(HWND window, RECT* rect);
BOOL GetClientRect(HWND window, RECT* rect);
BOOL PtInRect(const RECT* rect, POINT point);
// Records the message on the window (WindowStub::posted); nothing runs.
BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The default handling: WM_NCHITTEST answers the window's hitTestAnswer,
// every other message 0.
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL ClientToScreen(HWND window, POINT* point);
// The window with the keyboard focus: the main window while it exists,
// unless the focus was moved (SetFocus; null: another program has it).
HWND GetFocus();
// Moves the keyboard focus; returns the window that had it.
HWND SetFocus(HWND window);

// Asynchronous key state: the high bit is set while the key is down.
constexpr int VK_LBUTTON = 0x01;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_CAPITAL = 0x14;
short GetAsyncKeyState(int key);
// Key state: the high bit while the key is down, the low bit while a toggle
// key (caps lock) is on.
short GetKeyState(int key);
BOOL SetProcessDPIAware();

// Low-level keyboard hook.
constexpr int WH_KEYBOARD_LL = 13;
using HOOKPROC = LRESULT (*)(int, WPARAM, LPARAM);
HHOOK SetWindowsHookExA(int idHook, HOOKPROC proc, HINSTANCE module, DWORD threadId);
BOOL UnhookWindowsHookEx(HHOOK hook);
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);

// System parameters: mouse speed and the accessibility-key records.
constexpr UINT SPI_GETFILTERKEYS = 0x0032;
constexpr UINT SPI_SETFILTERKEYS = 0x0033;
constexpr UINT SPI_GETTOGGLEKEYS = 0x0034;
constexpr UINT SPI_SETTOGGLEKEYS = 0x0035;
constexpr UINT SPI_GETSTICKYKEYS = 0x003A;
constexpr UINT SPI_SETSTICKYKEYS = 0x003B;
constexpr UINT SPI_GETMOUSESPEED = 0x0070;
constexpr UINT SPI_SETMOUSESPEED = 0x0071;
constexpr UINT SPIF_UPDATEINIFILE = 0x1;
constexpr UINT SPIF_SENDCHANGE = 0x2;

struct STICKYKEYS {
    UINT cbSize;
    DWORD dwFlags;
};
struct TOGGLEKEYS {
    UINT cbSize;
    DWORD dwFlags;
};
struct FILTERKEYS {
    UINT cbSize;
    DWORD dwFlags;
    DWORD iWaitMSec;
    DWORD iDelayMSec;
    DWORD iRepeatMSec;
    DWORD iBounceMSec;
};
BOOL SystemParametersInfoA(UINT action, UINT uiParam, void* pvParam, UINT winIni);

namespace Win32Window {
HWND CreateMainWindow(const char* title);
void DestroyMainWindow();
HWND MainWindow();
// A window of another program on the same desktop; it lives until ResetAll,
// DestroyForeignWindow only makes it stop being a window.
HWND CreateForeignWindow(const char* title);
void DestroyForeignWindow(HWND window);
// Another program's window sends WM_COPYDATA to `to`, as SendMessageA does.
LRESULT SendCopyData(HWND to, HWND from, ULONG_PTR number, const void* data, DWORD size);
void SetDesktopSize(int width, int height);
// The clip rectangle last applied, or none.
bool IsCursorClipped();
RECT ClippedRect();
int ClipCursorCallCount();
// Makes every later ClipCursor fail (FALSE, the clip unchanged; the call is
// still counted), or succeed again.
void FailClipCursor(bool fail = true);
int CursorDisplayCount();
// Presses or releases a key for GetAsyncKeyState.
void SetKeyDown(int key, bool down);
// Turns a toggle key (VK_CAPITAL) on or off for GetKeyState.
void SetKeyToggled(int key, bool on);
struct HookRecord {
    int idHook;
    HOOKPROC proc;
    bool installed;
};
const std::vector<HookRecord>& Hooks();
// The system-wide settings as SystemParametersInfoA sees them.
struct SystemSettings {
    int mouseSpeed = 10;
    STICKYKEYS sticky{sizeof(STICKYKEYS), 0x1FE};
    TOGGLEKEYS toggle{sizeof(TOGGLEKEYS), 0x1E};
    FILTERKEYS filter{sizeof(FILTERKEYS), 0x7E, 1000, 500, 500, 0};
    int setCalls = 0;
    // The update flags of the last setting written, and how many writes
    // asked for the user's profile to be updated (SPIF_UPDATEINIFILE).
    UINT lastUpdateFlags = 0;
    int profileWrites = 0;
};
SystemSettings& Settings();
// The window SetForegroundWindow made active last (null: none since the
// reset) and how many ShowWindow calls were made with each command.
HWND ForegroundWindow();
int ShowWindowCount(int command);
// Every ShowWindow call since the reset, whatever its command.
int ShowWindowCalls();
void ResetAll();
}  // namespace Win32Window
