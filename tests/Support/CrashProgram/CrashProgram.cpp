// A program that installs the client's crash handler in its current
// directory and then faults in a known function, for the crash tests:
//   qm_crash_program null-write | divide | abort | exception | stack-overflow |
//                    two-threads | replaced-handler | normal-end
// (normal-end: no fault; the program ends as a run does, and an object
// destroyed after the log's own end-of-run flush logs a last line.)
// The fault functions are kept out of line and unchecked by the sanitizers,
// so that the fault is the plain one the mode names.
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "GamePlugin/CDebugLog.h"
#include "System/CrashHandler.h"
#include "System/General.h"
#include "Win32/SignalStack.h"

#define QM_FAULT_FUNCTION extern "C" __attribute__((noinline, no_sanitize("address", "undefined")))

volatile int g_zero = 0;
int* volatile g_nowhere = nullptr;

QM_FAULT_FUNCTION void QmCrashNullWrite() { *g_nowhere = 7; }

QM_FAULT_FUNCTION int QmCrashDivide(int value) { return value / g_zero; }

QM_FAULT_FUNCTION void QmCrashAbort() {
    std::abort();
    std::puts("not reached");
}

QM_FAULT_FUNCTION void QmCrashThrow() {
    throw std::runtime_error("nobody catches this");
    std::puts("not reached");
}

QM_FAULT_FUNCTION int QmCrashRecurse(int depth) {
    volatile char frame[512];
    frame[0] = static_cast<char>(depth);
    if (depth < 0) return frame[0];  // never: depth only grows
    return QmCrashRecurse(depth + 1) + frame[0];
}

namespace {

// Built before main, before the log's state, so destroyed after it ends
// its writer at the end of the run.
struct CrashProgramLateLogger {
    bool armed = false;
    ~CrashProgramLateLogger() {
        if (armed) CDebugLog::ShowLog(0, "CrashProgram>> logged after the end of the run");
    }
};
CrashProgramLateLogger g_crashProgramLateLogger;

void TwoThreads() {
    std::atomic<int> ready{0};
    auto fault = [&] {
        Win32Crash::PrepareThreadSignalStack();
        ready.fetch_add(1);
        while (ready.load() < 2) {
        }
        QmCrashNullWrite();
    };
    std::thread a(fault), b(fault);
    a.join();
    b.join();
}

void ReplacedHandler() {
    struct sigaction other {};
    other.sa_handler = [](int) { _exit(42); };
    sigaction(SIGSEGV, &other, nullptr);
    std::printf("put back: %d\n", CheckCrashHandlers());
    std::fflush(stdout);
    QmCrashNullWrite();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <mode>\n", argv[0]);
        return 2;
    }
    CDebugLog::SetEcho(false);
    CGeneral::GetInstance();
    InstallCrashHandler("QM");
    // Both log files, with the line below still in their buffers when the
    // fault comes (the writer thread waits an hour).
    CDebugLog::SetFlushInterval(3600 * 1000);
    CDebugLog::CreateLogFile("DebugLog.txt");
    CDebugLog::CreateUserLogFile("UserLog.txt");
    CDebugLog::SettCreateUserLog(true);
    CDebugLog::ShowLog(0, "CrashProgram>> %s", argv[1]);
    const char* mode = argv[1];
    if (std::strcmp(mode, "null-write") == 0) QmCrashNullWrite();
    if (std::strcmp(mode, "divide") == 0) std::printf("%d\n", QmCrashDivide(1));
    if (std::strcmp(mode, "abort") == 0) QmCrashAbort();
    if (std::strcmp(mode, "exception") == 0) QmCrashThrow();
    if (std::strcmp(mode, "stack-overflow") == 0) std::printf("%d\n", QmCrashRecurse(1));
    if (std::strcmp(mode, "two-threads") == 0) TwoThreads();
    if (std::strcmp(mode, "replaced-handler") == 0) ReplacedHandler();
    if (std::strcmp(mode, "normal-end") == 0) {
        g_crashProgramLateLogger.armed = true;
        return 0;
    }
    std::fprintf(stderr, "no fault for mode %s\n", mode);
    return 3;
}
