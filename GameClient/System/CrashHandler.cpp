/*
 * Records a crash on disk and hands it to a separate reporter program. InstallCrashHandler fills
 * g_state beforehand, so that paths, settings and reporter arguments are ready when a signal
 * arrives. CrashSignalHandler lets one thread through, gathers its CrashFacts and calls
 * RunCrashRoutine, which writes the dump, the system report and the log history, restores system
 * settings and sends the record through a pipe. An uncaught exception takes the same road:
 * CrashTerminateHandler saves its frames, sets a flag and aborts. Other crashing threads wait for
 * g_reportDone, and the process finally ends by its original signal.
 */
#include "System/CrashHandler.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <ucontext.h>
#include <unistd.h>
#include <unwind.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <exception>
#include <string>

#include "Engine/IVTimer.h"
#include "Engine/Vision.h"
#include "GamePlugin/CDebugLog.h"
#include "System/CSystemInfo.h"
#include "System/CrashHandOffRecord.h"
#include "System/CrashReportSettings.h"
#include "System/General.h"
#include "System/SafeText.h"
#include "System/StartupHelpers.h"
#include "Win32/SignalStack.h"
#include "Win32/Window.h"

// Passed to execve, so the reporter starts with the client's environment.
extern char** environ;

namespace {

// Runs parallel to kSignalNames: a signal added here needs its name at the same position there,
// since SignalName and CheckCrashHandlers use one index for both.
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP};
constexpr const char* kSignalNames[] = {"SIGSEGV", "SIGBUS", "SIGILL", "SIGFPE", "SIGABRT", "SIGTRAP"};
constexpr std::size_t kCrashSignalCount = std::size(kCrashSignals);

// Pseudo codes for the two cases the signal's own code does not tell.
constexpr int kAnyCode = -1;
constexpr int kNearStackPointer = -2;
constexpr int kUncaughtException = -3;

// The rows are searched from the top, so within one signal the row with kAnyCode has to come last;
// a specific code below it would never be reached.
struct SignalMapping {
    int signal;
    int code;
    std::uint32_t exception;
};

// Signal and code to exception code; the first matching row counts.
constexpr SignalMapping kSignalMappings[] = {
    {SIGSEGV, kNearStackPointer, 0xC00000FD},  // stack overflow
    {SIGSEGV, kAnyCode, 0xC0000005},           // access violation
    {SIGBUS, BUS_ADRALN, 0x80000002},          // misaligned data
    {SIGBUS, kAnyCode, 0xC0000006},            // page could not be loaded
    {SIGILL, ILL_PRVOPC, 0xC0000096},          // privileged instruction
    {SIGILL, ILL_PRVREG, 0xC0000096},
    {SIGILL, ILL_BADSTK, 0xC00000FD},
    {SIGILL, kAnyCode, 0xC000001D},  // illegal instruction
    {SIGFPE, FPE_INTDIV, 0xC0000094},
    {SIGFPE, FPE_INTOVF, 0xC0000095},
    {SIGFPE, FPE_FLTDIV, 0xC000008E},
    {SIGFPE, FPE_FLTOVF, 0xC0000091},
    {SIGFPE, FPE_FLTUND, 0xC0000093},
    {SIGFPE, FPE_FLTRES, 0xC000008F},
    {SIGFPE, FPE_FLTINV, 0xC0000090},
    {SIGFPE, FPE_FLTSUB, 0xC000008C},
    {SIGFPE, kAnyCode, 0xC0000090},
    {SIGABRT, kUncaughtException, 0xE06D7363},
    {SIGABRT, kAnyCode, 0xC0000025},  // the program cannot go on
    {SIGTRAP, kAnyCode, 0x80000003},  // breakpoint
};

// Sizes both the frame array of CrashFacts and g_terminateFrames. WriteDump prints 19 bytes a
// frame into a buffer of 2048, so 64 frames take 1216 bytes plus the heading; beyond 107 frames
// the list would no longer fit.
constexpr std::size_t kMaxFrames = 64;
// A fault this close to the stack pointer is taken for a stack overflow.
constexpr std::uintptr_t kStackFaultBelow = 64 * 1024;
// Both distances are measured from the stack pointer at the fault. With sp at 0x700000, addresses
// from 0x6F0000 to 0x800000 count as a stack overflow.
constexpr std::uintptr_t kStackFaultAbove = 1024 * 1024;
constexpr int kDaysToKeep = 5;
constexpr int kWaitForReportSeconds = 60;
constexpr const char* kReporterName = "DumpReport.exe";
constexpr const char* kDefaultTag = "Application";
// The endings of one crash's files; old files are recognised by them.
constexpr const char* kCrashFileEndings[] = {".dmp", "_sys.txt", "_logHistory.txt", "_receipt.txt"};

