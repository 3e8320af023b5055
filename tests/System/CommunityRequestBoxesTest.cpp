// A close behaviour test of the friend-request box's deadline: the time
// between the client's two answers, which the scenario community-requests
// (the same options and user script, and every other check of this road)
// cannot measure, as the server's lines carry no times. The loopback
// server's own program runs `--login --community --community-answer
// requests`: carl's request comes with a deadline 3 s after the world date,
// bob is added in state 2 and asks; the headless user answers box 2124 with
// its first button (UiScript/friendrequests.txt), the server gets the
// accepting (25, 19) for bob and answers that bob is a friend (25, 49);
// about 3 s later the client declines carl's request by itself, once.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "OnlineRun.h"
#include "ScriptedCommunity.h"

namespace community_request_boxes_test {

TEST(CommunityRequestBoxes, TheRequestBoxAcceptsBobAndCarlIsDeclinedOnceAtHisDeadline) {
    qmtest::TempDir serverDir;
    qmtest::LoopbackProgramRun server;
    qmtest::StartLoopbackProgram(server, serverDir,
                                 {"--port", "0", "--seconds", "120", "--keepalive", "0", "--login", "--community",
                                  "--community-answer", "requests"});
    ASSERT_FALSE(server.port.empty()) << qmtest::ReadFile(server.output);
    qmtest::TempDir root;
    qmtest::PrepareLoopbackRoot(root, server.port);
    qmtest::WriteFile(root / "UiScript/community.txt",
                      qmtest::LoginRulesWithoutQuit(root, qmtest::ReadFile(root / "UiScript/friendrequests.txt")));

    // The answer set's ids of the two requesters.
    const qmloop::ScriptedCommunity::Script setup{};
    const std::string bob = std::to_string(setup.bobId), carl = std::to_string(setup.carlId);
    const std::string bobAnswered = "community: (25, 19) answer 1 for bob (" + bob + ")";
    const std::string carlAnswered = "community: (25, 19) answer 0 for carl (" + carl + ")";
    // When each answer first shows in the server's output.
    using Clock = std::chrono::steady_clock;
    std::optional<Clock::time_point> bobAt, carlAt;
    const qmtest::OnlineRunResult run =
        qmtest::RunOnlineClient(root, "community.txt", 40000, 120, server.port, [&] {
            if (bobAt && carlAt) return;
            const std::string text = qmtest::ReadFile(server.output);
            if (!bobAt && text.find(bobAnswered) != std::string::npos) bobAt = Clock::now();
            if (!carlAt && text.find(carlAnswered) != std::string::npos) carlAt = Clock::now();
        });
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();

    const std::string lines = qmtest::ReadFile(server.output);
    qmtest::ExpectInOrder(lines, {"community: (25, 1) carl asks", "community: (25, 20) bob in state 2",
                                  "community: (25, 18) bob asks", bobAnswered, "community: (25, 49) bob in state 1",
                                  carlAnswered});
    EXPECT_EQ(qmtest::CountOf(lines, "answer 0 for carl"), 1) << lines;
    EXPECT_EQ(qmtest::CountOf(lines, "answer 0 for bob"), 0) << lines;
    EXPECT_NE(run.journal.find("ExternalInterface GameContainer onMessageBoxClick(2124, 0)"), std::string::npos);
    // The decline follows the acceptance by about the deadline's 3 s.
    ASSERT_EQ(qmtest::CountOf(lines, "client sent (25, 19)"), 2) << lines;
    ASSERT_TRUE(bobAt && carlAt) << lines;
    const double gap = std::chrono::duration<double>(*carlAt - *bobAt).count();
    EXPECT_GT(gap, 1.0);
    EXPECT_LT(gap, 6.0);
    EXPECT_NE(run.log.find("bob is now your friend."), std::string::npos);
    EXPECT_EQ(run.log.find("unreadable body"), std::string::npos);
}

}  // namespace community_request_boxes_test
