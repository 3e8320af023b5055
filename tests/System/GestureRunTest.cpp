// The built client against the loopback server's social set (as
// `--login --social` run it): after the world entry the gesture load puts
// the sample gesture in the bar's first gesture slot and another user's
// voice ring arrives. The headless user leaves the social item it sits on
// and types the sample gesture's chat command (the town keeps the bar's
// keys locked): the gesture request reaches the server, whose answer shows
// the gesture on the local player with its own chat line.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "ScriptedLogin.h"
#include "ScriptedSocial.h"

namespace gesture_run_test {

namespace {

TEST(GestureRun, TheGestureCommandAsksTheServerAndTheAnswerShowsTheOwnLine) {
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    qmloop::ScriptedSocial::Script setup;
    setup.ownId = login.GetScript().characters.front().objectId;
    qmloop::ScriptedSocial social(server, setup);
    std::mutex lock;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        (void)social.OnRequest(frame);
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    qmtest::PrepareLoopbackRoot(root, port);
    const std::string rules = qmtest::LoginRulesWithoutQuit(
        root,
        "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n"
        "at SetViewAlignment GameContainer => GameContainer onLoadIconManager clip:IconManager\n"
        "at SetViewAlignment GameContainer => GameContainer onLoadChatting clip:chatting\n"
        "every UILoad(\".gfx\", L\"socialitem\") => GameContainer onLoadSocialItem clip:socialitem\n"
        "when socialitem.InitSocialItem => GameContainer onClickSocialClose\n"
        "after 1.0 => GameContainer ChattingMessageSend \"/wave\" [] 1\n"
        "after 2.0 => quit\n");
    qmtest::WriteFile(root / "UiScript/gesture.txt", rules);
    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "gesture.txt", 40000, 120, port);
    server.Stop();
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();

    std::vector<std::string> journal;
    {
        std::lock_guard<std::mutex> guard(lock);
        journal = social.GetJournal();
    }
    std::string lines;
    for (const std::string& line : journal) lines += line + "\n";
    qmtest::ExpectInOrder(lines, {"social: (35, 2) gesture 1001 in slot 0", "social: (35, 16) voice ring 71 from 4002",
                                  "social: (35, 1) gesture 1001", "social: (35, 1) the gesture shown"});
    // The chat draws the own gesture's line.
    EXPECT_NE(run.journal.find("addChattingMessage(L\"You wave.\""), std::string::npos) << run.LogTail();
    // The other user's voice ring reaches the chat though no group is formed.
    EXPECT_NE(run.journal.find("AddVoiceRingMessage(71"), std::string::npos) << run.LogTail();
    EXPECT_EQ(run.log.find("unreadable body"), std::string::npos);
}

}  // namespace

}  // namespace gesture_run_test
