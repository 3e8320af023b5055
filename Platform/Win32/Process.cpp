/*
 * Carries out process, handle, directory and file calls with POSIX functions and the /proc file
 * system. Snapshots and opened processes are heap objects registered in a mutex-guarded set, and a
 * handle is resolved through that set before it is used. WinExec really starts a program and
 * remembers its pid until it is reaped, while ShellExecuteA only writes to the journal. Snapshot
 * creation, StartedProcesses and TerminateProcess do the reaping, so ended children do not linger
 * as zombies past those calls.
 */
#include "Win32/Process.h"
#include "Win32/Window.h"

#include <dirent.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_set>

#include "Win32/PathUtil.h"

extern char** environ;

namespace {

// Handles this stand-in hands out are its own objects, kept in a set: a value
// that is not one of them (an icon, a window, a handle closed before) is
// refused by every function, never read or deleted.
struct HandleObject {
    // Tells AsSnapshot and AsProcess which derived type the object has, which their static_cast
    // relies on.
    enum Kind { Snapshot, Process } kind;
    explicit HandleObject(Kind k);
    // Virtual because CloseHandle deletes through the base pointer and a snapshot's entries must
    // be freed with it.
    virtual ~HandleObject();
};

std::mutex& HandleMutex() {
    static std::mutex m;
    return m;
}
std::unordered_set<const HandleObject*>& LiveHandles() {
    static std::unordered_set<const HandleObject*> live;
    return live;
}

// Registration happens in the base constructor and removal in the base destructor, so the set
// follows the lifetime of each object without any work in the derived types.
HandleObject::HandleObject(Kind k) : kind(k) {
    std::lock_guard<std::mutex> lock(HandleMutex());
    LiveHandles().insert(this);
}

HandleObject::~HandleObject() {
    std::lock_guard<std::mutex> lock(HandleMutex());
    LiveHandles().erase(this);
}

// The stand-in's object behind a handle, or null for any other value.
HandleObject* FindHandle(HANDLE h) {
    if (!h || h == INVALID_HANDLE_VALUE) return nullptr;
    std::lock_guard<std::mutex> lock(HandleMutex());
    auto it = LiveHandles().find(static_cast<const HandleObject*>(h));
    return it == LiveHandles().end() ? nullptr : const_cast<HandleObject*>(*it);
}

struct SnapshotHandle : HandleObject {
    SnapshotHandle() : HandleObject(Snapshot) {}
    std::vector<PROCESSENTRY32> entries;
    size_t next = 0;
};

struct ProcessHandle : HandleObject {
    ProcessHandle() : HandleObject(Process) {}
    // Stays 0 for a handle from NewShellProcessHandle; the functions that signal or inspect a
    // process refuse such a handle.
    pid_t pid = 0;
    bool terminated = false;
    UINT exitCode = 0;
};

struct ProcessState {
    std::string commandLine;
    std::string ownImageName;
    std::vector<Win32Process::ShellCall> journal;
    // Pids of programs started by WinExec and not yet reaped. A pid stays reserved by the system
    // until its parent reaps it, so an entry cannot come to mean another process.
    std::vector<pid_t> started;
};
ProcessState& TheProcessState() {
    static ProcessState s;
    return s;
}

std::string ReadLink(const std::string& path) {
    char buf[PATH_MAX];
    // readlink writes no terminator, so one byte is held back for it.
    ssize_t n = readlink(path.c_str(), buf, sizeof(buf) - 1);
    if (n <= 0) return {};
    buf[n] = '\0';
    std::string s(buf);
    // A replaced or deleted image keeps its old path with this suffix.
    const std::string deleted = " (deleted)";
    // "/opt/qm (deleted)" becomes "/opt/qm". The strict size check leaves a link that is nothing
    // but the suffix as it is.
    if (s.size() > deleted.size() && s.compare(s.size() - deleted.size(), deleted.size(), deleted) == 0)
        s.resize(s.size() - deleted.size());
    return s;
}

std::string BaseName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Reaps the programs this process started that have ended.
void ReapStarted() {
    auto& started = TheProcessState().started;
    for (auto it = started.begin(); it != started.end();) {
        int status = 0;
        // WNOHANG returns 0 for a child that is still running, which keeps it in the list. ECHILD
        // means it is no longer a child to wait for, so the entry is dropped as well.
        pid_t r = waitpid(*it, &status, WNOHANG);
        if (r == *it || (r < 0 && errno == ECHILD))
            it = started.erase(it);
        else
            ++it;
    }
}

bool IsExecutableFile(const std::string& path) {
    struct stat st{};
    // The regular-file test matters because a directory can also pass the X_OK check.
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// Splits at blanks, with a quoted word kept whole and its quotes removed: "My Game.exe" -w gives
// My Game.exe and -w. A missing closing quote takes the rest of the line. Quotes count only at the
// start of a word, so a"b c" gives a"b and c".
std::vector<std::string> SplitBlanks(const std::string& s) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == ' ') ++i;
        if (i >= s.size()) break;
        std::string word;
        if (s[i] == '"') {
            size_t close = s.find('"', i + 1);
            word = s.substr(i + 1, close == std::string::npos ? std::string::npos : close - i - 1);
            i = close == std::string::npos ? s.size() : close + 1;
        } else {
            size_t end = s.find(' ', i);
            word = s.substr(i, end == std::string::npos ? std::string::npos : end - i);
            i = end == std::string::npos ? s.size() : end;
        }
        out.push_back(word);
    }
    return out;
}

