// The debug log: the user log written to its file with a bounded tail in
// memory, the lines buffered for both files and written by the writer
// thread, at a flush and in the crash routine, the history ring and its
// lock-free writer, and the setters used while another thread logs.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <iomanip>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "GamePlugin/CDebugLog.h"
#include "Support/TestSupport.h"

namespace {

class DebugLogTest : public testing::Test {
protected:
    void SetUp() override {
        CDebugLog::ClearAll();
        CDebugLog::SetEcho(false);
    }
    void TearDown() override { CDebugLog::ClearAll(); }

    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    qmtest::TempDir dir;
};

TEST_F(DebugLogTest, UserLogStreamsToItsFileAndKeepsABoundedTail) {
    const std::string path = dir / "UserLog.txt";
    CDebugLog::WriteUserLog("before %d", 1);
    ASSERT_TRUE(CDebugLog::CreateUserLogFile(path.c_str()));
    EXPECT_EQ(Lines(qmtest::ReadFile(path)), std::vector<std::string>{"before 1"});

    const std::size_t total = CDebugLog::kUserLogTailLines + 10;
    for (std::size_t i = 0; i < total; ++i) CDebugLog::WriteUserLog("line %zu", i);

    // Every line reaches the file once the log is flushed; memory keeps the tail.
    CDebugLog::Flush();
    const auto fileLines = Lines(qmtest::ReadFile(path));
    ASSERT_EQ(fileLines.size(), total + 1);
    EXPECT_EQ(fileLines.back(), "line " + std::to_string(total - 1));
    const auto tail = CDebugLog::GetUserLog();
    ASSERT_EQ(tail.size(), CDebugLog::kUserLogTailLines);
    EXPECT_EQ(tail.front(), "line " + std::to_string(total - CDebugLog::kUserLogTailLines));

    // The same file again is kept as it is; another file starts with the tail.
    ASSERT_TRUE(CDebugLog::CreateUserLogFile(path.c_str()));
    EXPECT_EQ(Lines(qmtest::ReadFile(path)).size(), total + 1);
    const std::string other = dir / "Other.txt";
    ASSERT_TRUE(CDebugLog::CreateUserLogFile(other.c_str()));
    EXPECT_EQ(Lines(qmtest::ReadFile(other)), tail);
    EXPECT_EQ(CDebugLog::GetUserLogPath(), other);
}

TEST_F(DebugLogTest, ShowLogLinesReachTheUserLogWhenAsked) {
    const std::string path = dir / "UserLog.txt";
    ASSERT_TRUE(CDebugLog::CreateUserLogFile(path.c_str()));
    CDebugLog::ShowLog(0, "not copied");
    CDebugLog::SettCreateUserLog(true);
    CDebugLog::ShowLog(0, "copied");
    // A line longer than the formatter's stack buffer arrives whole.
    const std::string longLine(700, 'y');
    CDebugLog::ShowLog(0, "%s!", longLine.c_str());
    CDebugLog::Flush();
    EXPECT_EQ(Lines(qmtest::ReadFile(path)), (std::vector<std::string>{"copied", longLine + "!"}));
}

// A logged line costs its thread no write: both files stay as they are
// until the writer thread's interval passes or the log is flushed, and the
// flush writes every line once, in order.
TEST_F(DebugLogTest, LinesWaitInMemoryUntilTheLogIsFlushed) {
    CDebugLog::SetFlushInterval(3600 * 1000);
    const std::string debugPath = dir / "DebugLog.txt";
    const std::string userPath = dir / "UserLog.txt";
    ASSERT_TRUE(CDebugLog::CreateLogFile(debugPath.c_str()));
    ASSERT_TRUE(CDebugLog::CreateUserLogFile(userPath.c_str()));
    CDebugLog::SettCreateUserLog(true);
    std::vector<std::string> expected;
    for (int i = 0; i < 100; ++i) {
        CDebugLog::ShowLog(1, "frame line %d", i);
        expected.push_back("frame line " + std::to_string(i));
    }
    CDebugLog::WriteUserLog("user only");
    EXPECT_EQ(qmtest::ReadFile(debugPath), "");
    EXPECT_EQ(qmtest::ReadFile(userPath), "");

    CDebugLog::Flush();
    EXPECT_EQ(Lines(qmtest::ReadFile(debugPath)), expected);
    expected.push_back("user only");
    EXPECT_EQ(Lines(qmtest::ReadFile(userPath)), expected);
    // A second flush has nothing left to write.
    CDebugLog::Flush();
    EXPECT_EQ(Lines(qmtest::ReadFile(userPath)), expected);
}

// Without a flush call, the writer thread writes a line within its interval.
TEST_F(DebugLogTest, TheWriterThreadWritesLinesWithinItsInterval) {
    CDebugLog::SetFlushInterval(20);
    const std::string path = dir / "DebugLog.txt";
    ASSERT_TRUE(CDebugLog::CreateLogFile(path.c_str()));
    CDebugLog::ShowLog(1, "written by the writer");
    std::string text;
    for (int i = 0; i < 500 && text.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        text = qmtest::ReadFile(path);
    }
    EXPECT_EQ(text, "written by the writer\n");
}

// More lines than a buffer holds: the writer thread or the logging thread
// writes the full buffer out; a line longer than the buffer arrives whole
// and in its place; nothing is lost or repeated.
TEST_F(DebugLogTest, LinesBeyondTheBufferAreWrittenInOrder) {
    CDebugLog::SetFlushInterval(3600 * 1000);
    const std::string path = dir / "DebugLog.txt";
    ASSERT_TRUE(CDebugLog::CreateLogFile(path.c_str()));
    std::vector<std::string> expected;
    const std::string filler(90, 'f');
    const std::size_t count = 3 * CDebugLog::kFileBufferBytes / 100;
    for (std::size_t i = 0; i < count; ++i) {
        if (i == count / 2) {
            const std::string huge(CDebugLog::kFileBufferBytes + 10, 'h');
            CDebugLog::ShowLog(1, "%s", huge.c_str());
            expected.push_back(huge);
        }
        CDebugLog::ShowLog(1, "%06zu %s", i, filler.c_str());
        expected.push_back((std::ostringstream() << std::setw(6) << std::setfill('0') << i).str() + " " + filler);
    }
    // Most of it is on disk before any flush call.
    EXPECT_GT(qmtest::ReadFile(path).size(), CDebugLog::kFileBufferBytes);
    CDebugLog::Flush();
    EXPECT_EQ(Lines(qmtest::ReadFile(path)), expected);
}

// The crash routine's flush writes what both buffers hold without taking
// the lock (here the lock is held by nobody, but the flush must not need it).
TEST_F(DebugLogTest, TheCrashFlushWritesTheBufferedLines) {
    CDebugLog::SetFlushInterval(3600 * 1000);
    const std::string debugPath = dir / "DebugLog.txt";
    const std::string userPath = dir / "UserLog.txt";
    ASSERT_TRUE(CDebugLog::CreateUserLogFile(userPath.c_str()));
    ASSERT_TRUE(CDebugLog::CreateLogFile(debugPath.c_str()));
    CDebugLog::SettCreateUserLog(true);
    CDebugLog::ShowLog(1, "before");
    CDebugLog::Flush();
    CDebugLog::ShowLog(1, "last words %d", 7);
    ASSERT_EQ(Lines(qmtest::ReadFile(debugPath)), std::vector<std::string>{"before"});
    CDebugLog::FlushForCrash();
    EXPECT_EQ(Lines(qmtest::ReadFile(debugPath)), (std::vector<std::string>{"before", "last words 7"}));
    EXPECT_EQ(Lines(qmtest::ReadFile(userPath)), (std::vector<std::string>{"before", "last words 7"}));
}

// The main thread and the network thread log into one file while the
// writer thread flushes often: every line is in the file once, and each
// thread's lines keep their order.
TEST_F(DebugLogTest, TwoThreadsLogIntoTheFileWhileTheWriterFlushes) {
    CDebugLog::SetFlushInterval(1);
    const std::string path = dir / "DebugLog.txt";
    ASSERT_TRUE(CDebugLog::CreateLogFile(path.c_str()));
    constexpr int kLines = 5000;
    auto logLines = [](const char* who) {
        for (int i = 0; i < kLines; ++i) CDebugLog::ShowLog(1, "%s %d", who, i);
    };
    std::thread io(logLines, "io");
    logLines("main");
    io.join();
    CDebugLog::Flush();
    const auto lines = Lines(qmtest::ReadFile(path));
    ASSERT_EQ(lines.size(), 2u * kLines);
    int next[2] = {0, 0};
    for (const std::string& line : lines) {
        const int who = line.rfind("io ", 0) == 0 ? 0 : 1;
        ASSERT_EQ(line, (who == 0 ? "io " : "main ") + std::to_string(next[who])) << "out of order";
        ++next[who];
    }
}

// Closing the debug log file or changing to another writes its buffered
// lines to the file they were logged for first.
TEST_F(DebugLogTest, ChangingOrClosingAFileWritesItsLinesFirst) {
    CDebugLog::SetFlushInterval(3600 * 1000);
    const std::string first = dir / "First.txt";
    const std::string second = dir / "Second.txt";
    ASSERT_TRUE(CDebugLog::CreateLogFile(first.c_str()));
    CDebugLog::ShowLog(1, "for the first");
    ASSERT_TRUE(CDebugLog::CreateLogFile(second.c_str()));
    CDebugLog::ShowLog(1, "for the second");
    EXPECT_EQ(qmtest::ReadFile(first), "for the first\n");
    CDebugLog::UnuseLogFile();
    EXPECT_EQ(qmtest::ReadFile(second), "for the second\n");
    CDebugLog::ShowLog(1, "no file");
    CDebugLog::Flush();
    EXPECT_EQ(qmtest::ReadFile(second), "for the second\n");
}

TEST_F(DebugLogTest, HistoryIsARingOfTheLastLines) {
    const std::size_t total = CDebugLog::kHistoryLines + 5;
    for (std::size_t i = 0; i < total; ++i) CDebugLog::ShowLog(0, "history %zu", i);
    const std::string longLine(3000, 'x');
    CDebugLog::ShowLog(0, "%s", longLine.c_str());

    const auto history = CDebugLog::GetHistory();
    ASSERT_EQ(history.size(), CDebugLog::kHistoryLines);
    EXPECT_EQ(history.front(), "history 6");
    EXPECT_EQ(history.back(), longLine.substr(0, CDebugLog::kHistoryLineBytes - 1));

    // The crash writer gives the same lines without taking the lock.
    const std::string path = dir / "history.txt";
    ASSERT_TRUE(CDebugLog::CreateCrashLogFile(path.c_str()));
    EXPECT_EQ(Lines(qmtest::ReadFile(path)), history);
    struct stat st{};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // An existing file is never overwritten.
    qmtest::WriteFile(path, "kept");
    EXPECT_FALSE(CDebugLog::CreateCrashLogFile(path.c_str()));
    EXPECT_EQ(qmtest::ReadFile(path), "kept");
}

TEST_F(DebugLogTest, LevelsFilterAndClearResets) {
    CDebugLog::SetNormalLogLv(2);
    CDebugLog::ShowLog(1, "dropped");
    CDebugLog::ShowLog(2, "kept");
    EXPECT_EQ(CDebugLog::GetHistory(), std::vector<std::string>{"kept"});
    CDebugLog::SetCrashLogLv(3);
    EXPECT_EQ(CDebugLog::GetCrashLogLv(), 3);
    CDebugLog::ClearAll();
    EXPECT_EQ(CDebugLog::GetNormalLogLv(), 0);
    EXPECT_EQ(CDebugLog::GetCrashLogLv(), 0);
    EXPECT_TRUE(CDebugLog::GetHistory().empty());
}

// Setters change the log while another thread writes it (the network thread
// logs while the window thread reads the settings); a race checker sees no
// unguarded write.
TEST_F(DebugLogTest, SettersWhileAnotherThreadLogs) {
    std::atomic<bool> stop{false};
    std::thread writer([&] {
        for (int i = 0; !stop.load(); ++i) {
            CDebugLog::ShowLog(1, "io %d", i);
            CDebugLog::WriteUserLog("user %d", i);
        }
    });
    for (int i = 0; i < 200; ++i) {
        CDebugLog::SetNormalLogLv(i % 2);
        CDebugLog::SetEcho(false);
        CDebugLog::SettCreateUserLog(i % 3 == 0);
        CDebugLog::SetCrashLogLv(i);
    }
    stop = true;
    writer.join();
    EXPECT_LE(CDebugLog::GetUserLog().size(), CDebugLog::kUserLogTailLines);
    EXPECT_LE(CDebugLog::GetHistory().size(), CDebugLog::kHistoryLines);
}

}  // namespace
