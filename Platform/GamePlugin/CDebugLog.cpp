#include "GamePlugin/CDebugLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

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

// The lines bound for one file: two buffers allocated with the program, one
// gathering lines under the log's lock while the other is written out by
// whoever holds the write lock. The crash routine reads them as they stand.
struct FileSink {
    char buffer[2][CDebugLog::kFileBufferBytes] = {};
    std::atomic<std::uint32_t> length[2];
    std::atomic<int> gathering{0};  // the buffer that takes new lines
    std::atomic<int> fd{-1};
    // Bytes of the other buffer being written out (0: none) and how many of
    // them have been written.
    std::atomic<std::uint32_t> inFlight{0};
    std::atomic<std::uint32_t> inFlightDone{0};
};

constinit FileSink g_debugFile;
constinit FileSink g_userFile;

// The last user log lines, oldest first. Once the ring is full each new
// line takes the place of the oldest and reuses its text's room, so a steady
// stream of lines stops allocating.
class UserTail {
public:
    void Add(std::string_view line) {
        if (m_lines.size() < CDebugLog::kUserLogTailLines) {
            if (m_lines.capacity() < CDebugLog::kUserLogTailLines) m_lines.reserve(CDebugLog::kUserLogTailLines);
            // Each kept line has room for a usual line: once the tail is
            // full, a line replacing a shorter one is copied over it
            // without allocating (the game logs lines every frame).
            std::string& kept = m_lines.emplace_back();
            kept.reserve(line.size() > kLineRoom ? line.size() : kLineRoom);
            kept.assign(line.data(), line.size());
            return;
        }
        m_lines[m_oldest].assign(line.data(), line.size());
        m_oldest = (m_oldest + 1) % m_lines.size();
    }
    template <class Fn>
    void ForEach(Fn&& fn) const {
        for (std::size_t i = 0; i < m_lines.size(); ++i) fn(m_lines[(m_oldest + i) % m_lines.size()]);
    }
    std::size_t Size() const { return m_lines.size(); }
    void Clear() {
        m_lines.clear();
        m_oldest = 0;
    }

private:
    static constexpr std::size_t kLineRoom = 256;
    std::vector<std::string> m_lines;
    std::size_t m_oldest = 0;  // meaningful once the ring is full
};

struct LogState {
    std::mutex mutex;       // the lines, the settings, the files' descriptors
    std::mutex writeMutex;  // taken before `mutex`: one writer of the files at a time
    std::condition_variable wake;
    std::thread writer;
    bool stopWriter = false;
    bool writerEnded = false;  // the run has ended: lines go to their files at once
    bool flushSoon = false;
    bool intervalChanged = false;
    int flushIntervalMs = CDebugLog::kFlushIntervalMs;
    bool userLogFromShow = false;
    bool echo = true;
    UserTail userTail;
    std::string userLogPath;
    std::string packetLogPath;
    LogState() {
        if (const char* q = std::getenv("QM_LOG_QUIET")) echo = (*q == '\0' || *q == '0');
    }
};


// At the end of the run: the writer thread stops and what it had not yet
// written reaches the files.
struct DebugLogExitFlush {
    ~DebugLogExitFlush();
};