// Finds the file to start, or returns an empty string. A name containing a slash is used only as
// given; a bare name is tried beside this executable and then in the current directory. PATH is
// not searched.
std::string ResolveProgram(const std::string& name) {
    std::string native = Win32Path::ToNative(name);
    if (native.find('/') != std::string::npos) return IsExecutableFile(native) ? native : std::string();
    std::string self = ReadLink("/proc/self/exe");
    size_t slash = self.find_last_of('/');
    if (slash != std::string::npos) {
        std::string beside = self.substr(0, slash + 1) + native;
        if (IsExecutableFile(beside)) return beside;
    }
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof(cwd))) {
        std::string here = std::string(cwd) + "/" + native;
        if (IsExecutableFile(here)) return here;
    }
    return {};
}

}  // namespace

DWORD GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }

namespace {
std::mutex g_idealLock;
std::vector<Win32Process::IdealProcessorCall> g_idealCalls;
// The pseudo handle of the calling thread, as the system's (-2).
const HANDLE kCurrentThreadHandle = reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-2));
}  // namespace

HANDLE GetCurrentThread() { return kCurrentThreadHandle; }

DWORD SetThreadIdealProcessor(HANDLE thread, DWORD processor) {
    const std::lock_guard<std::mutex> lock(g_idealLock);
    DWORD previous = 0;
    for (const auto& call : g_idealCalls)
        if (call.thread == thread) previous = call.processor;
    g_idealCalls.push_back({thread, processor});
    return previous;
}

std::vector<Win32Process::IdealProcessorCall> Win32Process::GetIdealProcessorCalls() {
    const std::lock_guard<std::mutex> lock(g_idealLock);
    return g_idealCalls;
}

void Win32Process::ClearIdealProcessorCalls() {
    const std::lock_guard<std::mutex> lock(g_idealLock);
    g_idealCalls.clear();
}

// Points into the stored string, so the pointer is good only until SetCommandLine next changes it.
LPSTR GetCommandLineA() { return TheProcessState().commandLine.data(); }

DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer) {
    char cwd[PATH_MAX];
    if (!getcwd(cwd, sizeof(cwd))) return 0;
    DWORD len = static_cast<DWORD>(std::strlen(cwd));
    // The two results differ by the terminator. For "/home/qm" (8 characters) a size of 8 returns
    // 9 and copies nothing; a size of 9 copies the text and returns 8.
    if (!buffer || size <= len) return len + 1;  // the size needed
    std::memcpy(buffer, cwd, len + 1);
    return len;
}

BOOL SetCurrentDirectoryA(LPCSTR path) {
    if (!path) return FALSE;
    return chdir(Win32Path::ToNative(path).c_str()) == 0 ? TRUE : FALSE;
}

DWORD GetModuleFileNameA(HMODULE, LPSTR buffer, DWORD size) {
    if (!buffer || size == 0) return 0;
    std::string self = ReadLink("/proc/self/exe");
    // A path that is too long is cut to leave room for the terminator: a 20-character path with
    // size 10 gives 9 characters and returns 9.
    DWORD n = static_cast<DWORD>(self.size() < size - 1 ? self.size() : size - 1);
    std::memcpy(buffer, self.data(), n);
    buffer[n] = '\0';
    return n;
}

DWORD GetFileAttributesA(LPCSTR path) {
    if (!path) return INVALID_FILE_ATTRIBUTES;
    struct stat st{};
    if (stat(Win32Path::ToNative(path).c_str(), &st) != 0) return INVALID_FILE_ATTRIBUTES;
    return S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
}

BOOL CreateDirectoryA(LPCSTR path, void*) {
    if (!path) return FALSE;
    // Creates one level only: a missing parent folder, or a path that already exists, gives FALSE.
    // The process's umask may narrow the mode.
    return mkdir(Win32Path::ToNative(path).c_str(), 0755) == 0 ? TRUE : FALSE;
}

