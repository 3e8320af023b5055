// Processes over the Linux process table, the shell journal and message boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "Support/TestSupport.h"
#include "Win32/Dialogs.h"
#include "Win32/Process.h"
#include "Win32/Window.h"

namespace {

// Runs the Win32-style process calls against real processes, and checks that failed starts and
// message boxes leave a journal entry. Snapshot walks the process table into pairs of id and
// executable name, and the tests search such lists for a process that was started, ended or
// renamed. The journals, the own image name and the message box answer are shared by the whole
// test program, so tests clear them first or set them back.
std::vector<std::pair<DWORD, std::string>> Snapshot() {
    std::vector<std::pair<DWORD, std::string>> out;
    HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPALL, 0);
    PROCESSENTRY32 e{};
    // The Toolhelp interface expects the caller to fill in the structure size before the first
    // call.
    e.dwSize = sizeof(e);
    for (BOOL ok = Process32First(snap, &e); ok; ok = Process32Next(snap, &e)) out.emplace_back(e.th32ProcessID, e.szExeFile);
    CloseHandle(snap);
    return out;
}

TEST(Process, StartedProgramAppearsUnderItsFullExecutableName) {
    qmtest::TempDir dir;
    // A name longer than the kernel's 15-character comm name.
    const std::string program = dir / "A_Long_Program_Name.exe";
    // The copy is a real program under a long name. The kernel's short name would be cut to
    // "A_Long_Program_", so finding the full name proves that it came from elsewhere.
    std::filesystem::copy_file("/bin/sleep", program);
    // WinExec reports success by a value above 31; lower values are error codes.
    ASSERT_GT(WinExec((program + " 30").c_str(), 5), 31u);
    const auto started = Win32Process::StartedProcesses();
    ASSERT_FALSE(started.empty());
    const DWORD pid = started.back();
    auto snap = Snapshot();
    auto it = std::find(snap.begin(), snap.end(), std::make_pair(pid, std::string("A_Long_Program_Name.exe")));
    EXPECT_NE(it, snap.end());

    HANDLE h = OpenProcess(PROCESS_ALL_ACCESS, FALSE, pid);
    ASSERT_NE(h, nullptr);
    char image[1024];
    DWORD size = sizeof(image);
    ASSERT_TRUE(QueryFullProcessImageNameA(h, 0, image, &size));
    // The canonical form resolves symbolic links in the temporary path, so the comparison holds
    // where that directory is reached through one.
    EXPECT_EQ(std::string(image), std::filesystem::canonical(program).string());
    DWORD code = 0;
    ASSERT_TRUE(GetExitCodeProcess(h, &code));
    EXPECT_EQ(code, STILL_ACTIVE);
    EXPECT_TRUE(TerminateProcess(h, 3));
    CloseHandle(h);
    // The entry must be gone once TerminateProcess has returned; a killed child that still waited
    // to be reaped would show up here.
    snap = Snapshot();
    EXPECT_EQ(std::count_if(snap.begin(), snap.end(), [&](auto& p) { return p.first == pid; }), 0);
}

TEST(Process, MissingProgramIsReportedAndJournaled) {
    Win32Process::ClearShellJournal();
    EXPECT_EQ(WinExec("NoSuchProgram.exe arg 12", 5), ERROR_FILE_NOT_FOUND);
    ASSERT_EQ(Win32Process::ShellJournal().size(), 1u);
    EXPECT_EQ(Win32Process::ShellJournal()[0].file, "NoSuchProgram.exe");
    // The file is the first word alone, while the parameters keep the whole command line, program
    // name included.
    EXPECT_EQ(Win32Process::ShellJournal()[0].parameters, "NoSuchProgram.exe arg 12");
}

TEST(Process, OwnImageNameNamesThisExecutable) {
    Win32Process::SetOwnImageName("Client.exe");
    auto snap = Snapshot();
    // Set back before the assertions, because a failing ASSERT_NE leaves the test at once and
    // later tests would see the name.
    Win32Process::SetOwnImageName("");
    auto it = std::find_if(snap.begin(), snap.end(), [](auto& p) { return p.first == GetCurrentProcessId(); });
    ASSERT_NE(it, snap.end());
    EXPECT_EQ(it->second, "Client.exe");
}

// Only the stand-in's own snapshot and process objects are closed; any other
// value is refused and left alone (before, an icon id was deleted as one).
TEST(Process, CloseHandleRefusesForeignHandles) {
    int local = 0;
    HANDLE icon = LoadImageA(nullptr, MAKEINTRESOURCEA(0x6b), IMAGE_ICON, 32, 32, 0);
    HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    HANDLE self = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, GetCurrentProcessId());
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(self, nullptr);
    for (HANDLE foreign : {icon, static_cast<HANDLE>(&local), INVALID_HANDLE_VALUE, HANDLE{nullptr}}) {
        // Cleared in each round, so the error read below must come from this CloseHandle and not
        // from the round before.
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(CloseHandle(foreign));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
        PROCESSENTRY32 entry{};
        EXPECT_FALSE(Process32First(foreign, &entry));
        DWORD code = 0;
        EXPECT_FALSE(GetExitCodeProcess(foreign, &code));
    }
    PROCESSENTRY32 entry{};
    EXPECT_FALSE(Process32First(self, &entry));  // a process handle is no snapshot
    EXPECT_TRUE(Process32First(snap, &entry));
    EXPECT_TRUE(CloseHandle(snap));
    EXPECT_FALSE(CloseHandle(snap));  // closed before
    EXPECT_FALSE(Process32Next(snap, &entry));
    EXPECT_TRUE(CloseHandle(self));
}

// A configured answer of 0 leaves the choice to the box type: MB_OK gives IDOK and MB_YESNO gives
// IDYES. Another value is returned as it is, such as IDNO for MB_YESNO.
struct BoxCase {
    int configured;
    UINT type;
    int expected;
};
class MessageBoxAnswer : public ::testing::TestWithParam<BoxCase> {};
TEST_P(MessageBoxAnswer, AnswersAtOnce) {
    Win32Dialogs::ClearJournal();
    Win32Dialogs::SetAnswer(GetParam().configured);
    EXPECT_EQ(MessageBoxA(nullptr, "text", "Error", GetParam().type), GetParam().expected);
    // Taken back before the journal is checked, so that a failing ASSERT_EQ does not leave the
    // answer to later tests.
    Win32Dialogs::SetAnswer(0);
    ASSERT_EQ(Win32Dialogs::Journal().size(), 1u);
    EXPECT_EQ(Win32Dialogs::Journal()[0].text, "text");
    EXPECT_EQ(Win32Dialogs::Journal()[0].caption, "Error");
}
INSTANTIATE_TEST_SUITE_P(Cases, MessageBoxAnswer,
                         ::testing::Values(BoxCase{0, MB_OK, IDOK}, BoxCase{0, MB_YESNO, IDYES},
                                           BoxCase{IDNO, MB_YESNO, IDNO}, BoxCase{IDCANCEL, MB_OKCANCEL, IDCANCEL}));

}  // namespace
