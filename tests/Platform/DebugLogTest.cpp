// The debug log: the user log streamed to its file with a bounded tail in
// memory, the history ring and its lock-free writer, and the setters used
// while another thread logs.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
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

    // Every line reached the file without another call; memory keeps the tail.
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
    EXPECT_EQ(Lines(qmtest::ReadFile(path)), (std::vector<std::string>{"copied", longLine + "!"}));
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
