// The crash handler end to end: a program faults in a known function in a
// client root that holds the reporter stand-in; the process ends by the
// signal, the dump, system report and log history are written, the dump's
// first frame in the program's code names the function, and the reporter's
// receipt matches the record. Also the old-file clean-up, the signal table
// and the settings a crash puts back.
#include <gtest/gtest.h>

#include <elf.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Engine/TextConvert.h"
#include "Manager/COptionManager.h"
#include "Support/TestSupport.h"
#include "System/CrashHandler.h"
#include "System/General.h"
#include "System/StartupHelpers.h"
#include "Win32/Window.h"
#include "Support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

std::string Korean(const char* utf8) { return TextConvert::Utf8ToCodePage(utf8, 949); }

// A client root with what a crash needs: the configuration, the deployment
// settings and the reporter under its own name.
void MakeCrashRoot(const std::string& root) {
    for (const char* file : {"General.ini", "Ver.ini", "revision.ini", "Deployment.ini", "DumpReport.exe"})
        fs::copy_file(fs::path(QM_SAMPLE_ROOT) / file, fs::path(root) / file);
}

// Runs the crash program in `root`, with the sanitizers' own signal handling
// off; returns the wait status (or -1 when it did not end in time).
int RunCrashProgram(const std::string& root, const std::string& mode, std::string* output = nullptr) {
    const std::string outputPath = root + "/program-output.txt";
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(root.c_str()) != 0) _exit(120);
        const int out = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out >= 0) {
            dup2(out, 1);
            dup2(out, 2);
        }
        std::string asan = getenv("ASAN_OPTIONS") ? getenv("ASAN_OPTIONS") : "";
        asan += ":handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:handle_abort=0"
                ":allow_user_segv_handler=1:detect_leaks=0:abort_on_error=0";
        setenv("ASAN_OPTIONS", asan.c_str(), 1);
        execl(QM_CRASH_PROGRAM, QM_CRASH_PROGRAM, mode.c_str(), static_cast<char*>(nullptr));
        _exit(121);
    }
    int status = -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (output) *output = qmtest::ReadFile(outputPath);
    return status;
}

struct CrashFiles {
    std::vector<std::string> dumps, reports, histories, receipts;
};

CrashFiles ListCrashFiles(const std::string& root) {
    // Tag, empty owner part, the number 6, the date with the year, zero-padded
    // fields, the language.
    static const std::regex name(R"(QM__6 \d{4}-\d{2}-\d{2} \d{2}-\d{2}-\d{2}_Japanese(_\d)?(\.dmp|_sys\.txt|_logHistory\.txt|_receipt\.txt))");
    CrashFiles files;
    for (const auto& entry : fs::directory_iterator(root)) {
        const std::string file = entry.path().filename().string();
        std::smatch m;
        if (!std::regex_match(file, m, name)) continue;
        const std::string path = entry.path().string();
        if (m[2] == ".dmp") files.dumps.push_back(path);
        if (m[2] == "_sys.txt") files.reports.push_back(path);
        if (m[2] == "_logHistory.txt") files.histories.push_back(path);
        if (m[2] == "_receipt.txt") files.receipts.push_back(path);
    }
    return files;
}

// The reporter runs on after the program ended; wait for its receipt.
CrashFiles WaitForReceipt(const std::string& root) {
    CrashFiles files = ListCrashFiles(root);
    for (int i = 0; i < 500 && files.receipts.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        files = ListCrashFiles(root);
    }
    return files;
}

std::map<std::string, std::string> ReadFields(const std::string& path) {
    std::map<std::string, std::string> fields;
    std::istringstream in(qmtest::ReadFile(path));
    for (std::string line; std::getline(in, line);) {
        const std::size_t colon = line.find(": ");
        if (colon != std::string::npos) fields[line.substr(0, colon)] = line.substr(colon + 2);
    }
    return fields;
}

std::vector<std::string> Section(const std::string& dump, const std::string& first, const std::string& end) {
    std::vector<std::string> lines;
    std::istringstream in(dump);
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        if (line == end && inside) break;
        if (inside) lines.push_back(line);
        if (line == first) inside = true;
    }
    return lines;
}

std::string Run(const std::string& command) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return out;
    char buffer[512];
    while (fgets(buffer, sizeof(buffer), pipe.get())) out += buffer;
    return out;
}