// The state outlives every object with static storage: objects destroyed
// after this file's (other libraries' globals among them) may still log, and
// their lines are written at once.
LogState& State() {
    static LogState* const s = new LogState;
    static DebugLogExitFlush exitFlush;
    return *s;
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

// Caller holds the lock: adds the line to the buffer that gathers lines.
// False when it does not fit (the caller writes the buffer out first).
bool AppendLine(LogState& s, FileSink& sink, std::string_view line) {
    if (sink.fd.load(std::memory_order_relaxed) < 0) return true;
    const int index = sink.gathering.load(std::memory_order_relaxed);
    const std::size_t used = sink.length[index].load(std::memory_order_relaxed);
    const std::size_t need = line.size() + 1;
    if (used + need > CDebugLog::kFileBufferBytes) return false;
    std::memcpy(sink.buffer[index] + used, line.data(), line.size());
    sink.buffer[index][used + line.size()] = '\n';
    sink.length[index].store(static_cast<std::uint32_t>(used + need), std::memory_order_release);
    if (used + need > CDebugLog::kFileBufferBytes / 2 && !s.flushSoon) {
        s.flushSoon = true;
        s.wake.notify_one();
    }
    return true;
}

// Caller holds both locks: writes the gathered lines to the file at once
// (used when a file is changed or closed).
void DrainLocked(FileSink& sink) {
    const int index = sink.gathering.load(std::memory_order_relaxed);
    const std::uint32_t used = sink.length[index].load(std::memory_order_relaxed);
    const int fd = sink.fd.load(std::memory_order_relaxed);
    if (used > 0 && fd >= 0) WriteAll(fd, sink.buffer[index], used);
    sink.length[index].store(0, std::memory_order_release);
}

// Caller holds the write lock but not the log's lock: hands the gathered
// lines over to be written and writes them while other threads go on
// logging into the other buffer.
void FlushSink(LogState& s, FileSink& sink) {
    int index = 0;
    std::uint32_t used = 0;
    int fd = -1;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        index = sink.gathering.load(std::memory_order_relaxed);
        used = sink.length[index].load(std::memory_order_relaxed);
        fd = sink.fd.load(std::memory_order_relaxed);
        if (used == 0 || fd < 0) return;
        sink.inFlightDone.store(0, std::memory_order_relaxed);
        sink.inFlight.store(used, std::memory_order_relaxed);
        sink.length[1 - index].store(0, std::memory_order_relaxed);
        sink.gathering.store(1 - index, std::memory_order_release);
    }
    const char* data = sink.buffer[index];
    std::uint32_t done = 0;
    while (done < used) {
        const ssize_t n = ::write(fd, data + done, used - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        done += static_cast<std::uint32_t>(n);
        sink.inFlightDone.store(done, std::memory_order_release);
    }
    sink.inFlight.store(0, std::memory_order_release);
}

void FlushFiles(LogState& s) {
    std::lock_guard<std::mutex> write(s.writeMutex);
    FlushSink(s, g_debugFile);
    FlushSink(s, g_userFile);
}

// A line that did not fit: the buffer is written out first; a line longer
// than the buffer goes to the file by itself.
void WriteOverflow(LogState& s, FileSink& sink, std::string_view line) {
    std::lock_guard<std::mutex> write(s.writeMutex);
    FlushSink(s, sink);
    std::lock_guard<std::mutex> lock(s.mutex);
    if (AppendLine(s, sink, line)) return;
    const int fd = sink.fd.load(std::memory_order_relaxed);
    if (fd < 0) return;
    WriteAll(fd, line.data(), line.size());
    WriteAll(fd, "\n", 1);
}

// Caller holds the log's lock: the writer thread runs while a file is open.
void StartWriterLocked(LogState& s) {
    if (s.writer.joinable() || s.writerEnded) return;
    s.stopWriter = false;
    s.writer = std::thread([&s] {
        std::unique_lock<std::mutex> lock(s.mutex);
        while (!s.stopWriter) {
            const auto due = std::chrono::steady_clock::now() + std::chrono::milliseconds(s.flushIntervalMs);
            s.wake.wait_until(lock, due, [&s] { return s.stopWriter || s.flushSoon || s.intervalChanged; });
            if (s.intervalChanged && !s.flushSoon && !s.stopWriter) {
                // A new interval counts from now.
                s.intervalChanged = false;
                continue;
            }
            s.intervalChanged = false;
            s.flushSoon = false;
            lock.unlock();
            FlushFiles(s);
            lock.lock();
        }
    });
}

void EndDebugLogWriter(LogState& s) {
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.stopWriter = true;
        s.writerEnded = true;
    }
    s.wake.notify_all();
    if (s.writer.joinable()) s.writer.join();
    FlushFiles(s);
    // The files stay open for lines logged later still; the system closes
    // them as the process ends.
}

DebugLogExitFlush::~DebugLogExitFlush() { EndDebugLogWriter(State()); }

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

// Caller holds the lock. False when the line did not fit the file's buffer.
bool AddUserLine(LogState& s, std::string_view line) {
    s.userTail.Add(line);
    return AppendLine(s, g_userFile, line);
}

}  // namespace

CDebugLog* CDebugLog::GetInstance() {
    static CDebugLog instance;
    return &instance;
}

void CDebugLog::ShowLog(int level, const char* format, ...) {
    // A line below the level is never formatted (checked again under the lock).
    if (level < g_normalLevel.load(std::memory_order_relaxed)) return;
    va_list args;
    va_start(args, format);
    const FormattedLine formatted(format, args);
    va_end(args);
    const std::string_view line = formatted.View();
    const int length = static_cast<int>(line.size());
    auto& s = State();
    bool debugFitted = true;
    bool userFitted = true;
    bool ended = false;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (level < g_normalLevel.load(std::memory_order_relaxed)) return;
        AddHistoryLine(line);
        if (s.echo) std::fprintf(stderr, "[%d] %.*s\n", level, length, line.data());
        debugFitted = AppendLine(s, g_debugFile, line);
        if (s.userLogFromShow) userFitted = AddUserLine(s, line);
        ended = s.writerEnded;
    }
    if (!debugFitted) WriteOverflow(s, g_debugFile, line);
    if (!userFitted) WriteOverflow(s, g_userFile, line);
    if (ended) FlushFiles(s);
}

