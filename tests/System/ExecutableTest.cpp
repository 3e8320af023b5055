// The built client run as a process on a copy of the sample client root.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "Support/ClientProcess.h"
#include "Support/TestSupport.h"
#include "Support/TestPaths.h"

namespace {

using qmtest::ClientRun;

ClientRun Start(const std::string& client, const std::string& root, const std::vector<std::string>& env,
                const std::vector<std::string>& args = {}) {
    return qmtest::StartClient(client, root, env, args);
}
int Wait(ClientRun& r) { return qmtest::WaitClient(r); }
bool StillRunning(const ClientRun& r) { return qmtest::IsClientRunning(r); }

// Waits (at most 30 s) until the file exists.
bool WaitForFile(const std::string& path) {
    for (int i = 0; i < 3000 && !qmtest::FileExists(path); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return qmtest::FileExists(path);
}

TEST(Executable, RunsTheFrameBudgetAndShutsDownCleanly) {
    qmtest::TempDir root;
    qmtest::CopyTree(QM_SAMPLE_ROOT, root.path());
    qmtest::ClientCopy client;
    ClientRun r = Start(client.path(), root.path(), {"QM_HEADLESS_FRAMES=30", "QM_LOG_QUIET=1"});
    EXPECT_EQ(Wait(r), 0);
    const std::string log = qmtest::ReadFile(root / "UserLog.txt");
    // The load-time system log comes first (the sample copies log lines to the
    // user log), then start-up's version line.
    const std::size_t version = log.find("ClientVersion : Ver 1.0.0.0\n");
    EXPECT_NE(version, std::string::npos) << log;
    EXPECT_LT(log.find("Computer: "), version) << log;
}

// Makes the client root's client write its debug log file, which it creates
// once start-up is past the single-instance check (and the signal handlers
// are installed).
void WriteDebugLogAtStart(const qmtest::TempDir& root) {
    std::string ini = qmtest::ReadFile(root / "General.ini");
    const size_t at = ini.find("CreateLogFile=0");
    ASSERT_NE(at, std::string::npos);
    ini.replace(at, 15, "CreateLogFile=1");
    qmtest::WriteFile(root / "General.ini", ini);
}

TEST(Executable, TerminationSignalGoesThroughShutdown) {
    qmtest::TempDir root;
    qmtest::CopyTree(QM_SAMPLE_ROOT, root.path());
    std::remove((root / "UserLog.txt").c_str());
    WriteDebugLogAtStart(root);
    qmtest::ClientCopy client;
    ClientRun r = Start(client.path(), root.path(), {"QM_LOG_QUIET=1"});
    // Wait until start-up has run (the running client answers to the signal
    // from its frame loop), then ask it to stop.
    ASSERT_TRUE(WaitForFile(root / "DebugLog.txt"));
    kill(r.pid, SIGTERM);
    EXPECT_EQ(Wait(r), 0);
}

// Two copies of the client in two folders, each with its own client root: the
// second sees the first by its executable's file name and ends at once with
// -1, writing nothing; the first runs on.
TEST(Executable, ASecondCopyFromAnotherFolderEndsAtOnce) {
    const std::string name = "qm-instance-" + std::to_string(getpid());
    qmtest::ClientCopy first(name), second(name);
    qmtest::TempDir rootA, rootB;
    qmtest::CopyTree(QM_SAMPLE_ROOT, rootA.path());
    qmtest::CopyTree(QM_SAMPLE_ROOT, rootB.path());
    for (const std::string& log : {rootA / "UserLog.txt", rootB / "UserLog.txt"}) std::remove(log.c_str());
    WriteDebugLogAtStart(rootA);

    ClientRun a = Start(first.path(), rootA.path(), {"QM_LOG_QUIET=1"});
    ASSERT_TRUE(WaitForFile(rootA / "DebugLog.txt"));
    ClientRun b = Start(second.path(), rootB.path(), {"QM_HEADLESS_FRAMES=30", "QM_LOG_QUIET=1"});
    EXPECT_EQ(Wait(b), 255);
    EXPECT_FALSE(qmtest::FileExists(rootB / "UserLog.txt"));  // no shutdown ran

    EXPECT_TRUE(StillRunning(a));
    kill(a.pid, SIGTERM);
    EXPECT_EQ(Wait(a), 0);
    EXPECT_TRUE(qmtest::FileExists(rootA / "UserLog.txt"));
}

}  // namespace
