#include "GamePlugin/CDebugLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>

namespace {

// One history line. `seq` is 2 * line number + 1 while the line is written
// and 2 * line number + 2 once it is complete, so that a reader without the
// lock can tell a complete line from one being replaced.
struct HistorySlot {
    std::atomic<std::uint64_t> seq;
    std::uint32_t length;
    char text[CDebugLog::kHistoryLineBytes];
};

// Allocated with the program: the crash routine reads it as it stands.
HistorySlot g_history[CDebugLog::kHistoryLines];
std::atomic<std::uint64_t> g_historyCount{0};  // lines written since the last clear
std::atomic<int> g_normalLevel{0};
std::atomic<int> g_crashLevel{0};

struct LogState {
    std::mutex mutex;
    bool userLogFromShow = false;
    bool echo = true;
    std::deque<std::string> userTail;
    std::string userLogPath;
    int userLogFd = -1;
    FILE* logFile = nullptr;
    LogState() {
        if (const char* q = std::getenv("QM_LOG_QUIET")) echo = (*q == '\0' || *q == '0');
    }
    ~LogState() {
        if (logFile) std::fclose(logFile);
        if (userLogFd >= 0) ::close(userLogFd);
    }
};

LogState& State() {
    static LogState s;
    return s;
}

__attribute__((format(printf, 1, 0))) std::string FormatV(const char* format, va_list args) {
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

// A line formatted on the stack when it fits (most do), so logging a
// short line allocates nothing.
class FormattedLine {
public:
    __attribute__((format(printf, 2, 0))) FormattedLine(const char* format, va_list args) {
        if (!format) return;
        va_list copy;
        va_copy(copy, args);
        const int n = std::vsnprintf(m_small, sizeof(m_small), format, copy);
        va_end(copy);
        if (n < 0) return;
        if (static_cast<size_t>(n) < sizeof(m_small)) {
            m_view = std::string_view(m_small, static_cast<size_t>(n));
            return;
        }
        m_big.assign(static_cast<size_t>(n) + 1, '\0');
        std::vsnprintf(m_big.data(), m_big.size(), format, args);
        m_big.resize(static_cast<size_t>(n));
        m_view = m_big;
    }
    FormattedLine(const FormattedLine&) = delete;
    FormattedLine& operator=(const FormattedLine&) = delete;
    std::string_view View() const { return m_view; }

private:
    char m_small[512];
    std::string m_big;
    std::string_view m_view;
};

// Writes all bytes; gives up on an error other than an interruption.
void WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
}

void WriteLine(int fd, const std::string& line) {
    std::string withEnd = line;
    withEnd += '\n';
    WriteAll(fd, withEnd.data(), withEnd.size());
}

// Caller holds the lock.
void AddHistoryLine(std::string_view line) {
    const std::uint64_t index = g_historyCount.load(std::memory_order_relaxed);
    HistorySlot& slot = g_history[index % CDebugLog::kHistoryLines];
    slot.seq.store(2 * index + 1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    const size_t length = std::min(line.size(), CDebugLog::kHistoryLineBytes - 1);
    std::memcpy(slot.text, line.data(), length);
    slot.text[length] = '\0';
    slot.length = static_cast<std::uint32_t>(length);
    slot.seq.store(2 * index + 2, std::memory_order_release);
    g_historyCount.store(index + 1, std::memory_order_release);
}

// Caller holds the lock.
void AddUserLine(LogState& s, const std::string& line) {
    s.userTail.push_back(line);
    if (s.userTail.size() > CDebugLog::kUserLogTailLines) s.userTail.pop_front();
    if (s.userLogFd >= 0) WriteLine(s.userLogFd, line);
}

}  // namespace

CDebugLog* CDebugLog::GetInstance() {
    static CDebugLog instance;
    return &instance;
}

void CDebugLog::ShowLog(int level, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const FormattedLine formatted(format, args);
    va_end(args);
    const std::string_view line = formatted.View();
    const int length = static_cast<int>(line.size());
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (level < g_normalLevel.load(std::memory_order_relaxed)) return;
    AddHistoryLine(line);
    if (s.echo) std::fprintf(stderr, "[%d] %.*s\n", level, length, line.data());
    if (s.logFile) {
        std::fprintf(s.logFile, "%.*s\n", length, line.data());
        std::fflush(s.logFile);
    }
    if (s.userLogFromShow) AddUserLine(s, std::string(line));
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

void CDebugLog::SetNormalLogLv(int level) {
    std::lock_guard<std::mutex> lock(State().mutex);
    g_normalLevel.store(level, std::memory_order_relaxed);
}
int CDebugLog::GetNormalLogLv() { return g_normalLevel.load(std::memory_order_relaxed); }
void CDebugLog::SetCrashLogLv(int level) {
    std::lock_guard<std::mutex> lock(State().mutex);
    g_crashLevel.store(level, std::memory_order_relaxed);
}
int CDebugLog::GetCrashLogLv() { return g_crashLevel.load(std::memory_order_relaxed); }
void CDebugLog::SettCreateUserLog(bool on) {
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.userLogFromShow = on;
}
void CDebugLog::SetEcho(bool on) {
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.echo = on;
}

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
    if (s.userLogFd >= 0 && target == s.userLogPath) return true;
    int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    if (s.userLogFd >= 0) ::close(s.userLogFd);
    s.userLogFd = fd;
    s.userLogPath = target;
    for (const auto& line : s.userTail) WriteLine(fd, line);
    return true;
}

void CDebugLog::WriteHistory(int fd) {
    const std::uint64_t count = g_historyCount.load(std::memory_order_acquire);
    const std::uint64_t first = count > kHistoryLines ? count - kHistoryLines : 0;
    char line[kHistoryLineBytes + 1];
    for (std::uint64_t index = first; index < count; ++index) {
        const HistorySlot& slot = g_history[index % kHistoryLines];
        const std::uint64_t before = slot.seq.load(std::memory_order_acquire);
        if (before != 2 * index + 2) continue;  // replaced, or being written
        std::uint32_t length = slot.length;
        if (length >= kHistoryLineBytes) length = kHistoryLineBytes - 1;
        std::memcpy(line, slot.text, length);
        std::atomic_thread_fence(std::memory_order_acquire);
        if (slot.seq.load(std::memory_order_relaxed) != before) continue;
        line[length] = '\n';
        WriteAll(fd, line, length + 1);
    }
}

bool CDebugLog::CreateCrashLogFile(const char* path) {
    if (!path) return false;
    int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    WriteHistory(fd);
    ::close(fd);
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
    const std::uint64_t count = g_historyCount.load(std::memory_order_relaxed);
    const std::uint64_t first = count > kHistoryLines ? count - kHistoryLines : 0;
    std::vector<std::string> lines;
    lines.reserve(static_cast<size_t>(count - first));
    for (std::uint64_t index = first; index < count; ++index) {
        const HistorySlot& slot = g_history[index % kHistoryLines];
        lines.emplace_back(slot.text, slot.length);
    }
    return lines;
}

std::vector<std::string> CDebugLog::GetUserLog() {
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    return {s.userTail.begin(), s.userTail.end()};
}

std::string CDebugLog::GetUserLogPath() {
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.userLogPath;
}

void CDebugLog::ClearAll() {
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    g_historyCount.store(0, std::memory_order_release);
    for (auto& slot : g_history) slot.seq.store(0, std::memory_order_relaxed);
    s.userTail.clear();
    s.userLogPath.clear();
    if (s.userLogFd >= 0) ::close(s.userLogFd);
    s.userLogFd = -1;
    g_normalLevel.store(0, std::memory_order_relaxed);
    g_crashLevel.store(0, std::memory_order_relaxed);
    s.userLogFromShow = false;
    if (s.logFile) std::fclose(s.logFile);
    s.logFile = nullptr;
}