// Everything the routine uses, prepared at install.
struct CrashState {
    bool installed;
    char root[CrashHandOffRecord::kPathSize];
    char tag[64];
    char language[CrashHandOffRecord::kPathSize];
    int fileNumber;
    char reporterPath[CrashHandOffRecord::kPathSize];
    char startWord[CrashReportSettings::kMaxStartWordLength + 1];
    char* reporterArgs[3];
    bool reporterUsable;
    long long utcOffset;
    // Lives in static storage, so fields that are not set, such as the reserved bytes, go out as
    // zero. The crash routine adds the paths, the time, the address and the user number.
    CrashHandOffRecord record;  // the settings are filled at install
    std::terminate_handler previousTerminate;
};
CrashState g_state;

// Goes from 0 to 1 with the first crash and is not reset, so the routine runs at most once in a
// process.
std::atomic<int> g_reentry{0};
// Kernel thread id of the thread that writes the report, 0 while there is none. It tells a second
// fault inside the routine from a crash on another thread.
std::atomic<long> g_reportingThread{0};
std::atomic<int> g_reportDone{0};
std::atomic<bool> g_uncaughtException{false};
// Filled by CrashTerminateHandler before it raises g_uncaughtException; CrashSignalHandler reads
// the frames once it sees that flag on a SIGABRT.
void* g_terminateFrames[kMaxFrames];
std::atomic<std::size_t> g_terminateFrameCount{0};

// Cuts a text that does not fit and still terminates it; a null text gives an empty one. It uses
// no heap, so it can run inside the crash routine.
void CopyText(char* out, std::size_t size, const char* text) {
    std::size_t n = 0;
    while (text && text[n] && n + 1 < size) {
        out[n] = text[n];
        ++n;
    }
    if (size > 0) out[n] = '\0';
}

// Letters and digits only: the part goes into file names.
void CopyNamePart(char* out, std::size_t size, const char* text) {
    std::size_t n = 0;
    for (; text && *text && n + 1 < size; ++text) {
        const char c = *text;
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) out[n++] = c;
    }
    if (size > 0) out[n] = '\0';
}

long CurrentThreadId() { return syscall(SYS_gettid); }

// Writes all bytes; keeps the first error number.
struct FileWriter {
    int fd;
    int error = 0;
    // A write may take fewer bytes than asked, so the loop goes on with the rest, and an
    // interrupted call is repeated. A write of 0 bytes counts as EIO, since trying again might
    // never end.
    void Write(const char* data, std::size_t size) {
        while (size > 0) {
            ssize_t n = ::write(fd, data, size);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                if (!error) error = n < 0 ? errno : EIO;
                return;
            }
            data += n;
            size -= static_cast<std::size_t>(n);
        }
    }
    void Write(const SafeText& text) { Write(text.c_str(), text.size()); }
};

// O_EXCL makes the call fail with EEXIST for a name in use, which RunCrashRoutine relies on to try
// the next number. The mode gives access to the owner alone.
int CreateCrashFile(const char* path) { return ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600); }

// --- Return addresses ------------------------------------------------------

struct FrameWalk {
    // The array belongs to the caller and must hold max entries.
    void** frames;
    std::size_t max;
    std::size_t count;
    std::size_t skip;
    // From a signal: frames of the handler are left out up to the
    // interrupted one (the unwinder marks it, or it holds the fault's pc).
    bool fromSignal;
    bool started;
    std::uintptr_t faultPc;
};

