// The built client against the loopback server's roguelike answers: logged
// into the sample maze, the client is moved on into the sample roguelike
// maze (kind 15), where the pocket window offers three pockets; the user's
// choice is answered with the upgrade shop, a purchase lands in the run's
// log, and leaving the shop is refused by the server without a change.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "ScriptedLogin.h"
#include "ScriptedRoguelike.h"

namespace roguelike_run_test {

namespace {

TEST(RoguelikeRun, APocketChoiceOpensTheShopWhosePurchaseReachesTheLog) {
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    ASSERT_TRUE(login.UseVariation("maze-entry"));
    qmloop::ScriptedRoguelike roguelike(server);
    std::mutex lock;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        roguelike.OnRequest(frame);
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    qmtest::PrepareLoopbackRoot(root, port);
    qmtest::WriteFile(root / "UiScript/roguelike-run.txt",
                      qmtest::LoginRulesWithoutQuit(root, qmtest::ReadFile(root / "UiScript/roguelike.txt")));
    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "roguelike-run.txt", 8000, 120, port);
    server.Stop();
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();

    std::string lines;
    for (const std::string& line : roguelike.GetJournal()) lines += line + "\n";
    qmtest::ExpectInOrder(lines, {"roguelike: (17, 68) into the roguelike maze 20015",
                                  "roguelike: (17, 34) the roguelike maze loaded", "roguelike: (51, 33) three pockets",
                                  "roguelike: (51, 34) pocket 2", "roguelike: (51, 38) shop with 120 coins, 3 offers",
                                  "roguelike: (51, 39) buy 721710, 90 coins left",
                                  "roguelike: (51, 39) leave the shop, refused"});
    EXPECT_EQ(qmtest::CountOf(lines, "(51, 34)"), 1) << lines;
    EXPECT_EQ(qmtest::CountOf(lines, "(51, 39)"), 2) << lines;
    qmtest::ExpectInOrder(run.log, {"world 20015 ready, in maze 1"});
    const std::string pockets = "Invoke GameContainer/roguelike.";
    qmtest::ExpectInOrder(run.journal,
                          {"Invoke GameContainer.UILoad(\".gfx\", L\"roguelike\")", pockets + "SetText(",
                           pockets + "SetSelectRewardList(", "ExternalInterface GameContainer onSelectRoguelikeReward(",
                           // The catalogues built on entering the roguelike maze: the
                           // class's skill (3 uses, 2 more per purchase, level 2 at
                           // most) and the offered status rows.
                           pockets + "SetSkillUpgradeSlot(0, L\"Icon_Skill_2101.png\", 1, 3, 2, 30, 20, 721701, 721702, 2)",
                           pockets + "SetStatusUpgradeSlot(0, L\"Icon_Roguelike_HP.png\", 0, L\"HP\", L\"50\", 30, 721710)",
                           pockets + "SetStatusUpgradeSlot(1, L\"Icon_Roguelike_Stat18.png\", 0, L\"Move speed\", L\"2.5%\"",
                           pockets + "SetRoguelikeCoin(120", pockets + "ShowUpgradeShop(",
                           "ExternalInterface GameContainer onClickRoguelikeStatusLevelup(",
                           pockets + "SetStatusUpgradeSlot(0, L\"Icon_Roguelike_HP.png\", 1, L\"HP\"",
                           pockets + "SetRoguelikeCoin(90",
                           "Invoke GameContainer/roguelikelog.AddLog(",
                           "ExternalInterface GameContainer onCloseRoguelikeUpgradeShop("});
    EXPECT_NE(run.journal.find("roguelikelog.AddLog(L\"Icon_Roguelike_HP.png\", L\"HP\", L\"50\""), std::string::npos)
        << "the bought row in the run's log";
    // Leaving the shop was refused: nothing changed, the coins stay.
    EXPECT_EQ(qmtest::CountOf(run.journal, "SetRoguelikeCoin(90)"), 1);
}

}  // namespace

}  // namespace roguelike_run_test