// The virtual address of a file offset of an ELF program, through the load
// segment that holds it (linkers differ in how far the two lie apart).
unsigned long long AddressOfFileOffset(const std::string& program, unsigned long long offset) {
    const std::string image = qmtest::ReadFile(program);
    Elf64_Ehdr header{};
    if (image.size() < sizeof(header)) return offset;
    std::memcpy(&header, image.data(), sizeof(header));
    for (unsigned i = 0; i < header.e_phnum; ++i) {
        const std::size_t at = header.e_phoff + std::size_t{i} * header.e_phentsize;
        Elf64_Phdr segment{};
        if (at + sizeof(segment) > image.size()) break;
        std::memcpy(&segment, image.data() + at, sizeof(segment));
        if (segment.p_type == PT_LOAD && offset >= segment.p_offset && offset < segment.p_offset + segment.p_filesz)
            return offset - segment.p_offset + segment.p_vaddr;
    }
    return offset;
}

// The function of the first frame that lies in the program's own file, by
// its memory map entry and the symbol table (return addresses are looked up
// one byte back, inside their call).
std::string FirstProgramFunction(const std::string& dump) {
    const std::string program = fs::canonical(QM_CRASH_PROGRAM).string();
    struct Map {
        unsigned long long start, end, offset;
    };
    std::vector<Map> maps;
    for (const auto& line : Section(dump, "maps", "end")) {
        unsigned long long start = 0, end = 0, offset = 0;
        char perms[8], device[16];
        unsigned long inode = 0;
        char path[1024] = {};
        if (std::sscanf(line.c_str(), "%llx-%llx %7s %llx %15s %lu %1023[^\n]", &start, &end, perms, &offset, device,
                        &inode, path) == 7 &&
            program == std::string(path).substr(std::string(path).find_first_not_of(' ')))
            maps.push_back({start, end, offset});
    }
    const auto frames = Section(dump, "frames", "maps");
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const unsigned long long address = std::stoull(frames[i], nullptr, 16);
        for (const Map& m : maps) {
            if (address < m.start || address >= m.end) continue;
            const unsigned long long offset = address - m.start + m.offset - (i == 0 ? 0 : 1);
            char command[2048];
            std::snprintf(command, sizeof(command), "addr2line -f -e '%s' 0x%llx", program.c_str(),
                          AddressOfFileOffset(program, offset));
            const std::string out = Run(command);
            return out.substr(0, out.find('\n'));
        }
    }
    return {};
}