// Called by the unwinder once for each frame, innermost first. Returning _URC_NO_REASON asks for
// the next frame; any other value stops the walk, which is how a full array ends it.
_Unwind_Reason_Code CollectFrame(_Unwind_Context* context, void* argument) {
    auto* walk = static_cast<FrameWalk*>(argument);
    int beforeInstruction = 0;
    const std::uintptr_t ip = _Unwind_GetIPInfo(context, &beforeInstruction);
    if (walk->fromSignal && !walk->started) {
        // For a frame interrupted by a signal the unwinder reports the address of the instruction
        // itself and sets beforeInstruction; for an ordinary call it is a return address. Until
        // such a frame or the fault's pc turns up, the frames are the handler's own. The frame
        // that matches is itself stored as the first one.
        if (!beforeInstruction && ip != walk->faultPc) return _URC_NO_REASON;
        walk->started = true;
    } else if (walk->skip > 0) {
        --walk->skip;
        return _URC_NO_REASON;
    }
    if (walk->count >= walk->max) return _URC_END_OF_STACK;
    walk->frames[walk->count++] = reinterpret_cast<void*>(ip);
    return _URC_NO_REASON;
}

// --- The machine context ---------------------------------------------------

struct RegisterName {
    const char* name;
    // Index into gregs of the machine context.
    int index;
};

#if defined(__x86_64__)
constexpr RegisterName kRegisters[] = {
    {"rip", REG_RIP}, {"rsp", REG_RSP}, {"rbp", REG_RBP}, {"rax", REG_RAX}, {"rbx", REG_RBX}, {"rcx", REG_RCX},
    {"rdx", REG_RDX}, {"rsi", REG_RSI}, {"rdi", REG_RDI}, {"r8", REG_R8},   {"r9", REG_R9},   {"r10", REG_R10},
    {"r11", REG_R11}, {"r12", REG_R12}, {"r13", REG_R13}, {"r14", REG_R14}, {"r15", REG_R15}, {"eflags", REG_EFL}};
std::uintptr_t ContextPc(const ucontext_t* uc) { return static_cast<std::uintptr_t>(uc->uc_mcontext.gregs[REG_RIP]); }
std::uintptr_t ContextSp(const ucontext_t* uc) { return static_cast<std::uintptr_t>(uc->uc_mcontext.gregs[REG_RSP]); }
void WriteRegisters(const ucontext_t* uc, SafeText& text) {
    for (const RegisterName& r : kRegisters)
        text.Format("%s 0x%016llx\n", r.name, static_cast<unsigned long long>(uc->uc_mcontext.gregs[r.index]));
}
#elif defined(__aarch64__)
std::uintptr_t ContextPc(const ucontext_t* uc) { return uc->uc_mcontext.pc; }
std::uintptr_t ContextSp(const ucontext_t* uc) { return uc->uc_mcontext.sp; }
void WriteRegisters(const ucontext_t* uc, SafeText& text) {
    text.Format("pc 0x%016llx\n", static_cast<unsigned long long>(uc->uc_mcontext.pc));
    text.Format("sp 0x%016llx\n", static_cast<unsigned long long>(uc->uc_mcontext.sp));
    for (int i = 0; i < 31; ++i)
        text.Format("x%d 0x%016llx\n", i, static_cast<unsigned long long>(uc->uc_mcontext.regs[i]));
    text.Format("pstate 0x%016llx\n", static_cast<unsigned long long>(uc->uc_mcontext.pstate));
}
#else
// On other processors the pc is 0 and the register section stays empty. A pc of 0 also turns off
// the single-frame fallback in CrashSignalHandler.
std::uintptr_t ContextPc(const ucontext_t*) { return 0; }
std::uintptr_t ContextSp(const ucontext_t*) { return 0; }
void WriteRegisters(const ucontext_t*, SafeText&) {}
#endif

const char* SignalName(int signal) {
    for (std::size_t i = 0; i < kCrashSignalCount; ++i)
        if (kCrashSignals[i] == signal) return kSignalNames[i];
    return "signal";
}

// --- Ending ----------------------------------------------------------------

