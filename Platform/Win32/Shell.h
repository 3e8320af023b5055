#pragma once
// The shell and COM calls the client makes to open web pages: starting a
// program through the shell with a full request record, COM's initialise and
// release (counted), and the shell's collection of open browser windows,
// which tests fill with (location name, window) pairs. Nothing is started:
// every start is recorded in the shell journal (Win32/Process.h) and answers
// success unless a test makes the starts fail.
#include <cstddef>
#include <string>
#include <vector>

#include "Win32/ComTypes.h"
#include "Win32/Window.h"

constexpr ULONG SEE_MASK_NOCLOSEPROCESS = 0x00000040;
constexpr ULONG SEE_MASK_WAITFORINPUTIDLE = 0x02000000;

struct SHELLEXECUTEINFOA {
    DWORD cbSize;
    ULONG fMask;
    HWND hwnd;
    LPCSTR lpVerb;
    LPCSTR lpFile;
    LPCSTR lpParameters;
    LPCSTR lpDirectory;
    int nShow;
    HINSTANCE hInstApp;
    HANDLE hProcess;
};
// Records the request (function "ShellExecuteExA", with its mask); TRUE and
// hInstApp above 32, or FALSE with hInstApp 2 while starts are made to fail.
// A successful start with SEE_MASK_NOCLOSEPROCESS hands out a process handle
// (counted by Win32Process::LiveProcessHandles) that the caller closes.
BOOL ShellExecuteExA(SHELLEXECUTEINFOA* info);

HRESULT CoInitialize(void* reserved);
void CoUninitialize();

// The window of a browser, as the shell's collection hands it out.
class IWebBrowser2 : public IUnknown {
public:
    virtual HRESULT get_LocationName(std::wstring* name) = 0;
    virtual HRESULT get_HWND(HWND* window) = 0;

protected:
    ~IWebBrowser2() = default;
};
// The shell's open browser windows.
class IShellWindows : public IUnknown {
public:
    virtual HRESULT get_Count(long* count) = 0;
    // The browser at an index (AddRef'd), E_FAIL outside the collection.
    virtual HRESULT Item(long index, IWebBrowser2** browser) = 0;

protected:
    ~IShellWindows() = default;
};
inline constexpr GUID CLSID_ShellWindows = {0x9BA05972, 0xF6A8, 0x11CF, {0xA4, 0x42, 0x00, 0xA0, 0xC9, 0x0A, 0x8F, 0x39}};
inline constexpr GUID IID_IShellWindows = {0x85CB6900, 0x4D95, 0x11CF, {0x96, 0x0C, 0x00, 0x80, 0xC7, 0xF4, 0xEE, 0x85}};
constexpr DWORD CLSCTX_ALL = 0x17;
// The one COM class factory of the stand-ins (Sound/MMDeviceApi.cpp) also
// makes the shell-windows collection; it fails while tests make it, and
// always before CoInitialize.
HRESULT CoCreateInstance(REFCLSID classId, IUnknown* outer, DWORD context, REFIID interfaceId, void** object);

// The folder browser. Nothing is shown: the browser answers at once with
// the choice a test set (a cancel unless set) and records each request.
constexpr UINT BIF_RETURNONLYFSDIRS = 0x0001;
struct ITEMIDLIST_STUB;
using LPITEMIDLIST = ITEMIDLIST_STUB*;
using PCIDLIST_ABSOLUTE = const ITEMIDLIST_STUB*;
struct BROWSEINFOA {
    HWND hwndOwner;
    PCIDLIST_ABSOLUTE pidlRoot;
    LPSTR pszDisplayName;  // MAX_PATH bytes
    LPCSTR lpszTitle;
    UINT ulFlags;
    void* lpfn;
    LPARAM lParam;
    int iImage;
};
// The chosen folder's item list (null: cancelled); its folder name goes
// into pszDisplayName.
LPITEMIDLIST SHBrowseForFolderA(BROWSEINFOA* info);
// The path of an item list into a MAX_PATH buffer; FALSE for a null list.
BOOL SHGetPathFromIDListA(PCIDLIST_ABSOLUTE list, LPSTR path);
// Frees an item list the browser handed out.
void CoTaskMemFree(void* memory);

namespace Win32Shell {
// The folder the next browsers choose ("" picks a folder whose path is
// empty); CancelFolderChoice makes them cancel (the default).
void SetFolderChoice(const std::string& path);
void CancelFolderChoice();
struct FolderBrowse {
    std::string title;
    UINT flags;
    HWND owner;
};
const std::vector<FolderBrowse>& FolderBrowses();
// Item lists handed out and not freed.
int LiveItemLists();
// The collection CoCreateInstance hands out for CLSID_ShellWindows.
HRESULT CreateShellWindows(REFIID interfaceId, void** object);
// Makes every later ShellExecuteExA fail, or succeed again.
void FailShellExecute(bool fail = true);
// Makes the shell-windows collection fail to be created, or not.
void FailShellWindows(bool fail = true);
// A browser window shown in the shell's collection under a location name;
// the window is usually one of Win32Window::CreateForeignWindow. Removing it
// takes it out of the collection again.
void AddBrowserWindow(const std::wstring& locationName, HWND window);
void RemoveBrowserWindow(HWND window);
// CoInitialize calls, CoUninitialize calls and COM objects not released.
int ComInitialiseCount();
int ComReleaseCount();
int LiveComObjects();
void ResetAll();
}  // namespace Win32Shell
