// The process helpers over the Linux process table: the search for another
// running program by executable name, and ending this client's own splash
// program by name without touching a stranger of the same name.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Engine/VisionAppHelpers.h"
#include "Support/TestSupport.h"
#include "System/ClientLifecycle.h"
#include "System/General.h"
#include "System/StartupHelpers.h"
#include "Win32/Process.h"

namespace {

// Programs started for a test (copies of /bin/sleep), ended when it ends.
class Programs {
public:
    ~Programs() {
        for (DWORD pid : m_started) End(pid);
    }
    // Starts `dir`/`name` and returns its process id (0 on failure).
    DWORD Start(const std::string& dir, const std::string& name) {
        std::filesystem::create_directories(dir);
        const std::string path = dir + "/" + name;
        std::filesystem::copy_file("/bin/sleep", path, std::filesystem::copy_options::overwrite_existing);
        if (WinExec((path + " 60").c_str(), 5) <= 31) return 0;
        const DWORD pid = Win32Process::StartedProcesses().back();
        m_started.push_back(pid);
        return pid;
    }
    static bool IsRunning(DWORD pid) {
        const auto alive = Win32Process::StartedProcesses();  // reaps the ended ones
        return std::find(alive.begin(), alive.end(), pid) != alive.end();
    }
    static void End(DWORD pid) {
        if (HANDLE h = OpenProcess(PROCESS_ALL_ACCESS, FALSE, pid)) {
            TerminateProcess(h, 0);
            CloseHandle(h);
        }
    }

private:
    std::vector<DWORD> m_started;
};

// A configuration object built in a root of its own.
struct LocalGeneral {
    qmtest::TempDir root;
    qmtest::ScopedCurrentDirectory cwd{root.path()};
    CGeneral general;
};

// A name no other process on the machine uses.
std::string UniqueName(const char* stem) { return std::string(stem) + "-" + std::to_string(getpid()) + ".exe"; }

TEST(FindRunningProcess, FindsOtherCopiesByExactExecutableName) {
    qmtest::TempDir dir;
    Programs programs;
    const std::string name = UniqueName("QmSearch_LongerThanFifteen");
    const DWORD first = programs.Start(dir / "a", name);
    ASSERT_NE(first, 0u);
    LocalGeneral local;
    CGeneral& g = local.general;

    struct Case {
        std::string name;
        DWORD skip;
        DWORD expected;
    };
    std::string otherCase = name;
    std::transform(otherCase.begin(), otherCase.end(), otherCase.begin(), ::toupper);
    const Case cases[] = {
        {name, 0, first},
        {name, GetCurrentProcessId(), first},
        {name, first, 0},          // the only copy is the one skipped
        {otherCase, 0, 0},         // letter case counts
        {name.substr(0, 15), 0, 0},  // the kernel's short name does not count
        {"", 0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(g.FindRunningProcess(c.name.c_str(), c.skip), c.expected) << c.name;
    EXPECT_EQ(g.FindRunningProcess(nullptr, 0), 0u);

    const DWORD second = programs.Start(dir / "b", name);
    ASSERT_NE(second, 0u);
    EXPECT_EQ(g.FindRunningProcess(name.c_str(), first), second);
}

// The file name of a process's executable ("" once it has ended).
std::string ExecutableFileName(DWORD pid) {
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", ec).filename().string();
}

// Under the own image name the snapshot lists this process and every process
// whose executable has this executable's file name, in any folder (a copy of
// the client started elsewhere). Other runs of this test program on the
// machine are such processes too.
TEST(FindRunningProcess, OwnProcessIsSkippedByItsIdAndCopiesElsewhereCount) {
    const std::string name = UniqueName("QmSelf");
    const std::string ownFile = ExecutableFileName(GetCurrentProcessId());
    Win32Process::SetOwnImageName(name);
    LocalGeneral local;
    CGeneral& g = local.general;
    const DWORD any = g.FindRunningProcess(name.c_str(), 0);
    EXPECT_EQ(ExecutableFileName(any), ownFile);
    DWORD other = g.FindRunningProcess(name.c_str(), GetCurrentProcessId());
    EXPECT_NE(other, GetCurrentProcessId());
    if (other != 0) {
        EXPECT_EQ(ExecutableFileName(other), ownFile);
    }

    // A program of this executable's file name in another folder.
    qmtest::TempDir dir;
    Programs programs;
    const DWORD copy = programs.Start(dir.path(), ownFile);
    ASSERT_NE(copy, 0u);
    bool seen = false;
    HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32 entry{};
    for (BOOL ok = Process32First(snap, &entry); ok; ok = Process32Next(snap, &entry))
        if (entry.th32ProcessID == copy) seen = name == entry.szExeFile;
    CloseHandle(snap);
    EXPECT_TRUE(seen) << "a copy in another folder is listed under the own image name";
    other = g.FindRunningProcess(name.c_str(), GetCurrentProcessId());
    EXPECT_NE(other, 0u);
    EXPECT_NE(other, GetCurrentProcessId());
    Win32Process::SetOwnImageName("");
}

// The splash program of this client is ended; a program with the same name
// that lives elsewhere is not this client's and keeps running.
TEST(KillProcessesByName, EndsOnlyTheClientsOwnProgram) {
    qmtest::TempDir base;
    const std::string clientRoot = std::filesystem::canonical(base.path()).string() + "/client";
    const std::string elsewhere = std::filesystem::canonical(base.path()).string() + "/elsewhere";
    const std::string previousAppDir = VBaseAppHelpers::GetApplicationDir();
    VBaseAppHelpers::SetApplicationDir(clientRoot.c_str());
    Programs programs;
    const DWORD splash = programs.Start(clientRoot, kSplashProgramName);
    const DWORD stranger = programs.Start(elsewhere, kSplashProgramName);
    ASSERT_NE(splash, 0u);
    ASSERT_NE(stranger, 0u);

    EXPECT_EQ(KillProcessesByName(kSplashProgramName), 1);
    EXPECT_FALSE(Programs::IsRunning(splash));
    EXPECT_TRUE(Programs::IsRunning(stranger));
    VBaseAppHelpers::SetApplicationDir(previousAppDir.c_str());
}

}  // namespace
