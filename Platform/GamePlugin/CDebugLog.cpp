#include "GamePlugin/CDebugLog.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>

namespace {

constexpr size_t kHistoryLines = 2000;

struct LogState {
    std::mutex mutex;
    int normalLevel = 0;
    int crashLevel = 0;
    bool userLogFromShow = false;
    bool echo = true;
    std::deque<std::string> history;
    std::vector<std::string> userLog;
    std::string userLogPath;
    FILE* logFile = nullptr;
    LogState() {
        if (const char* q = std::getenv("QM_LOG_QUIET")) echo = (*q == '\0' || *q == '0');
    }
    ~LogState() {
        if (logFile) std::fclose(logFile);
    }
};

LogState& State() {
    static LogState s;
    return s;
}

std::string FormatV(const char* format, va_list args) {
    if (!format) return {};
    va_list copy;
    va_copy(copy, args);
    char small[512];
    int n = std::vsnprintf(small, sizeof(small), format, copy);
    va_end(copy);
    if (n < 0) return {};
    if (static_cast<size_t>(n) < sizeof(small)) return std::string(small, static_cast<size_t>(n));
    std::string big(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(big.data(), big.size(), format, args);
    big.resize(static_cast<size_t>(n));
    return big;
}

void AddUserLine(LogState& s, const std::string& line) {
    s.userLog.push_back(line);
    if (!s.userLogPath.empty()) {
        if (FILE* f = std::fopen(s.userLogPath.c_str(), "ab")) {
            std::fprintf(f, "%s\n", line.c_str());
            std::fclose(f);
        }
    }
}

}  // namespace

CDebugLog* CDebugLog::GetInstance() {
    static CDebugLog instance;
    return &instance;
}

void CDebugLog::ShowLog(int level, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = FormatV(format, args);
    va_end(args);
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (level < s.normalLevel) return;
    s.history.push_back(line);
    if (s.history.size() > kHistoryLines) s.history.pop_front();
    if (s.echo) std::fprintf(stderr, "[%d] %s\n", level, line.c_str());
    if (s.logFile) {
        std::fprintf(s.logFile, "%s\n", line.c_str());
        std::fflush(s.logFile);
    }
    if (s.userLogFromShow) AddUserLine(s, line);
}

void CDebugLog::WriteUserLog(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = FormatV(format, args);
    va_end(args);
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.echo) std::fprintf(stderr, "[user] %s\n", line.c_str());
    AddUserLine(s, line);
}

void CDebugLog::SetNormalLogLv(int level) { State().normalLevel = level; }
int CDebugLog::GetNormalLogLv() { return State().normalLevel; }
void CDebugLog::SetCrashLogLv(int level) { State().crashLevel = level; }
int CDebugLog::GetCrashLogLv() { return State().crashLevel; }
void CDebugLog::SettCreateUserLog(bool on) { State().userLogFromShow = on; }

bool CDebugLog::CreateLogFile(const char* path) {
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.logFile) std::fclose(s.logFile);
    s.logFile = std::fopen(path ? path : "DebugLog.txt", "wb");
    return s.logFile != nullptr;
}

bool CDebugLog::CreateUserLogFile(const char* path) {
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    std::string target = path ? path : "UserLog.txt";
    FILE* f = std::fopen(target.c_str(), "wb");
    if (!f) return false;
    for (const auto& line : s.userLog) std::fprintf(f, "%s\n", line.c_str());
    std::fclose(f);
    s.userLogPath = target;
    return true;
}

bool CDebugLog::CreateCrashLogFile(const char* path) {
    if (!path) return false;
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    for (const auto& line : s.history) std::fprintf(f, "%s\n", line.c_str());
    std::fclose(f);
    return true;
}

void CDebugLog::UnuseLogFile() {
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.logFile) std::fclose(s.logFile);
    s.logFile = nullptr;
}

std::vector<std::string> CDebugLog::GetHistory() {
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    return {s.history.begin(), s.history.end()};
}

std::vector<std::string> CDebugLog::GetUserLog() {
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.userLog;
}

std::string CDebugLog::GetUserLogPath() {
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.userLogPath;
}

void CDebugLog::ClearAll() {
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.history.clear();
    s.userLog.clear();
    s.userLogPath.clear();
    s.normalLevel = 0;
    s.crashLevel = 0;
    s.userLogFromShow = false;
    if (s.logFile) std::fclose(s.logFile);
    s.logFile = nullptr;
}

void CDebugLog::SetEcho(bool on) { State().echo = on; }