[[noreturn]] void EndBySignal(int signal) {
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    sigaction(signal, &standard, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    syscall(SYS_tgkill, getpid(), CurrentThreadId(), signal);
    // Not ended by the signal (it cannot happen with these signals): end.
    _exit(128 + signal);
}

// For a thread that crashes while another one is reporting. Ending at once would cut that report
// short, so it sleeps in steps of 10 ms: at most 6000 steps, or 60 seconds, for g_reportDone, then
// 500 more, or 5 seconds.
[[noreturn]] void WaitForReportThenEnd(int signal) {
    timespec pause{0, 10 * 1000 * 1000};
    for (int i = 0; i < kWaitForReportSeconds * 100 && !g_reportDone.load(); ++i) nanosleep(&pause, nullptr);
    // The reporting thread ends the process now; give it a moment.
    for (int i = 0; i < 500; ++i) nanosleep(&pause, nullptr);
    EndBySignal(signal);
}

// --- The report's parts ----------------------------------------------------

struct CrashFacts {
    int signal;
    int code;
    std::uint32_t exception;
    std::uintptr_t faultAddress;  // si_addr: the address the fault touched
    std::uintptr_t pc;            // the faulting instruction
    // Holds addresses from the innermost outwards; the first frameCount entries are valid.
    void* frames[kMaxFrames];
    std::size_t frameCount;
    const ucontext_t* context;
    long thread;
    SafeCivilTime time;
};

// Copies the map in pieces of 4096 bytes without the heap. If it cannot be opened, the dump's maps
// section stays empty. The map lets a reader turn the raw frame addresses into module offsets.
void WriteMemoryMap(FileWriter& out) {
    int maps = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (maps < 0) return;
    char chunk[4096];
    for (;;) {
        ssize_t n = ::read(maps, chunk, sizeof(chunk));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        out.Write(chunk, static_cast<std::size_t>(n));
    }
    ::close(maps);
}

// The dump, in the client's own text format (see docs/crash-reports.md).
void WriteDump(const CrashFacts& f, FileWriter& out) {
    // One buffer serves each section in turn: it is written out and cleared before the next, so
    // the limit of 2048 bytes applies to a section and not to the whole dump.
    SafeTextBuffer<2048> text;
    text.Format("QMDUMP 1\nprocess %d\nthread %ld\n", static_cast<int>(getpid()), f.thread);
    text.Format("signal %d %s\ncode %d\nexception 0x%08x\n", f.signal, SignalName(f.signal), f.code, f.exception);
    text.Format("address 0x%016llx\npc 0x%016llx\n", static_cast<unsigned long long>(f.faultAddress),
                static_cast<unsigned long long>(f.pc));
    out.Write(text);
    text.Clear();
    text.Append("registers\n");
    if (f.context) WriteRegisters(f.context, text);
    out.Write(text);
    text.Clear();
    text.Append("frames\n");
    for (std::size_t i = 0; i < f.frameCount; ++i)
        text.Format("0x%016llx\n", static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(f.frames[i])));
    out.Write(text);
    out.Write("maps\n", 5);
    WriteMemoryMap(out);
    // Marks a complete dump; a file without this last line was cut short.
    out.Write("end\n", 4);
}

// The three file names of one crash. The owner part of the name stays empty:
// no person's name goes into a file name.
bool FormatPaths(const CrashFacts& f, int attempt, SafeText& dump, SafeText& report, SafeText& history) {
    SafeTextBuffer<CrashHandOffRecord::kPathSize> stem;
    stem.Format("%s/%s_%s_%d %04d-%02d-%02d %02d-%02d-%02d_%s", g_state.root, g_state.tag, "", g_state.fileNumber,
                f.time.year, f.time.month, f.time.day, f.time.hour, f.time.minute, f.time.second, g_state.language);
    if (attempt > 1) stem.Format("_%d", attempt);
    dump.Clear();
    report.Clear();
    history.Clear();
    dump.Format("%s.dmp", stem.c_str());
    report.Format("%s_sys.txt", stem.c_str());
    history.Format("%s_logHistory.txt", stem.c_str());
    return !stem.truncated() && !dump.truncated() && !report.truncated() && !history.truncated();
}

