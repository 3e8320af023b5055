// A close behaviour test of the friend-request box and its deadline, not a
// run of the program's options (the --community option runs the window set;
// its run is scenarios/community-window.txt): the built client against the
// community answer set's friend-request road: carl's
// request with a deadline 3 s after the world date, bob added in state 2 and
// bob's request. The headless user answers box 2124 with its first button;
// the server gets the accepting (25, 19) for bob and answers that bob is a
// friend (25, 49); about 3 s later the client declines carl's request by
// itself, once.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "ScriptedCommunity.h"
#include "ScriptedLogin.h"

namespace community_run_test {

TEST(CommunityRequestBoxes, TheRequestBoxAcceptsBobAndCarlIsDeclinedOnceAtHisDeadline) {
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    qmloop::ScriptedCommunity::Script setup;
    setup.ownId = login.GetScript().characters.front().objectId;
    qmloop::ScriptedCommunity community(server, setup);
    std::mutex lock;
    std::vector<std::pair<std::string, std::chrono::steady_clock::time_point>> seen;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        (void)community.OnRequest(frame);
        std::lock_guard<std::mutex> guard(lock);
        seen.emplace_back(std::to_string(frame.Main()) + "," + std::to_string(frame.Sub()),
                          std::chrono::steady_clock::now());
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    qmtest::PrepareLoopbackRoot(root, port);
    const std::string rules = qmtest::LoginRulesWithoutQuit(
        root,
        "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n"
        "at SetViewAlignment GameContainer => GameContainer onLoadChatting clip:chatting\n"
        "when L\"bob would like to be your friend.\", 2124 => GameContainer onMessageBoxClick 2124 0\n"
        "after 6.0 => quit\n");
    qmtest::WriteFile(root / "UiScript/community.txt", rules);
    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "community.txt", 40000, 120, port);
    server.Stop();
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();

    std::string lines;
    for (const std::string& line : community.GetJournal()) lines += line + "\n";
    const std::string bob = std::to_string(setup.bobId), carl = std::to_string(setup.carlId);
    qmtest::ExpectInOrder(lines, {"community: (25, 1) carl asks", "community: (25, 20) bob in state 2",
                                  "community: (25, 18) bob asks", "community: (25, 19) answer 1 for bob (" + bob + ")",
                                  "community: (25, 49) bob in state 1",
                                  "community: (25, 19) answer 0 for carl (" + carl + ")"});
    EXPECT_EQ(qmtest::CountOf(lines, "answer 0 for carl"), 1) << lines;
    EXPECT_EQ(qmtest::CountOf(lines, "answer 0 for bob"), 0) << lines;
    EXPECT_NE(run.journal.find("ExternalInterface GameContainer onMessageBoxClick(2124, 0)"), std::string::npos);
    // The decline follows the acceptance by about the deadline's 3 s.
    {
        std::lock_guard<std::mutex> guard(lock);
        std::vector<std::chrono::steady_clock::time_point> answers;
        for (const auto& [request, at] : seen)
            if (request == "25,19") answers.push_back(at);
        ASSERT_EQ(answers.size(), 2u);
        const double gap = std::chrono::duration<double>(answers[1] - answers[0]).count();
        EXPECT_GT(gap, 1.0);
        EXPECT_LT(gap, 6.0);
    }
    EXPECT_NE(run.log.find("bob is now your friend."), std::string::npos);
    EXPECT_EQ(run.log.find("unreadable body"), std::string::npos);
}

}  // namespace community_run_test
