// The built client against the loopback server's scripted login with the
// option answer: the server's key string is applied over the account's
// bindings and saved into the account's option file; without one, the
// client sends its own key string once, when the play scene first starts.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "SampleIniEdit.h"
#include "ScriptedLogin.h"
#include "Support/ClientProcess.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"

namespace key_string_run_test {

namespace {

struct KeyStringRun {
    int exitCode = -1;
    std::string log;
    std::string userOption;  // the account's option file
    int channelRequests = 0;
    std::vector<qmloop::Bytes> keyUpdates;  // (1, 1) bodies
};

KeyStringRun RunKeyStringLogin(const std::string& variation) {
    KeyStringRun run;
    qmtest::TempDir root;
    qmtest::CopyTree(QM_SAMPLE_ROOT, root.path());
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    if (!variation.empty()) EXPECT_TRUE(login.UseVariation(variation));
    std::mutex lock;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        if (frame.Main() == 1 && frame.Sub() == 1) run.keyUpdates.push_back(frame.body);
        if (frame.Main() == 241 && frame.Sub() == 1) ++run.channelRequests;
    });
    EXPECT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    UseLoopbackLogin(root.path(), port);

    // The login script without its quit on leaving the login scene: the run
    // goes on into the world and ends a few seconds after the game container
    // loaded.
    std::string rules = qmtest::WithoutQuitInWorld(qmtest::ReadFile(root / "UiScript/login.txt"));
    rules += "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n"
             "after 10.0 => quit\n";
    qmtest::WriteFile(root / "UiScript/keystring.txt", rules);

    qmtest::ClientCopy client;
    qmtest::ClientRun process = qmtest::StartClient(
        client.path(), root.path(),
        {"QM_UI_SCRIPT=UiScript/keystring.txt", "QM_LOG_QUIET=1", "QM_HEADLESS_FRAMES=6000"},
        {"IP:127.0.0.1", "PORT:" + port});
    run.exitCode = qmtest::WaitClientFor(process, 90);
    server.Stop();
    run.log = qmtest::ReadFile(root / "DebugLog.txt");
    const std::string file =
        root / ("UserData/User_" + std::to_string(login.GetScript().accountNumber) + "_Option.ini");
    run.userOption = qmtest::ReadFile(file);
    return run;
}

// The file has the key with exactly this value.
bool HasIniValue(const std::string& file, const std::string& key, const std::string& value) {
    const std::string line = key + "=" + value;
    for (std::size_t at = file.find(line); at != std::string::npos; at = file.find(line, at + 1)) {
        const bool lineStart = at == 0 || file[at - 1] == '\n';
        const std::size_t end = at + line.size();
        const bool lineEnd = end == file.size() || file[end] == '\n' || file[end] == '\r';
        if (lineStart && lineEnd) return true;
    }
    return false;
}

std::string LogTail(const std::string& log) { return log.substr(log.size() > 4000 ? log.size() - 4000 : 0); }

TEST(KeyStringRun, TheServersKeyStringIsSavedAndNothingIsSentBack) {
    const KeyStringRun run = RunKeyStringLogin("");
    EXPECT_EQ(run.exitCode, 0) << LogTail(run.log);
    EXPECT_GE(run.channelRequests, 1) << LogTail(run.log);  // the play scene started
    EXPECT_TRUE(HasIniValue(run.userOption, "MazeRetry Key", "F")) << run.userOption;
    EXPECT_TRUE(run.keyUpdates.empty());
}

TEST(KeyStringRun, WithoutAKeyStringTheClientSendsItsOwnOnce) {
    const KeyStringRun run = RunKeyStringLogin("no-key-string");
    EXPECT_EQ(run.exitCode, 0) << LogTail(run.log);
    EXPECT_GE(run.channelRequests, 2) << LogTail(run.log);  // both activations of the play scene
    ASSERT_EQ(run.keyUpdates.size(), 1u) << LogTail(run.log);
    const qmloop::Bytes& body = run.keyUpdates[0];
    ASSERT_EQ(body.size(), 2u + 4u + 2048u);
    const std::uint32_t account = qmloop::ScriptedLogin::Script{}.accountNumber;
    EXPECT_EQ(qmloop::Bytes(body.begin() + 2, body.begin() + 6),
              (qmloop::Bytes{static_cast<std::uint8_t>(account), static_cast<std::uint8_t>(account >> 8),
                             static_cast<std::uint8_t>(account >> 16), static_cast<std::uint8_t>(account >> 24)}));
    std::string text;
    for (std::size_t i = 6; i < body.size() && body[i] != 0; ++i) text += static_cast<char>(body[i]);
    EXPECT_EQ(text.rfind("Up=214;Down=210;Left=192;", 0), 0u) << text;
    EXPECT_NE(text.find(";MazeRetry=131+197;"), std::string::npos) << text;
    const std::string tail = ";ScreenShot=188";
    ASSERT_GT(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    // The bindings the client kept are its own: MazeRetry stays Ctrl+F.
    EXPECT_FALSE(HasIniValue(run.userOption, "MazeRetry Key", "F")) << run.userOption;
}

}  // namespace

}  // namespace key_string_run_test