// Starts the reporter with its start word and writes the record to its
// standard input. Nothing but the record carries the upload settings.
bool HandOffToReporter(const CrashHandOffRecord& record) {
    if (!g_state.reporterUsable || ::access(g_state.reporterPath, X_OK) != 0) return false;
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return false;
    // The bare system call makes a plain copy of the process without the C library's fork
    // handlers, which could wait for a lock that a crashed thread holds. For the same reason the
    // child goes on with direct system calls until execve.
    const long child = syscall(SYS_clone, SIGCHLD, 0, nullptr, nullptr, 0);
    if (child == 0) {
        // The new process: the pipe as standard input, no other inherited
        // file, no blocked signal, then the reporter.
        if (pipeFds[0] != 0)
            syscall(SYS_dup3, pipeFds[0], 0, 0);
        else
            syscall(SYS_fcntl, 0, F_SETFD, 0);
#ifdef SYS_close_range
        // This also closes the child's copy of the pipe's write end. If it stayed open, the
        // reporter would never see the end of its input. The loop is the fallback where the call
        // is unavailable or fails.
        if (syscall(SYS_close_range, 3u, ~0u, 0u) != 0)
#endif
            for (int fd = 3; fd < 4096; ++fd) syscall(SYS_close, fd);
        unsigned long long noSignals = 0;
        syscall(SYS_rt_sigprocmask, SIG_SETMASK, &noSignals, nullptr, sizeof(noSignals));
        syscall(SYS_execve, g_state.reporterPath, g_state.reporterArgs, environ);
        // Reached if execve failed. The child must leave here, or a second copy of the crashed
        // client would carry on with the routine.
        syscall(SYS_exit_group, 127);
    }
    ::close(pipeFds[0]);
    if (child < 0) {
        ::close(pipeFds[1]);
        return false;
    }
    // If the reporter is already gone, the write fails with EPIPE; SIGPIPE is blocked by the
    // handler's mask, so the client survives to end by its own signal.
    FileWriter out{pipeFds[1]};
    out.Write(reinterpret_cast<const char*>(&record), sizeof(record));
    ::close(pipeFds[1]);
    return out.error == 0;
}

// Each part stands by itself: a dump that fails is noted in the system report, and the hand-off is
// tried in any case. Only names that do not fit keep the report and the history from being
// written.
void RunCrashRoutine(CrashFacts& f) {
    // The lines still buffered for the debug and user log files go to disk
    // first, before anything else of the routine can fail.
    CDebugLog::FlushForCrash();
    ShowCursor(TRUE);

    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    f.time = SafeSplitTime(now.tv_sec, g_state.utcOffset);

    // The dump. A name already taken (another crash in the same second) is
    // never overwritten: the next attempt adds a number.
    SafeTextBuffer<CrashHandOffRecord::kPathSize> dumpPath, reportPath, historyPath;
    SafeTextBuffer<CrashHandOffRecord::kPathSize> note;
    bool named = false;
    int dumpFd = -1;
    for (int attempt = 1; attempt <= 9; ++attempt) {
        named = FormatPaths(f, attempt, dumpPath, reportPath, historyPath);
        if (!named) break;
        dumpFd = CreateCrashFile(dumpPath.c_str());
        // Another number helps only against a name in use. Errors such as a full disk or a missing
        // folder end the search at once, with errno kept for the note below.
        if (dumpFd >= 0 || errno != EEXIST) break;
    }
    if (dumpFd >= 0) {
        FileWriter out{dumpFd};
        WriteDump(f, out);
        // Some file systems report a failed write only on close, so that result counts too, unless
        // an earlier error is already known.
        if (::close(dumpFd) != 0 && !out.error) out.error = errno;
        if (out.error) note.Format("\r\nDump Error>> %d\r\n", out.error);
    } else {
        note.Format("\r\nDump Error>> %d\r\n", named ? errno : ENAMETOOLONG);
    }

    // The system report.
    CSystemInfo& info = CSystemInfo::GetInstance();
    // The report is built in a shared buffer, which may still hold earlier text.
    info.GetReportBuffer().Clear();
    IVTimer* timer = Vision::GetTimer();
    const CSystemInfo::CrashFacts facts{f.exception,   f.pc,          f.time.year,
                                        f.time.month,  f.time.day,    f.time.hour,
                                        f.time.minute, f.time.second, timer ? static_cast<int>(timer->GetTime()) : 0,
                                        g_state.utcOffset};
    info.BuildCrashReport(facts);
    if (named) {
        int reportFd = CreateCrashFile(reportPath.c_str());
        if (reportFd >= 0) {
            FileWriter out{reportFd};
            out.Write(info.GetReportBuffer());
            out.Write(note);
            ::close(reportFd);
        }
        // The log history (the log files were flushed above).
        CDebugLog::CreateCrashLogFile(historyPath.c_str());
    }

    RestoreSystemSettingsAfterCrash();

    CrashHandOffRecord& record = g_state.record;
    // This is the faulting instruction, not the address it touched, which the dump lists
    // separately. The cast keeps the lower half: 0x55D0C0401234 becomes 0xC0401234.
    record.faultAddress = static_cast<std::uint32_t>(f.pc);
    record.month = static_cast<std::uint16_t>(f.time.month);
    record.day = static_cast<std::uint16_t>(f.time.day);
    record.hour = static_cast<std::uint16_t>(f.time.hour);
    record.minute = static_cast<std::uint16_t>(f.time.minute);
    record.second = static_cast<std::uint16_t>(f.time.second);
    record.zero = 0;
    // Without usable names the paths go out empty, so the reporter is not pointed at cut names.
    CopyText(record.dumpPath, sizeof(record.dumpPath), named ? dumpPath.c_str() : "");
    CopyText(record.systemReportPath, sizeof(record.systemReportPath), named ? reportPath.c_str() : "");
    CopyText(record.logHistoryPath, sizeof(record.logHistoryPath), named ? historyPath.c_str() : "");
    CopyText(record.language, sizeof(record.language), g_state.language);
    record.userNumber = CGeneral::GetInstance().m_dwAccountNumber;
    record.sendFlag = CDebugLog::GetCrashLogLv() == 0 ? 1 : 0;
    HandOffToReporter(record);
}

