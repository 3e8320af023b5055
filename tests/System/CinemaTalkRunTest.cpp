// The built client plays the sample district's arrival talk from its scene
// script a second after the world is entered: the talk window sizes its
// movie, the class-1 variant of the talk file plays its call, the player's
// subtitle and the chat lines, and the talk's end goes to the server as the
// operation's end and to the main script. Offline (the demo's user) and
// against the loopback server's scripted login, whose server sees the
// operation id.
#include <gtest/gtest.h>

#include <cstdint>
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

namespace cinema_talk_run_test {

namespace {

// The demo's rules with their quit replaced: the run ends three seconds
// after the talk's subtitle (the talk lasts two).
constexpr const char* kCinemaTalkQuit =
    "when Invoke GameContainer.SetSubtitle( => mouse 0 release\n"
    "after 3.0 => quit\n";

void ExpectTheSampleTalk(const std::string& journal, const std::string& log) {
    // The window's part bound and sized, the class variant's call (which
    // opens the window), the player's line as a subtitle.
    qmtest::ExpectInOrder(journal, {"Invoke GameContainer/cinamatalk.SetSize(",
                                    "Invoke GameContainer/cinamatalk.CleanSWF()",
                                    "Invoke GameContainer/cinamatalk.ShowTalker(\"pc_a\", true)",
                                    "Invoke GameContainer.SetSubtitle(L\"So this is the harbour.\", 3, 0)"});
    // The chat lines (the NPC's line break a blank), the end's request and
    // the main script's function, in order.
    qmtest::ExpectInOrder(log, {"ChattingDialog_cl::AddMessage>> type 14 channel 11",
                                ":So this is the harbour.",
                                "ChattingDialog_cl::AddMessage>> type 14 channel 11",
                                "Quartermaster Bren:Welcome to the harbour, newcomer.", "send_eSUB_CMD_OPERATION_END_REQ",
                                "OnCinemaTalkEnd 9001", "OnCinemaTalkGroupEnd 1"});
    EXPECT_EQ(log.find("VGroupTalkObject::Load>>"), std::string::npos) << "the sample talks read whole";
}

TEST(CinemaTalkRun, TheOfflineDemoPlaysTheSceneScriptsTalk) {
    qmtest::TempDir root;
    qmtest::CopyTree(QM_SAMPLE_ROOT, root.path());
    std::string ini = qmtest::ReadFile(root / "General.ini");
    ReplaceLine(ini, "CreateLogFile=0", "CreateLogFile=1");
    qmtest::WriteFile(root / "General.ini", ini);
    std::string rules = qmtest::ReadFile(root / "UiScript/demo.txt");
    const std::string quit = "after 1.0 => quit\n";
    const std::size_t at = rules.find(quit);
    ASSERT_NE(at, std::string::npos);
    rules.erase(at, quit.size());
    rules += kCinemaTalkQuit;
    qmtest::WriteFile(root / "UiScript/cinematalk.txt", rules);

    qmtest::ClientCopy client;
    qmtest::ClientRun process =
        qmtest::StartClient(client.path(), root.path(),
                            {"QM_UI_SCRIPT=UiScript/cinematalk.txt", "QM_MOVIE_JOURNAL=MovieJournal.txt",
                             "QM_LOG_QUIET=1", "QM_HEADLESS_FRAMES=4000"});
    const int exitCode = qmtest::WaitClientFor(process, 120);
    const std::string log = qmtest::ReadFile(root / "DebugLog.txt");
    const std::string journal = qmtest::ReadFile(root / "MovieJournal.txt");
    EXPECT_EQ(exitCode, 0);
    ExpectTheSampleTalk(journal, log);
}

TEST(CinemaTalkRun, AgainstTheLoopbackLoginTheServerGetsTheTalksOperation) {
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    std::mutex lock;
    std::vector<std::int32_t> operations;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        if (frame.Main() != 17 || frame.Sub() != 98 || frame.body.size() < 6) return;
        std::uint32_t id = 0;
        for (std::size_t i = 0; i < 4; ++i) id |= static_cast<std::uint32_t>(frame.body[2 + i]) << (8 * i);
        std::lock_guard<std::mutex> guard(lock);
        operations.push_back(static_cast<std::int32_t>(id));
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    qmtest::PrepareLoopbackRoot(root, port);
    const std::string rules = qmtest::LoginRulesWithoutQuit(
        root, std::string("at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n"
                          "at SetViewAlignment GameContainer => GameContainer onLoadChatting clip:chatting\n"
                          "at SetViewAlignment GameContainer => GameContainer onLoadCinemaTalk clip:cinamatalk\n") +
                  kCinemaTalkQuit);
    qmtest::WriteFile(root / "UiScript/cinematalk.txt", rules);
    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "cinematalk.txt", 4000, 90, port);
    server.Stop();
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();
    ExpectTheSampleTalk(run.journal, run.log);
    std::lock_guard<std::mutex> guard(lock);
    EXPECT_EQ(operations, (std::vector<std::int32_t>{9001}));
}

}  // namespace

}  // namespace cinema_talk_run_test