// Each crash's files are the user's alone and never hold the upload password.
void ExpectPrivateFiles(const std::string& root, const CrashFiles& files) {
    for (const auto* list : {&files.dumps, &files.reports, &files.histories, &files.receipts}) {
        for (const auto& path : *list) {
            struct stat st {};
            ASSERT_EQ(stat(path.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, 0600u) << path;
            EXPECT_EQ(qmtest::ReadFile(path).find("sample-password"), std::string::npos) << path;
        }
    }
}

struct CrashCase {
    const char* mode;
    int signal;
    std::uint32_t exception;
    const char* cause;  // UTF-8
    const char* function;
};

const CrashCase kCrashCases[] = {
    {"null-write", SIGSEGV, 0xC0000005, "잘못된 참조가 발생하였습니다", "QmCrashNullWrite"},
    {"divide", SIGFPE, 0xC0000094, "Integer를 0으로 나누었습니다.", "QmCrashDivide"},
    {"abort", SIGABRT, 0xC0000025, "오류로 인해 더이상 진행 시킬수 없습니다.", "QmCrashAbort"},
    {"exception", SIGABRT, 0xE06D7363, "처리되지 않은 C++ 예외로 인해 오류가 발생하였습니다.", "QmCrashThrow"},
    {"stack-overflow", SIGSEGV, 0xC00000FD, "Stack Overflow가 발생하였습니다.", "QmCrashRecurse"},
};

class CrashTest : public testing::TestWithParam<CrashCase> {
protected:
    qmtest::TempDir root;
};

TEST_P(CrashTest, ReportsAndHandsOff) {
    const CrashCase& c = GetParam();
    MakeCrashRoot(root.path());
    std::string output;
    const int status = RunCrashProgram(root.path(), c.mode, &output);
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status << "\n" << output;
    EXPECT_EQ(WTERMSIG(status), c.signal);

    const CrashFiles files = WaitForReceipt(root.path());
    ASSERT_EQ(files.dumps.size(), 1u);
    ASSERT_EQ(files.reports.size(), 1u);
    ASSERT_EQ(files.histories.size(), 1u);
    ASSERT_EQ(files.receipts.size(), 1u) << qmtest::ReadFile(root / "DumpReport_refused.txt");
    ExpectPrivateFiles(root.path(), files);

    // The dump.
    const std::string dump = qmtest::ReadFile(files.dumps[0]);
    EXPECT_EQ(dump.rfind("QMDUMP 1\n", 0), 0u);
    EXPECT_NE(dump.find("\nsignal " + std::to_string(c.signal) + " "), std::string::npos);
    char exception[32];
    std::snprintf(exception, sizeof(exception), "\nexception 0x%08x\n", c.exception);
    EXPECT_NE(dump.find(exception), std::string::npos);
    EXPECT_EQ(FirstProgramFunction(dump), c.function);

    // The system report, in order, with the mapped cause.
    const std::string report = qmtest::ReadFile(files.reports[0]);
    char code[32];
    std::snprintf(code, sizeof(code), "@@0x%08x\r\n", c.exception);
    const std::vector<std::string> parts = {
        Korean(" 발생시간 : "), Korean("발생원인 : ") + Korean(c.cause) + " \r\n ", Korean("오류주소 : 0x"),
        Korean("==================컴퓨터 정보================== \r\n "), "IP Address\t: ", Korean("운영체제\t: "),
        Korean("그래픽 카드\t: "), "CPU\t\t: ", "Time\t\t: ", "DirectX\t\t: 0.0 \r\n ",
        Korean("==================메모리 정보================== \r\n "), " There is  ",
        Korean("==================개발 정보================== \r\n "), code, "generalVer: 24\r\n", "archiveVer: ",
        "PCRoom: 0\r\n", "resVer: ", root.path() + "/datas/data00.v", root.path() + "/datas/SoundSystem6.vArc"};
    std::size_t at = 0;
    for (const auto& part : parts) {
        const std::size_t found = report.find(part, at);
        ASSERT_NE(found, std::string::npos) << "missing in order: " << part;
        at = found + part.size();
    }
    EXPECT_EQ(report.find("Dump Error"), std::string::npos);

    // The log history holds what the program logged, and the crash routine
    // wrote the lines still buffered to the debug log and user log files.
    const std::string logged = std::string("CrashProgram>> ") + c.mode + "\n";
    EXPECT_NE(qmtest::ReadFile(files.histories[0]).find(logged), std::string::npos);
    EXPECT_NE(qmtest::ReadFile(root / "DebugLog.txt").find(logged), std::string::npos);
    EXPECT_NE(qmtest::ReadFile(root / "UserLog.txt").find(logged), std::string::npos);

    // The receipt gives back the record.
    auto receipt = ReadFields(files.receipts[0]);
    EXPECT_EQ(receipt["record"], "accepted");
    EXPECT_EQ(receipt["dump"], files.dumps[0]);
    EXPECT_EQ(receipt["systemReport"], files.reports[0]);
    EXPECT_EQ(receipt["logHistory"], files.histories[0]);
    EXPECT_EQ(receipt["language"], "Japanese");
    EXPECT_EQ(receipt["uploadServer"], "upload.example.invalid");
    EXPECT_EQ(receipt["uploadAccount"], "sample-uploader");
    EXPECT_EQ(receipt["uploadPassword"], "set");
    EXPECT_EQ(receipt["send"], "1");
    EXPECT_EQ(receipt["userNumber"], "0");
    const auto pc = Section(dump, "frames", "maps");
    ASSERT_FALSE(pc.empty());
    char low[16];
    std::snprintf(low, sizeof(low), "0x%08x", static_cast<unsigned>(std::stoull(pc[0], nullptr, 16)));
    EXPECT_EQ(receipt["faultAddress"], low);
    // The time of the record is the time in the file names.
    const std::string name = fs::path(files.dumps[0]).filename().string();
    EXPECT_EQ(receipt["time"], name.substr(11, 5) + " " + name.substr(17, 2) + ":" + name.substr(20, 2) + ":" +
                                   name.substr(23, 2));
}

INSTANTIATE_TEST_SUITE_P(Faults, CrashTest, testing::ValuesIn(kCrashCases), [](const auto& info) {
    std::string name = info.param.mode;
    std::erase(name, '-');
    return name;
});

TEST(CrashHandler, TwoThreadsFaultingGiveOneReport) {
    qmtest::TempDir root;
    MakeCrashRoot(root.path());
    const int status = RunCrashProgram(root.path(), "two-threads");
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    const CrashFiles files = WaitForReceipt(root.path());
    EXPECT_EQ(files.dumps.size(), 1u);
    EXPECT_EQ(files.reports.size(), 1u);
    EXPECT_EQ(files.histories.size(), 1u);
    EXPECT_EQ(files.receipts.size(), 1u);
}

TEST(CrashHandler, ReplacedHandlerIsPutBack) {
    qmtest::TempDir root;
    MakeCrashRoot(root.path());
    std::string output;
    const int status = RunCrashProgram(root.path(), "replaced-handler", &output);
    ASSERT_TRUE(WIFSIGNALED(status)) << output;  // not the replacement's exit
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    EXPECT_NE(output.find("put back: 1"), std::string::npos);
    const CrashFiles files = WaitForReceipt(root.path());
    ASSERT_EQ(files.histories.size(), 1u);
    EXPECT_NE(qmtest::ReadFile(files.histories[0]).find("CrashHandler>> the SIGSEGV handler was replaced; put back"),
              std::string::npos);
}

// A run that ends without a fault: the lines still buffered reach both log
// files, and so does a line logged by an object destroyed after the log
// stopped its writer (the program's late logger), with no crash files.
TEST(CrashHandler, NormalEndWritesTheBufferedAndTheLateLines) {
    qmtest::TempDir root;
    MakeCrashRoot(root.path());
    std::string output;
    const int status = RunCrashProgram(root.path(), "normal-end", &output);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status << "\n" << output;
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
    for (const char* file : {"DebugLog.txt", "UserLog.txt"}) {
        const std::string text = qmtest::ReadFile(root / file);
        const std::size_t first = text.find("CrashProgram>> normal-end\n");
        const std::size_t late = text.find("CrashProgram>> logged after the end of the run\n");
        EXPECT_NE(first, std::string::npos) << file << ":\n" << text;
        EXPECT_NE(late, std::string::npos) << file << ":\n" << text;
        EXPECT_LT(first, late) << file;
    }
    const CrashFiles files = ListCrashFiles(root.path());
    EXPECT_TRUE(files.dumps.empty());
    EXPECT_TRUE(files.reports.empty());
}

TEST(CrashHandler, NoReporterStartWordNoHandOff) {
    qmtest::TempDir root;
    MakeCrashRoot(root.path());
    fs::remove(root / "Deployment.ini");
    const int status = RunCrashProgram(root.path(), "null-write");
    ASSERT_TRUE(WIFSIGNALED(status));
    const CrashFiles files = ListCrashFiles(root.path());
    EXPECT_EQ(files.dumps.size(), 1u);
    EXPECT_EQ(files.reports.size(), 1u);
    EXPECT_TRUE(files.receipts.empty());
    EXPECT_FALSE(qmtest::FileExists(root / "DumpReport_refused.txt"));
}

TEST(CrashHandler, DeletesOnlyTheTagsOldCrashFiles) {
    qmtest::TempDir dir;
    const time_t now = time(nullptr);
    struct FileCase {
        const char* name;
        int ageDays;
        bool deleted;
    };
    const FileCase cases[] = {
        {"QM__6 2020-01-01 10-00-00_Korean.dmp", 6, true},
        {"QM__6 2020-01-01 10-00-00_Korean_sys.txt", 6, true},
        {"QM__6 2020-01-01 10-00-00_Korean_logHistory.txt", 6, true},
        {"QM__6 2020-01-01 10-00-00_Korean_receipt.txt", 6, true},
        {"QM__6 2020-01-05 10-00-00_Korean.dmp", 4, false},  // young
        {"QMX__6 2020-01-01 10-00-00_Korean.dmp", 6, false},  // another tag
        {"Other__6 2020-01-01 10-00-00_Korean.dmp", 6, false},
        {"QM_notes.txt", 30, false},  // not a crash file
    };
    for (const FileCase& c : cases) {
        const std::string path = dir / c.name;
        qmtest::WriteFile(path, "x");
        timeval times[2] = {{now - c.ageDays * 86400 - 60, 0}, {now - c.ageDays * 86400 - 60, 0}};
        ASSERT_EQ(utimes(path.c_str(), times), 0);
    }
    fs::create_directory(dir / "QM__6 old.dmp");  // a directory, not a file
    EXPECT_EQ(DeleteOldCrashFiles(dir.path().c_str(), "QM", 5), 4);
    for (const FileCase& c : cases) EXPECT_EQ(qmtest::FileExists(dir / c.name), !c.deleted) << c.name;
    EXPECT_TRUE(qmtest::FileExists(dir / "QM__6 old.dmp"));
}

TEST(CrashHandler, SignalTable) {
    struct MapCase {
        int signal;
        int code;
        bool nearStack;
        bool uncaught;
        std::uint32_t exception;
    };
    const MapCase cases[] = {
        {SIGSEGV, SEGV_MAPERR, false, false, 0xC0000005}, {SIGSEGV, SEGV_ACCERR, true, false, 0xC00000FD},
        {SIGBUS, BUS_ADRALN, false, false, 0x80000002},   {SIGBUS, BUS_ADRERR, false, false, 0xC0000006},
        {SIGILL, ILL_ILLOPC, false, false, 0xC000001D},   {SIGILL, ILL_PRVOPC, false, false, 0xC0000096},
        {SIGFPE, FPE_INTDIV, false, false, 0xC0000094},   {SIGFPE, FPE_INTOVF, false, false, 0xC0000095},
        {SIGFPE, FPE_FLTDIV, false, false, 0xC000008E},   {SIGFPE, FPE_FLTSUB, false, false, 0xC000008C},
        {SIGABRT, SI_TKILL, false, false, 0xC0000025},    {SIGABRT, SI_TKILL, false, true, 0xE06D7363},
        {SIGTRAP, TRAP_BRKPT, false, false, 0x80000003},  {SIGINT, 0, false, false, 0},
    };
    for (const MapCase& c : cases)
        EXPECT_EQ(MapSignalToExceptionCode(c.signal, c.code, c.nearStack, c.uncaught), c.exception)
            << c.signal << " " << c.code;
}

// A crash puts back the accessibility keys and the mouse speed that start-up
// saved, and writes nothing to the user's profile.
TEST(CrashHandler, PutsBackTheSavedSystemSettings) {
    qmtest::TempDir root;
    qmtest::ScopedCurrentDirectory cwd(root.path());
    Win32Window::ResetAll();
    auto& system = Win32Window::Settings();
    CGeneral& general = CGeneral::GetInstance();

    // Before start-up saved anything, a crash writes nothing.
    RestoreSystemSettingsAfterCrash();
    EXPECT_EQ(system.setCalls, 0);

    const auto userSticky = system.sticky;
    const auto userFilter = system.filter;
    const auto userToggle = system.toggle;
    SaveAccessibilityShortcutKeys();
    SetAccessibilityShortcutKeys(false);
    general.DisableAccessibilityShortcuts();
    general.RefreshMouseSpeed();
    const int userSpeed = system.mouseSpeed;
    COptionManager::GetInstance().m_Game.mouseSensitivity = userSpeed + 5;
    COptionManager::GetInstance().ApplyMouseSpeed();
    ASSERT_NE(system.mouseSpeed, userSpeed);

    RestoreSystemSettingsAfterCrash();
    EXPECT_EQ(system.mouseSpeed, userSpeed);
    EXPECT_EQ(system.sticky.dwFlags, userSticky.dwFlags);
    EXPECT_EQ(system.filter.dwFlags, userFilter.dwFlags);
    EXPECT_EQ(system.toggle.dwFlags, userToggle.dwFlags);
    EXPECT_EQ(system.profileWrites, 0);
    EXPECT_EQ(system.lastUpdateFlags & SPIF_UPDATEINIFILE, 0u);
    Win32Window::ResetAll();
}

}  // namespace
