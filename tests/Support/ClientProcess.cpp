/*
 * Spawns a client with posix_spawn and collects its end with waitpid. StartClient hands back only
 * the pid, and the wait functions turn the child's status into its exit code, or -1000 when a
 * signal ended it or the time ran out.
 */
#include "Support/ClientProcess.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

extern char** environ;

namespace qmtest {

ClientRun StartClient(const std::string& client, const std::string& root, const std::vector<std::string>& env,
                      const std::vector<std::string>& args, const std::string& outputFile) {
    std::vector<std::string> argvStore = {client};
    argvStore.insert(argvStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers reach into argvStore's strings, so the store must be complete before they are
    // taken; growing it later could leave them dangling.
    for (auto& a : argvStore) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStore(env);
    for (char** e = environ; *e; ++e) envStore.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in the child in the order added, so a relative output path is opened below
    // root.
    posix_spawn_file_actions_addchdir_np(&actions, root.c_str());
    if (!outputFile.empty()) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Sharing one open file keeps a single write offset, so output and errors do not overwrite
        // each other.
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    }
    ClientRun r;
    EXPECT_EQ(posix_spawn(&r.pid, argv[0], &actions, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    return r;
}

int WaitClient(ClientRun& r) {
    int status = 0;
    waitpid(r.pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1000;
}

int WaitClientFor(ClientRun& r, int seconds, const std::function<void()>& whileRunning) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
        const pid_t done = waitpid(r.pid, &status, WNOHANG);
        if (done == r.pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1000;
        if (done < 0) return -1000;
        if (whileRunning) whileRunning();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(r.pid, SIGKILL);
    // Reaps the killed child so it does not stay a zombie.
    waitpid(r.pid, &status, 0);
    return -1000;
}

bool IsClientRunning(const ClientRun& r) {
    int status = 0;
    return waitpid(r.pid, &status, WNOHANG) == 0;
}

}  // namespace qmtest
