/*
 * Imitates shell calls in memory: program starts, the folder dialog and the list of open browser
 * windows. One ShellState holds both the answers a test prepares through Win32Shell and the counts
 * and records it reads back afterwards. A start launches nothing and goes to the journal of
 * Win32/Process.h. Browser windows are reached through CreateShellWindows, which needs an open
 * CoInitialize, then get_Count and Item; the objects handed out stay counted until their last
 * Release.
 */
#include "Win32/Shell.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Win32/Process.h"

namespace {

struct BrowserEntry {
    std::wstring locationName;
    HWND window;
};

struct ShellState {
    bool failExecute = false;
    bool failWindows = false;
    int initialised = 0;
    int released = 0;
    int live = 0;
    std::vector<BrowserEntry> browsers;
    // Kept apart from the folder text, so that even an empty path can be a choice.
    bool folderChosen = false;
    std::string folder;
    std::vector<Win32Shell::FolderBrowse> folderBrowses;
    int liveItemLists = 0;
};
ShellState& TheShellState() {
    static ShellState s;
    return s;
}

// Counts itself among the live COM objects until its last release.
class ShellComObject {
protected:
    ShellComObject() { ++TheShellState().live; }
    virtual ~ShellComObject() { --TheShellState().live; }
    unsigned long AddRefCount() { return ++m_refs; }
    unsigned long ReleaseCount() {
        // The count is copied first because m_refs is gone once the object deletes itself.
        const unsigned long left = --m_refs;
        if (left == 0) delete this;
        return left;
    }

private:
    // Starts at 1: the creator holds the first reference, so one Release without an AddRef
    // destroys the object.
    unsigned long m_refs = 1;
};

class StubWebBrowser final : public IWebBrowser2, private ShellComObject {
public:
    explicit StubWebBrowser(BrowserEntry entry) : m_entry(std::move(entry)) {}
    HRESULT QueryInterface(REFIID, void** object) override {
        if (object) *object = nullptr;
        return E_NOINTERFACE;
    }
    unsigned long AddRef() override { return AddRefCount(); }
    unsigned long Release() override { return ReleaseCount(); }
    HRESULT get_LocationName(std::wstring* name) override {
        if (!name) return E_FAIL;
        *name = m_entry.locationName;
        return S_OK;
    }
    HRESULT get_HWND(HWND* window) override {
        if (!window) return E_FAIL;
        *window = m_entry.window;
        return S_OK;
    }

private:
    // A copy of the list's entry, so the object still answers after RemoveBrowserWindow or
    // ResetAll.
    BrowserEntry m_entry;
};

class StubShellWindows final : public IShellWindows, private ShellComObject {
public:
    HRESULT QueryInterface(REFIID, void** object) override {
        if (object) *object = nullptr;
        return E_NOINTERFACE;
    }
    unsigned long AddRef() override { return AddRefCount(); }
    unsigned long Release() override { return ReleaseCount(); }
    HRESULT get_Count(long* count) override {
        if (!count) return E_FAIL;
        *count = static_cast<long>(TheShellState().browsers.size());
        return S_OK;
    }
    HRESULT Item(long index, IWebBrowser2** browser) override {
        if (!browser) return E_FAIL;
        *browser = nullptr;
        const auto& list = TheShellState().browsers;
        // The index is checked against the list as it is now. With windows 0 to 2 counted and one
        // removed since, Item(2) fails and leaves the caller's pointer null.
        if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return E_FAIL;
        *browser = new StubWebBrowser(list[static_cast<std::size_t>(index)]);
        return S_OK;
    }
};

}  // namespace

BOOL ShellExecuteExA(SHELLEXECUTEINFOA* info) {
    if (!info) return FALSE;
    const bool fail = TheShellState().failExecute;
    // By the Windows convention a value above 32 means success, so 42 reads as started and 2 as
    // failed.
    info->hInstApp = reinterpret_cast<HINSTANCE>(static_cast<std::intptr_t>(fail ? 2 : 42));
    // A start asked to keep its process hands out a handle the caller
    // closes.
    info->hProcess = !fail && (info->fMask & SEE_MASK_NOCLOSEPROCESS) ? Win32Process::NewShellProcessHandle() : nullptr;
    // Failed requests are recorded too, with result 2. The process id is 0 because no real process
    // runs.
    Win32Process::RecordShellCall({"ShellExecuteExA", info->lpVerb ? info->lpVerb : "",
                                   info->lpFile ? info->lpFile : "", info->lpParameters ? info->lpParameters : "",
                                   info->nShow, fail ? 2 : 42, 0, info->fMask});
    return fail ? FALSE : TRUE;
}

