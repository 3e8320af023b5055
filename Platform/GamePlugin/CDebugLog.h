#pragma once
// The debug log: leveled log lines (kept in a history, echoed to stderr,
// appended to the log file once it is created) and the user log, a separate
// list of lines written to the user log file on request.
#include <string>
#include <vector>

#define QM_PRINTF_FORMAT(fmtIndex, firstArg) __attribute__((format(printf, fmtIndex, firstArg)))

class CDebugLog {
public:
    static CDebugLog* GetInstance();

    // Logs when level >= the normal log level. Text from outside is passed as
    // an argument of "%s", never as the format.
    static void ShowLog(int level, const char* format, ...) QM_PRINTF_FORMAT(2, 3);
    static void WriteUserLog(const char* format, ...) QM_PRINTF_FORMAT(1, 2);

    static void SetNormalLogLv(int level);
    static int GetNormalLogLv();
    static void SetCrashLogLv(int level);
    static int GetCrashLogLv();
    // When set, ShowLog lines also go to the user log.
    static void SettCreateUserLog(bool on);

    // Starts the debug log file; later lines are appended to it. A null name
    // uses "DebugLog.txt" in the current directory.
    static bool CreateLogFile(const char* path = nullptr);
    // Writes the user log to the file (a null name uses "UserLog.txt" in the
    // current directory); the file holds every user log line so far.
    static bool CreateUserLogFile(const char* path = nullptr);
    // Writes the in-memory history to the given file.
    static bool CreateCrashLogFile(const char* path);
    static void UnuseLogFile();

    // For tests and reports.
    static std::vector<std::string> GetHistory();
    static std::vector<std::string> GetUserLog();
    static std::string GetUserLogPath();
    static void ClearAll();
    static void SetEcho(bool on);
};
