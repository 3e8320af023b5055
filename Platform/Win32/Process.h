#pragma once
// Processes, the command line, the current directory and the shell, over the
// Linux process table. A process's executable name is the file name of the
// image it runs (/proc/<pid>/exe), not its 15-character comm name.
#include <string>
#include <vector>

#include "Win32/WinTypes.h"

DWORD GetCurrentProcessId();
// The calling thread's pseudo handle.
HANDLE GetCurrentThread();
// Recorded, not applied (Win32Process::GetIdealProcessorCalls): the
// scheduler of this platform keeps no ideal processor. Answers the
// processor recorded before for the thread (0 at first).
DWORD SetThreadIdealProcessor(HANDLE thread, DWORD processor);
LPSTR GetCommandLineA();
DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer);
BOOL SetCurrentDirectoryA(LPCSTR path);
DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size);

constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;
DWORD GetFileAttributesA(LPCSTR path);
BOOL CreateDirectoryA(LPCSTR path, void* security);
// Deletes a file (not a directory); FALSE when there is none.
BOOL DeleteFileA(LPCSTR path);

// Process snapshots.
constexpr DWORD TH32CS_SNAPPROCESS = 0x2;
constexpr DWORD TH32CS_SNAPALL = 0xF;
struct PROCESSENTRY32 {
    DWORD dwSize;
    DWORD cntUsage;
    DWORD th32ProcessID;
    DWORD th32DefaultHeapID;
    DWORD th32ModuleID;
    DWORD cntThreads;
    DWORD th32ParentProcessID;
    LONG pcPriClassBase;
    DWORD dwFlags;
    char szExeFile[MAX_PATH];
};
HANDLE CreateToolhelp32Snapshot(DWORD flags, DWORD processId);
BOOL Process32First(HANDLE snapshot, PROCESSENTRY32* entry);
BOOL Process32Next(HANDLE snapshot, PROCESSENTRY32* entry);
// Closes a snapshot or process handle of this stand-in; any other value (an
// icon, a window, a handle already closed) is refused with
// ERROR_INVALID_HANDLE and left alone.
BOOL CloseHandle(HANDLE handle);

constexpr DWORD PROCESS_ALL_ACCESS = 0x1F0FFF;
constexpr DWORD PROCESS_QUERY_LIMITED_INFORMATION = 0x1000;
constexpr DWORD STILL_ACTIVE = 259;
HANDLE OpenProcess(DWORD access, BOOL inherit, DWORD processId);
BOOL GetExitCodeProcess(HANDLE process, DWORD* exitCode);
BOOL TerminateProcess(HANDLE process, UINT exitCode);
// The full path of the process's executable image.
BOOL QueryFullProcessImageNameA(HANDLE process, DWORD flags, LPSTR buffer, DWORD* size);

// Starts a program: the first blank-separated word names it (a bare name is
// looked for beside this executable, then in the current directory); returns
// a value above 31 on success, ERROR_FILE_NOT_FOUND when there is no such
// program. Every call is also recorded in the shell journal.
UINT WinExec(LPCSTR commandLine, UINT showCommand);
// Recorded only: opening documents and programs through the shell.
HINSTANCE ShellExecuteA(HWND window, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory, int show);

namespace Win32Process {
// The SetThreadIdealProcessor calls so far (thread handle, processor), and
// forgetting them.
struct IdealProcessorCall {
    HANDLE thread;
    DWORD processor;
};
std::vector<IdealProcessorCall> GetIdealProcessorCalls();
void ClearIdealProcessorCalls();
void SetCommandLine(const std::string& commandLine);
// The name under which processes whose executable has this executable's file
// name (in any folder) appear in snapshots: the client's program name on its
// original platform, where copies of the client all carry that name.
void SetOwnImageName(const std::string& name);
struct ShellCall {
    std::string function;  // "WinExec" or "ShellExecuteA"
    std::string verb;
    std::string file;
    std::string parameters;
    int show;
    long result;
    DWORD processId = 0;  // the started process, for WinExec
    DWORD mask = 0;       // the request's mask bits, for ShellExecuteExA
    int windowCommandsBefore = 0;  // ShowWindow calls made before this one, for ShellExecuteA
};
const std::vector<ShellCall>& ShellJournal();
// Adds a call of another shell function to the journal (Win32/Shell.h).
void RecordShellCall(const ShellCall& call);
// A process handle for a start the shell reports (Win32/Shell.h): it names
// no process of this machine; CloseHandle closes it.
HANDLE NewShellProcessHandle();
// Process handles handed out (OpenProcess, shell starts) and not closed.
int LiveProcessHandles();
void ClearShellJournal();
// Process ids started by WinExec that are still known to this process.
std::vector<DWORD> StartedProcesses();
}  // namespace Win32Process