// The order of the two checks matters. The thread that already reports must be recognised first;
// otherwise it would fail the exchange below and wait for itself. Only then do other threads
// compete for g_reentry, and the losers wait.
void CrashSignalHandler(int signal, siginfo_t* info, void* context) {
    const long thread = CurrentThreadId();
    // A fault inside the routine itself ends the process at once.
    if (g_reportingThread.load() == thread) EndBySignal(signal);
    int expected = 0;
    if (!g_reentry.compare_exchange_strong(expected, 1)) WaitForReportThenEnd(signal);
    g_reportingThread.store(thread);

    // Static storage keeps the frame array off the signal stack, which may be small. One thread at
    // most gets this far, so it needs no lock.
    static CrashFacts facts;
    CrashFacts& f = facts;
    const auto* uc = static_cast<const ucontext_t*>(context);
    const bool uncaught = signal == SIGABRT && g_uncaughtException.load();
    f.signal = signal;
    f.code = info ? info->si_code : 0;
    f.faultAddress = info ? reinterpret_cast<std::uintptr_t>(info->si_addr) : 0;
    f.pc = uc ? ContextPc(uc) : 0;
    f.context = uc;
    f.thread = thread;
    bool nearStack = false;
    if (uc && signal == SIGSEGV) {
        const std::uintptr_t sp = ContextSp(uc);
        // A null pointer fault does not qualify: address 0 plus 64 KB is still far below any
        // normal stack pointer, so it maps to the access violation.
        nearStack = f.faultAddress + kStackFaultBelow >= sp && f.faultAddress <= sp + kStackFaultAbove;
    }
    f.exception = MapSignalToExceptionCode(signal, f.code, nearStack, uncaught);
    if (uncaught) {
        // The frames of the throw, taken by the terminate hook.
        f.frameCount = g_terminateFrameCount.load();
        for (std::size_t i = 0; i < f.frameCount; ++i) f.frames[i] = g_terminateFrames[i];
        // At this point the signal's own pc lies in the code that raised the abort, so the
        // innermost saved frame takes its place.
        f.pc = f.frameCount ? reinterpret_cast<std::uintptr_t>(f.frames[0]) : f.pc;
    } else {
        FrameWalk walk{f.frames, kMaxFrames, 0, 0, true, false, f.pc};
        _Unwind_Backtrace(CollectFrame, &walk);
        f.frameCount = walk.count;
        // When the unwinder finds no starting frame, for instance after a jump to a bad address,
        // the pc alone still gives the dump one frame.
        if (f.frameCount == 0 && f.pc) {
            f.frames[0] = reinterpret_cast<void*>(f.pc);
            f.frameCount = 1;
        }
    }
    RunCrashRoutine(f);
    // Set after the routine is finished, since waiting threads take it as leave to end the process
    // soon.
    g_reportDone.store(1);
    EndBySignal(signal);
}

