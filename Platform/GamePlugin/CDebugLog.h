#pragma once
// The debug log: leveled log lines (kept in a history, echoed to stderr,
// appended to the log file once it is created) and the user log, a separate
// list of lines streamed to the user log file once it is created.
//
// The history is a ring of fixed slots allocated with the program, so that
// the crash routine can write it out without a lock or an allocation. The
// user log keeps only a bounded tail in memory; every line goes to its file.
//
// Lines bound for the two files gather in buffers allocated with the program
// and reach the disk from a writer thread at most kFlushIntervalMs after they
// were logged (sooner when a buffer fills), at Flush, when a file is changed
// or closed, at the end of the process and in the crash routine: logging a
// line costs its thread no disk write.
#include <cstddef>
#include <string>
#include <vector>

#define QM_PRINTF_FORMAT(fmtIndex, firstArg) __attribute__((format(printf, fmtIndex, firstArg)))

class CDebugLog {
public:
    // History lines kept; longer lines keep their first kHistoryLineBytes - 1
    // bytes in the history.
    static constexpr std::size_t kHistoryLines = 1024;
    static constexpr std::size_t kHistoryLineBytes = 1024;
    // User log lines kept in memory.
    static constexpr std::size_t kUserLogTailLines = 1024;
    // The longest a logged line waits in memory before the writer thread
    // writes it to its file.
    static constexpr int kFlushIntervalMs = 250;
    // Bytes of lines each file holds in memory before they are written.
    static constexpr std::size_t kFileBufferBytes = 64 * 1024;

    static CDebugLog* GetInstance();

    // Logs when level >= the normal log level. Text from outside is passed as
    // an argument of "%s", never as the format.
    static void ShowLog(int level, const char* format, ...) QM_PRINTF_FORMAT(2, 3);
    static void WriteUserLog(const char* format, ...) QM_PRINTF_FORMAT(1, 2);

    static void SetNormalLogLv(int level);
    static int GetNormalLogLv();
    static void SetCrashLogLv(int level);
    // Safe to call from a signal handler.
    static int GetCrashLogLv();
    // When set, ShowLog lines also go to the user log.
    static void SettCreateUserLog(bool on);

    // Starts the debug log file; later lines are appended to it. A null name
    // uses "DebugLog.txt" in the current directory.
    static bool CreateLogFile(const char* path = nullptr);
    // Starts the user log file (a null name uses "UserLog.txt" in the current
    // directory): writes the lines kept in memory, then every later line as
    // it comes. Called again for the file already in use, it keeps it.
    static bool CreateUserLogFile(const char* path = nullptr);
    // Writes the history to a new file readable by the user only (an existing
    // file is left alone and false returned). Safe to call from a signal
    // handler: it takes no lock and allocates nothing.
    static bool CreateCrashLogFile(const char* path);
    // Starts the packet log file afresh (a null name uses "PacketLog.txt" in
    // the current directory): an existing file is emptied.
    static bool CreatePacketLogFile(const char* path = nullptr);
    static std::string GetPacketLogPath();
    // Writes the history to an open file; the same guarantees.
    static void WriteHistory(int fd);
    static void UnuseLogFile();
    // Writes every buffered line to its file now (and waits for a write the
    // writer thread has begun).
    static void Flush();
    // The crash routine's flush: writes the buffered lines of both files
    // without a lock or an allocation. Safe to call from a signal handler;
    // a line the writer thread is writing at that moment may appear twice,
    // none is lost.
    static void FlushForCrash();
    // For tests: the writer thread's interval (0 puts back kFlushIntervalMs).
    static void SetFlushInterval(int milliseconds);

    // For tests and reports.
    static std::vector<std::string> GetHistory();
    // The user log lines kept in memory (the last kUserLogTailLines).
    static std::vector<std::string> GetUserLog();
    static std::string GetUserLogPath();
    static void ClearAll();
    static void SetEcho(bool on);
};