// The item list of a chosen folder: its path.
struct ITEMIDLIST_STUB {
    std::string path;
};

LPITEMIDLIST SHBrowseForFolderA(BROWSEINFOA* info) {
    if (!info) return nullptr;
    ShellState& s = TheShellState();
    // Recorded before the choice is looked at, so a cancelled dialog also appears in
    // FolderBrowses.
    s.folderBrowses.push_back({info->lpszTitle ? info->lpszTitle : "", info->ulFlags, info->hwndOwner});
    if (!s.folderChosen) return nullptr;
    if (info->pszDisplayName) {
        // The display name is the part after the last separator of either kind: "C:\Games\Client"
        // gives "Client", and a path ending in a separator gives an empty name.
        const std::size_t slash = s.folder.find_last_of("\\/");
        const std::string name = slash == std::string::npos ? s.folder : s.folder.substr(slash + 1);
        const std::size_t n = std::min(name.size(), static_cast<std::size_t>(MAX_PATH - 1));
        std::memcpy(info->pszDisplayName, name.data(), n);
        info->pszDisplayName[n] = '\0';
    }
    // The caller owns the list and gives it back through CoTaskMemFree, which lowers this count.
    ++s.liveItemLists;
    return new ITEMIDLIST_STUB{s.folder};
}

BOOL SHGetPathFromIDListA(PCIDLIST_ABSOLUTE list, LPSTR path) {
    if (!list || !path) return FALSE;
    // Longer paths are cut to MAX_PATH - 1 characters to leave room for the NUL, so the caller's
    // buffer must hold MAX_PATH bytes.
    const std::size_t n = std::min(list->path.size(), static_cast<std::size_t>(MAX_PATH - 1));
    std::memcpy(path, list->path.data(), n);
    path[n] = '\0';
    return TRUE;
}

// The memory must be a list from SHBrowseForFolderA: it is deleted as that type, which also frees
// its string.
void CoTaskMemFree(void* memory) {
    if (!memory) return;
    // Only item lists are handed out by these stand-ins.
    delete static_cast<ITEMIDLIST_STUB*>(memory);
    --TheShellState().liveItemLists;
}

HRESULT CoInitialize(void*) {
    ++TheShellState().initialised;
    return S_OK;
}

// Counted separately instead of lowering initialised, so both totals can be read afterwards.
void CoUninitialize() { ++TheShellState().released; }

namespace Win32Shell {
HRESULT CreateShellWindows(REFIID interfaceId, void** object) {
    if (!object) return E_FAIL;
    *object = nullptr;
    if (!(interfaceId == IID_IShellWindows)) return E_NOINTERFACE;
    const ShellState& s = TheShellState();
    // COM counts as open only while initialisations outnumber releases: after one of each, 1 <= 1
    // refuses the object.
    if (s.failWindows || s.initialised <= s.released) return E_FAIL;
    *object = static_cast<IShellWindows*>(new StubShellWindows);
    return S_OK;
}
void FailShellExecute(bool fail) { TheShellState().failExecute = fail; }
void FailShellWindows(bool fail) { TheShellState().failWindows = fail; }
void AddBrowserWindow(const std::wstring& locationName, HWND window) {
    TheShellState().browsers.push_back({locationName, window});
}
void RemoveBrowserWindow(HWND window) {
    auto& list = TheShellState().browsers;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const BrowserEntry& e) { return e.window == window; }),
               list.end());
}
void SetFolderChoice(const std::string& path) {
    // The choice stays for every later browse until CancelFolderChoice or ResetAll.
    TheShellState().folderChosen = true;
    TheShellState().folder = path;
}
void CancelFolderChoice() {
    TheShellState().folderChosen = false;
    TheShellState().folder.clear();
}
const std::vector<FolderBrowse>& FolderBrowses() { return TheShellState().folderBrowses; }
int LiveItemLists() { return TheShellState().liveItemLists; }
int ComInitialiseCount() { return TheShellState().initialised; }
int ComReleaseCount() { return TheShellState().released; }
int LiveComObjects() { return TheShellState().live; }
// The counts of live objects and item lists are not reset: those still held lower them when
// released, and a zeroed count would then go negative.
void ResetAll() {
    ShellState& s = TheShellState();
    s.failExecute = false;
    s.failWindows = false;
    s.initialised = 0;
    s.released = 0;
    s.browsers.clear();
    s.folderChosen = false;
    s.folder.clear();
    s.folderBrowses.clear();
}
}  // namespace Win32Shell