// Runs before the abort because the frames of the throw are still on the stack here. The skip of 1
// leaves out this function's own frame. The flag is raised last, so whoever sees it finds the
// frames and their count complete.
[[noreturn]] void CrashTerminateHandler() {
    FrameWalk walk{g_terminateFrames, kMaxFrames, 0, 1, false, false, 0};
    _Unwind_Backtrace(CollectFrame, &walk);
    g_terminateFrameCount.store(walk.count);
    g_uncaughtException.store(true);
    std::abort();
}

// SA_ONSTACK is what lets a stack overflow be handled at all, since the handler could not run on
// the exhausted stack. It takes effect just on threads that have set up a signal stack of their
// own.
void SetSignalHandler(int signal) {
    struct sigaction action {};
    action.sa_sigaction = CrashSignalHandler;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    // While the routine runs on a thread, a second fault of that thread ends
    // the process, and a closed reporter pipe does not end it early.
    sigemptyset(&action.sa_mask);
    for (int s : kCrashSignals) sigaddset(&action.sa_mask, s);
    sigaddset(&action.sa_mask, SIGPIPE);
    sigaction(signal, &action, nullptr);
}

bool HasOwnHandler(int signal) {
    struct sigaction current {};
    if (sigaction(signal, nullptr, &current) != 0) return false;
    // The flag has to be tested first: sa_sigaction and sa_handler may share storage, and the
    // former is valid only with SA_SIGINFO.
    return (current.sa_flags & SA_SIGINFO) && current.sa_sigaction == CrashSignalHandler;
}

bool EndsWith(const char* text, const char* ending) {
    const std::size_t t = std::strlen(text), e = std::strlen(ending);
    return t >= e && std::strcmp(text + t - e, ending) == 0;
}

}  // namespace

// The stack case outranks the exception flag, and both outrank the signal's code. A SIGFPE with
// FPE_INTDIV gives 0xC0000094; a SIGABRT gives 0xE06D7363 with the flag and 0xC0000025 without it.
// A signal that is not in the table gives 0.
std::uint32_t MapSignalToExceptionCode(int signal, int code, bool nearStackPointer, bool uncaughtException) {
    const int key = nearStackPointer ? kNearStackPointer : uncaughtException ? kUncaughtException : code;
    for (const SignalMapping& m : kSignalMappings)
        if (m.signal == signal && (m.code == key || m.code == kAnyCode)) return m.exception;
    return 0;
}

// Removes a file if it starts with the tag and an underscore, has one of the crash endings and was
// last changed before the limit; returns how many were removed. The underscore keeps tag "Game"
// from matching files of "Game2". It uses the heap, so it belongs to normal running and not to the
// crash routine.
int DeleteOldCrashFiles(const char* directory, const char* tag, int days) {
    if (!directory || !tag) return 0;
    DIR* dir = opendir(directory);
    if (!dir) return 0;
    const std::string prefix = std::string(tag) + "_";
    const time_t limit = time(nullptr) - static_cast<time_t>(days) * 86400;
    int deleted = 0;
    while (const dirent* entry = readdir(dir)) {
        if (std::strncmp(entry->d_name, prefix.c_str(), prefix.size()) != 0) continue;
        bool crashFile = false;
        for (const char* ending : kCrashFileEndings) crashFile = crashFile || EndsWith(entry->d_name, ending);
        if (!crashFile) continue;
        const std::string path = std::string(directory) + "/" + entry->d_name;
        struct stat st {};
        // lstat looks at the entry itself, so a symbolic link is not a regular file here and
        // stays. With 5 days the limit lies 432000 seconds back, and a file exactly that old is
        // kept.
        if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_mtime >= limit) continue;
        if (unlink(path.c_str()) == 0) ++deleted;
    }
    closedir(dir);
    return deleted;
}

void DeleteOldCrashFiles(int days) {
    // Before installation the tag is still empty, so the default one is used.
    DeleteOldCrashFiles(CGeneral::GetInstance().GetRootDirectory(), g_state.tag[0] ? g_state.tag : kDefaultTag, days);
}

