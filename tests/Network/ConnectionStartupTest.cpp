// The built client in network mode connects to the server it is given on its
// command line at start-up.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "Support/TestSupport.h"

extern char** environ;

namespace {

// The sample root's configuration with these [Network Info] and [Test Info] values.
std::string NetworkModeIni(const std::string& original) {
    std::string ini = original;
    auto set = [&](const std::string& key, const std::string& value) {
        const std::size_t at = ini.find("\n" + key + "=");
        ASSERT_NE(at, std::string::npos) << key;
        const std::size_t end = ini.find('\n', at + 1);
        ini.replace(at + 1, end - at - 1, key + "=" + value);
    };
    set("MODE", "1");
    set("TestClient", "0");
    return ini;
}

TEST(ConnectionStartup, NetworkModeConnectsToTheCommandLineAddress) {
    qmloop::LoopbackServer server;
    ASSERT_TRUE(server.Start());
    qmtest::TempDir root;
    qmtest::CopyTree(QM_SAMPLE_ROOT, root.path());
    qmtest::WriteFile(root / "General.ini", NetworkModeIni(qmtest::ReadFile(root / "General.ini")));

    std::vector<std::string> argvStore = {std::string(QM_BINARY_DIR) + "/quillmarch", "IP:127.0.0.1",
                                          "PORT:" + std::to_string(server.GetPort())};
    std::vector<char*> argv;
    for (auto& a : argvStore) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStore = {"QM_HEADLESS_FRAMES=60", "QM_LOG_QUIET=1"};
    for (char** e = environ; *e; ++e) envStore.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, root.path().c_str());
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);

    EXPECT_TRUE(server.WaitForClients(1, 30000));
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(server.GetAcceptCount(), 1);
    server.Stop();
}

}  // namespace
