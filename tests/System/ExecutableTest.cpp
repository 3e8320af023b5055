// The built client run as a process on a copy of the sample client root.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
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

ClientRun Start(const std::string& root, const std::vector<std::string>& env, const std::vector<std::string>& args = {}) {
    std::vector<std::string> argvStore = {std::string(QM_BINARY_DIR) + "/quillmarch"};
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

TEST(Executable, RunsTheFrameBudgetAndShutsDownCleanly) {
    qmtest::TempDir root;
    qmtest::CopyTree(QM_SAMPLE_ROOT, root.path());
    ClientRun r = Start(root.path(), {"QM_HEADLESS_FRAMES=30", "QM_LOG_QUIET=1"});
    EXPECT_EQ(Wait(r), 0);
    const std::string log = qmtest::ReadFile(root / "UserLog.txt");
    // The load-time system log comes first (the sample copies log lines to the
    // user log), then start-up's version line.
    const std::size_t version = log.find("ClientVersion : Ver 1.0.0.0\n");
    EXPECT_NE(version, std::string::npos) << log;
    EXPECT_LT(log.find("Computer: "), version) << log;
}

TEST(Executable, TerminationSignalGoesThroughShutdown) {
    qmtest::TempDir root;
    qmtest::CopyTree(QM_SAMPLE_ROOT, root.path());
    std::filesystem::remove(root / "UserLog.txt");  // a log of an earlier run in the sample root
    ClientRun r = Start(root.path(), {"QM_LOG_QUIET=1"});
    // Wait until start-up is under way (it starts the user log file after
    // the quit signals are handled; the running client answers to the
    // signal from its frame loop), then ask it to stop.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (qmtest::ReadFile(root / "UserLog.txt").find("ClientVersion") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    kill(r.pid, SIGTERM);
    EXPECT_EQ(Wait(r), 0);
}

}  // namespace