// Does the work that needs the heap or a settings file now, because a crash may leave the heap
// damaged or locked. The signal handlers are set near the end: a signal arriving earlier would
// find g_state half filled. A second call changes nothing, even with another tag.
void InstallCrashHandler(const char* applicationTag) {
    if (g_state.installed) return;
    CrashState& s = g_state;
    CopyNamePart(s.tag, sizeof(s.tag), applicationTag && *applicationTag ? applicationTag : kDefaultTag);
    if (!s.tag[0]) CopyText(s.tag, sizeof(s.tag), kDefaultTag);
    const CGeneral& general = CGeneral::GetInstance();
    CopyText(s.root, sizeof(s.root), general.GetRootDirectory());
    // Needs the tag set above, which it reads from g_state.
    DeleteOldCrashFiles(kDaysToKeep);

    CopyNamePart(s.language, sizeof(s.language), general.m_szLanguage);
    s.fileNumber = general.m_usCrashFileNumber;
    // Worked out once, as the time zone lookup may take locks or read files; the crash routine
    // just adds the stored offset.
    s.utcOffset = LocalUtcOffset(time(nullptr));

    // The reporter and what it is given.
    CrashReportSettings settings;
    settings.Load((std::string(s.root) + "/Deployment.ini").c_str());
    CopyText(s.record.uploadServer, sizeof(s.record.uploadServer), settings.uploadServer.c_str());
    CopyText(s.record.uploadAccount, sizeof(s.record.uploadAccount), settings.uploadAccount.c_str());
    CopyText(s.record.uploadPassword, sizeof(s.record.uploadPassword), settings.uploadPassword.c_str());
    std::fill(settings.uploadPassword.begin(), settings.uploadPassword.end(), '\0');
    CopyText(s.startWord, sizeof(s.startWord), settings.startWord.c_str());
    const std::string reporter = std::string(s.root) + "/" + kReporterName;
    CopyText(s.reporterPath, sizeof(s.reporterPath), reporter.c_str());
    // The arguments point into g_state itself, so they stay valid for the life of the process, and
    // the null entry ends the list as execve requires.
    s.reporterArgs[0] = s.reporterPath;
    s.reporterArgs[1] = s.startWord;
    s.reporterArgs[2] = nullptr;
    // The full path is measured before the copy: one of 260 characters or more was cut by CopyText
    // and could name a different file.
    s.reporterUsable = reporter.size() < sizeof(s.reporterPath) && s.startWord[0] != '\0';
    if (!s.startWord[0])
        CDebugLog::ShowLog(2, "CrashHandler>> no reporter start word in Deployment.ini; crashes are not handed over");

    // Figures, fixed report lines, the engine state, the unwinder and the
    // thread's own signal stack, all ready before a crash.
    CSystemInfo::GetInstance().Init();
    CSystemInfo::GetInstance().GetReportBuffer();
    Vision::GetTimer();
    void* frames[4];
    FrameWalk walk{frames, 4, 0, 0, false, false, 0};
    // The result is thrown away. The first walk can make the unwinder load or allocate what it
    // needs, which must not happen for the first time inside a signal handler.
    _Unwind_Backtrace(CollectFrame, &walk);
    Win32Crash::PrepareThreadSignalStack();

    for (int signal : kCrashSignals) SetSignalHandler(signal);
    s.previousTerminate = std::set_terminate(CrashTerminateHandler);
    s.installed = true;
}

bool IsCrashHandlerInstalled() { return g_state.installed; }

// Other code in the process may replace a signal or terminate handler after installation. Returns
// how many were put back, from 0 to 7 (six signals and the terminate handler); 0 is also the
// answer before installation, when nothing is touched.
int CheckCrashHandlers() {
    if (!g_state.installed) return 0;
    int putBack = 0;
    for (std::size_t i = 0; i < kCrashSignalCount; ++i) {
        if (HasOwnHandler(kCrashSignals[i])) continue;
        SetSignalHandler(kCrashSignals[i]);
        CDebugLog::ShowLog(2, "CrashHandler>> the %s handler was replaced; put back", kSignalNames[i]);
        ++putBack;
    }
    if (std::get_terminate() != CrashTerminateHandler) {
        std::set_terminate(CrashTerminateHandler);
        CDebugLog::ShowLog(2, "CrashHandler>> the terminate handler was replaced; put back");
        ++putBack;
    }
    return putBack;
}

void RestoreSystemSettingsAfterCrash() {
    // In the order shutdown puts them back: the configuration's records were
    // saved after the start-up helper's, so they go back first.
    CGeneral& general = CGeneral::GetInstance();
    general.RestoreAccessibilityShortcuts();
    SetAccessibilityShortcutKeys(true);
    general.RestoreMouseSpeed();
}
