// The built client logged in against the loopback server's scripted login
// with the achievement window's server script, wired as --login
// --achievements wire them. Once the world is up the user presses an
// achievement's reward button and a district's share-reward button: the
// reward request (3, 116) reaches the server, whose answer comes back to
// the client; the share id the client does not know sends nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OnlineRun.h"
#include "ScriptedAchievements.h"
#include "ScriptedLogin.h"
#include "Support/ClientProcess.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"

namespace achievement_reward_run_test {

namespace {

std::string RewardButtonScript(const qmtest::TempDir& root) {
    std::string rules = qmtest::LoginRulesWithoutQuit(root, "");
    rules += "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n";
    rules += "every UILoad(\".gfx\", L\"gameProgressWindow\") => GameContainer onLoadGameprogressWindow clip:progress\n";
    rules += "when SetDisplayInfo GameContainer visible=true => GameContainer onClickAchievementListBtn 7\n";
    rules += "when SetDisplayInfo GameContainer visible=true => GameContainer onClickShareListBtn_District 5\n";
    rules += "after 2.0 => quit\n";
    return rules;
}

TEST(AchievementRewardRun, TheRewardButtonsRequestIsAnsweredAndAnUnknownShareIdSendsNothing) {
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    qmloop::ScriptedAchievements achievements(server);
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) { achievements.OnRequest(frame); });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    qmtest::PrepareLoopbackRoot(root, port);
    qmtest::WriteFile(root / "UiScript/achievements.txt", RewardButtonScript(root));

    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "achievements.txt", 12000, 120, port);
    server.Stop();
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();

    std::string served;
    for (const std::string& line : achievements.GetJournal()) served += line + "\n";
    EXPECT_NE(qmtest::ExpectInOrder(served, {"client (3, 116) achievement 7", "sent (3, 116) reward 7"}),
              std::string::npos)
        << served;
    EXPECT_EQ(served.find("(3, 99)"), std::string::npos) << served;
    EXPECT_NE(qmtest::ExpectInOrder(run.log, {"send_eSUB_CMD_ACHIEVE_REWARD", "receive_eSUB_CMD_ACHIEVE_REWARD"}),
              std::string::npos)
        << run.LogTail();
}

}  // namespace

}  // namespace achievement_reward_run_test