BOOL DeleteFileA(LPCSTR path) {
    if (!path) return FALSE;
    const std::string native = Win32Path::ToNative(path);
    struct stat st {};
    // stat follows a symbolic link, so a link to a directory is refused like the directory itself,
    // while a link to a file passes and unlink then removes the link, not its target.
    if (stat(native.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return FALSE;
    return unlink(native.c_str()) == 0 ? TRUE : FALSE;
}

// Takes the process list once, from the numeric folders of /proc; both arguments are ignored.
// Processes that start or end later do not change the snapshot.
HANDLE CreateToolhelp32Snapshot(DWORD, DWORD) {
    ReapStarted();
    auto snap = std::make_unique<SnapshotHandle>();
    // Every process that runs a file of this executable's file name, from
    // whatever folder, is listed under the own image name: the original
    // platform names processes by their executable's file name.
    const std::string selfName = BaseName(ReadLink("/proc/self/exe"));
    DIR* dir = opendir("/proc");
    // Returning here frees the unfinished snapshot through its unique_ptr, which also takes it out
    // of the live set.
    if (!dir) return INVALID_HANDLE_VALUE;
    while (dirent* e = readdir(dir)) {
        char* end = nullptr;
        long pid = std::strtol(e->d_name, &end, 10);
        // Keeps only names that are a positive number throughout: "1234" passes, while "self"
        // stops at its first letter.
        if (!end || *end != '\0' || pid <= 0) continue;
        std::string exe = ReadLink(std::string("/proc/") + e->d_name + "/exe");
        if (exe.empty()) continue;  // kernel threads, zombies and processes we may not inspect
        PROCESSENTRY32 entry{};
        entry.dwSize = sizeof(PROCESSENTRY32);
        entry.th32ProcessID = static_cast<DWORD>(pid);
        std::string name = BaseName(exe);
        if (!TheProcessState().ownImageName.empty() && name == selfName) name = TheProcessState().ownImageName;
        // The entry was zeroed above, so copying at most MAX_PATH - 1 characters leaves a
        // terminator after a long name.
        std::strncpy(entry.szExeFile, name.c_str(), MAX_PATH - 1);
        snap->entries.push_back(entry);
    }
    closedir(dir);
    // Ownership passes to the caller, who ends it with CloseHandle.
    return snap.release();
}

static SnapshotHandle* AsSnapshot(HANDLE h) {
    HandleObject* o = FindHandle(h);
    return o && o->kind == HandleObject::Snapshot ? static_cast<SnapshotHandle*>(o) : nullptr;
}

static ProcessHandle* AsProcess(HANDLE h) {
    HandleObject* o = FindHandle(h);
    return o && o->kind == HandleObject::Process ? static_cast<ProcessHandle*>(o) : nullptr;
}

BOOL Process32First(HANDLE snapshot, PROCESSENTRY32* entry) {
    auto* s = AsSnapshot(snapshot);
    if (!s || !entry) return FALSE;
    // Rewinds, so that one snapshot can be walked more than once; Process32Next then delivers the
    // first entry or FALSE for an empty list.
    s->next = 0;
    return Process32Next(snapshot, entry);
}

BOOL Process32Next(HANDLE snapshot, PROCESSENTRY32* entry) {
    auto* s = AsSnapshot(snapshot);
    if (!s || !entry || s->next >= s->entries.size()) return FALSE;
    *entry = s->entries[s->next++];
    return TRUE;
}

BOOL CloseHandle(HANDLE handle) {
    HandleObject* o = FindHandle(handle);
    if (!o) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Frees only the handle object; the process it names goes on running, and other handles to it
    // stay valid.
    delete o;
    return TRUE;
}

HANDLE OpenProcess(DWORD, BOOL, DWORD processId) {
    // Pid 0 has to be refused before kill, which would take it as the caller's whole process
    // group.
    if (processId == 0) return nullptr;
    // Signal 0 sends nothing and only tests for existence. EPERM still means that the process
    // exists, so it gets a handle even though it may not be signalled.
    if (kill(static_cast<pid_t>(processId), 0) != 0 && errno != EPERM) return nullptr;
    auto* h = new ProcessHandle();
    h->pid = static_cast<pid_t>(processId);
    return h;
}

// Reports what this handle knows and does not ask the system: the code is STILL_ACTIVE until
// TerminateProcess succeeds through this same handle. A second handle to the same process does not
// learn of it.
BOOL GetExitCodeProcess(HANDLE process, DWORD* exitCode) {
    auto* p = AsProcess(process);
    if (!p || !exitCode) return FALSE;
    *exitCode = p->terminated ? p->exitCode : STILL_ACTIVE;
    return TRUE;
}

BOOL TerminateProcess(HANDLE process, UINT exitCode) {
    auto* p = AsProcess(process);
    // A handle of a shell start names no process of this machine (pid 0):
    // nothing is signalled.
    if (!p || p->pid <= 0 || p->pid == getpid()) return FALSE;
    if (kill(p->pid, SIGKILL) != 0) return FALSE;
    p->terminated = true;
    // SIGKILL carries no exit code, so the caller's value is kept here for GetExitCodeProcess.
    p->exitCode = exitCode;
    // A program this process started is reaped at once.
    auto& started = TheProcessState().started;
    for (auto it = started.begin(); it != started.end(); ++it) {
        if (*it == p->pid) {
            int status = 0;
            // Waits without WNOHANG, which is short because SIGKILL has already been sent. Only
            // pids from the started list get here; a process that is not a child could not be
            // waited for.
            waitpid(p->pid, &status, 0);
            started.erase(it);
            break;
        }
    }
    return TRUE;
}

BOOL QueryFullProcessImageNameA(HANDLE process, DWORD, LPSTR buffer, DWORD* size) {
    auto* p = AsProcess(process);
    if (!p || p->pid <= 0 || !buffer || !size || *size == 0) return FALSE;
    std::string exe = ReadLink("/proc/" + std::to_string(p->pid) + "/exe");
    // *size is the capacity on entry and the length without terminator on return: a 10-character
    // path needs at least 11. A path that does not fit is refused, not cut.
    if (exe.empty() || exe.size() >= *size) return FALSE;
    std::memcpy(buffer, exe.c_str(), exe.size() + 1);
    *size = static_cast<DWORD>(exe.size());
    return TRUE;
}

// Starts a program and returns at once without waiting for it. Each outcome is journalled,
// failures included, and showCommand is recorded without affecting the start.
UINT WinExec(LPCSTR commandLine, UINT showCommand) {
    std::string line = commandLine ? commandLine : "";
    auto words = SplitBlanks(line);
    Win32Process::ShellCall call{"WinExec", "", words.empty() ? "" : words[0], line, static_cast<int>(showCommand), 0};
    std::string program = words.empty() ? std::string() : ResolveProgram(words[0]);
    if (program.empty()) {
        call.result = ERROR_FILE_NOT_FOUND;
        TheProcessState().journal.push_back(call);
        return ERROR_FILE_NOT_FOUND;
    }
    std::vector<char*> argv;
    // These pointers refer to the strings in words, which must stay unchanged until the spawn. The
    // first argument is the name as typed, not the resolved path.
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        call.result = ERROR_FILE_NOT_FOUND;
        TheProcessState().journal.push_back(call);
        return ERROR_FILE_NOT_FOUND;
    }
    TheProcessState().started.push_back(pid);
    // By the WinExec convention a result above 31 means success, so 33 reads as started and
    // ERROR_FILE_NOT_FOUND as failed.
    call.result = 33;
    call.processId = static_cast<DWORD>(pid);
    TheProcessState().journal.push_back(call);
    return 33;
}

HINSTANCE ShellExecuteA(HWND, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR, int show) {
    // Starts nothing: the request is recorded and answered with 42, above the 32 that ShellExecute
    // callers compare with to detect success.
    Win32Process::ShellCall call{"ShellExecuteA", verb ? verb : "", file ? file : "", parameters ? parameters : "", show, 42};
    // Taken before the record is stored, so a journal reader can tell which window commands came
    // ahead of this call.
    call.windowCommandsBefore = Win32Window::ShowWindowCalls();
    TheProcessState().journal.push_back(call);
    return reinterpret_cast<HINSTANCE>(static_cast<std::intptr_t>(42));
}

namespace Win32Process {
void SetCommandLine(const std::string& commandLine) { TheProcessState().commandLine = commandLine; }
void SetOwnImageName(const std::string& name) { TheProcessState().ownImageName = name; }
const std::vector<ShellCall>& ShellJournal() { return TheProcessState().journal; }
void ClearShellJournal() { TheProcessState().journal.clear(); }
void RecordShellCall(const ShellCall& call) { TheProcessState().journal.push_back(call); }
// The caller owns the result and must pass it to CloseHandle; until then LiveProcessHandles counts
// it.
HANDLE NewShellProcessHandle() { return new ProcessHandle(); }
int LiveProcessHandles() {
    std::lock_guard<std::mutex> lock(HandleMutex());
    int n = 0;
    for (const HandleObject* o : LiveHandles()) n += o->kind == HandleObject::Process ? 1 : 0;
    return n;
}
std::vector<DWORD> StartedProcesses() {
    // Reaping first leaves only programs that had not ended at this moment.
    ReapStarted();
    std::vector<DWORD> out;
    for (pid_t p : TheProcessState().started) out.push_back(static_cast<DWORD>(p));
    return out;
}
}  // namespace Win32Process