void CDebugLog::WriteUserLog(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const FormattedLine formatted(format, args);
    va_end(args);
    const std::string_view line = formatted.View();
    auto& s = State();
    bool fitted = true;
    bool ended = false;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.echo) std::fprintf(stderr, "[user] %.*s\n", static_cast<int>(line.size()), line.data());
        fitted = AddUserLine(s, line);
        ended = s.writerEnded;
    }
    if (!fitted) WriteOverflow(s, g_userFile, line);
    if (ended) FlushFiles(s);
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
    std::lock_guard<std::mutex> write(s.writeMutex);
    std::lock_guard<std::mutex> lock(s.mutex);
    DrainLocked(g_debugFile);
    const int old = g_debugFile.fd.exchange(-1);
    if (old >= 0) ::close(old);
    const int fd = ::open(path ? path : "DebugLog.txt", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    g_debugFile.fd.store(fd, std::memory_order_release);
    StartWriterLocked(s);
    return true;
}

bool CDebugLog::CreateUserLogFile(const char* path) {
    auto& s = State();
    std::lock_guard<std::mutex> write(s.writeMutex);
    std::lock_guard<std::mutex> lock(s.mutex);
    std::string target = path ? path : "UserLog.txt";
    if (g_userFile.fd.load(std::memory_order_relaxed) >= 0 && target == s.userLogPath) return true;
    int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    DrainLocked(g_userFile);
    const int old = g_userFile.fd.exchange(-1);
    if (old >= 0) ::close(old);
    s.userLogPath = target;
    // The lines kept in memory start the file; later ones go through the
    // buffer.
    std::string tail;
    s.userTail.ForEach([&](const std::string& line) {
        tail += line;
        tail += '\n';
    });
    WriteAll(fd, tail.data(), tail.size());
    g_userFile.fd.store(fd, std::memory_order_release);
    StartWriterLocked(s);
    return true;
}

void CDebugLog::Flush() { FlushFiles(State()); }

void CDebugLog::FlushForCrash() {
    for (FileSink* sink : {&g_debugFile, &g_userFile}) {
        const int fd = sink->fd.load(std::memory_order_acquire);
        if (fd < 0) continue;
        const int index = sink->gathering.load(std::memory_order_acquire);
        const std::uint32_t inFlight = sink->inFlight.load(std::memory_order_acquire);
        const std::uint32_t done = sink->inFlightDone.load(std::memory_order_acquire);
        if (inFlight > done && inFlight <= kFileBufferBytes) WriteAll(fd, sink->buffer[1 - index] + done, inFlight - done);
        const std::uint32_t used = sink->length[index].load(std::memory_order_acquire);
        if (used <= kFileBufferBytes) WriteAll(fd, sink->buffer[index], used);
    }
}

void CDebugLog::SetFlushInterval(int milliseconds) {
    auto& s = State();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.flushIntervalMs = milliseconds > 0 ? milliseconds : kFlushIntervalMs;
        s.intervalChanged = true;
    }
    s.wake.notify_all();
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

bool CDebugLog::CreatePacketLogFile(const char* path) {
    const std::string target = path ? path : "PacketLog.txt";
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    ::close(fd);
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.packetLogPath = target;
    return true;
}

std::string CDebugLog::GetPacketLogPath() {
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.packetLogPath;
}

void CDebugLog::UnuseLogFile() {
    auto& s = State();
    std::lock_guard<std::mutex> write(s.writeMutex);
    std::lock_guard<std::mutex> lock(s.mutex);
    DrainLocked(g_debugFile);
    const int fd = g_debugFile.fd.exchange(-1);
    if (fd >= 0) ::close(fd);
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
    std::vector<std::string> lines;
    lines.reserve(s.userTail.Size());
    s.userTail.ForEach([&](const std::string& line) { lines.push_back(line); });
    return lines;
}

std::string CDebugLog::GetUserLogPath() {
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.userLogPath;
}

void CDebugLog::ClearAll() {
    auto& s = State();
    std::lock_guard<std::mutex> write(s.writeMutex);
    std::lock_guard<std::mutex> lock(s.mutex);
    g_historyCount.store(0, std::memory_order_release);
    for (auto& slot : g_history) slot.seq.store(0, std::memory_order_relaxed);
    for (FileSink* sink : {&g_debugFile, &g_userFile}) {
        DrainLocked(*sink);
        const int fd = sink->fd.exchange(-1);
        if (fd >= 0) ::close(fd);
    }
    s.userTail.Clear();
    s.userLogPath.clear();
    s.packetLogPath.clear();
    g_normalLevel.store(0, std::memory_order_relaxed);
    g_crashLevel.store(0, std::memory_order_relaxed);
    s.userLogFromShow = false;
    if (s.flushIntervalMs != kFlushIntervalMs) {
        s.flushIntervalMs = kFlushIntervalMs;
        s.intervalChanged = true;
        s.wake.notify_all();
    }
}
