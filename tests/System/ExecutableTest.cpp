// The built client run as a process on a copy of the sample client root.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "Support/TestSupport.h"

extern char** environ;

namespace {

struct ClientRun {
    pid_t pid = 0;
    int exitCode = -1000;
};

ClientRun Start(const std::string& client, const std::string& root, const std::vector<std::string>& env,
                const std::vector<std::string>& args = {}) {
    std::vector<std::string> argvStore = {client};
    argvStore.insert(argvStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argvStore) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStore(env);
    for (char** e = environ; *e; ++e) envStore.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, root.c_str());
    ClientRun r;
    EXPECT_EQ(posix_spawn(&r.pid, argv[0], &actions, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    return r;
}

int Wait(ClientRun& r) {
    int status = 0;
    waitpid(r.pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1000;
}

bool StillRunning(const ClientRun& r) {
    int status = 0;
    return waitpid(r.pid, &status, WNOHANG) == 0;
}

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
